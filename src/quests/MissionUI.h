#pragma once
// MissionUI: the HUD's mission panel: the selected mission's icon and "count / target", with the
// completed mark (the panel hides 2 seconds after the mission completes). It also keeps the map's
// marked objects in line with the selected mission when a map starts.
#include "core/OVBehaviour.h"
#include "platform/runtime/Event.h"

namespace fs {

class Image;
class MissionSO;
class Text;

class MissionUI : public OVBehaviour {
 public:
  static constexpr float kHideDelay = 2.f;

  // ---- designer fields
  Ref<Image> iconMission;
  Ref<Text> textMission;
  Ref<GameObject> goCompletedMission;
  Ref<GameObject> statMission;  // the panel

  // ---- state
  Ref<MissionSO> currentMission;

  // ---- life cycle
  void Awake() override;  // hidden while the player has no mission; follows map starts
  void OnDestroyNotQuitting() override;

  // ---- operations
  void StartLoad();       // the saved mission, selected again unless complete
  void RefreshMission();  // redraws the panel from the player's mission
  // The panel refreshes on every count of `mission`: subscribed once, and no longer to the mission
  // followed before.
  void Follow(MissionSO* mission);

 private:
  Ref<MissionSO> _followed;
  ListenerId _listener = 0;
};

}  // namespace fs
