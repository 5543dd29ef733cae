#pragma once
// ChapterManager: the chapter screen a hub zone portal opens: the zone's title in its colours, its
// missions as a row of shuriken stars (lit when complete), paging forward only past completed
// missions, then Play (the selected mission becomes the player's, the zone's first map loads) or
// back to the hub (the portal can be entered again). ChapterPortal carries a zone portal's chapter.
#include <string>
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"

namespace fs {

class Button;
class Image;
class MeshRenderer;
class MissionSO;
class Portal;
class ShurikenStar;
class Text;
class Transform;

struct ChapterDisplayFeatures {
  std::string displayZoneName;
  Color bgCubeColor = Color::White();
  Color bgPadColor = Color::White();
  Color colorZoneName = Color::White();
};

// On a zone portal: its chapter's missions (exactly five on the game's portals) and looks.
class ChapterPortal : public OVBehaviour {
 public:
  std::vector<Ref<MissionSO>> missions;
  ChapterDisplayFeatures chapterDisplay;
};

class ChapterManager : public OVBehaviour {
 public:
  static inline Ref<ChapterManager> Instance;
  static constexpr int kMostMissions = 5;

  // ---- designer fields
  Ref<Transform> camShuriken;
  Ref<Text> tmpZone, tmpMissionNbr, tmpMissionName;
  Ref<Button> bNext, bPrevious, bPlay, bHub;
  Ref<Image> topPad, botPad, bgPad;
  Ref<MeshRenderer> bgCube;
  std::vector<Ref<ShurikenStar>> shurikens;
  Ref<GameObject> shurikenRenderer;

  // ---- state
  std::string zone;
  Ref<Portal> currentPortal;
  int currentMission = 0;
  std::vector<Ref<MissionSO>> missionSOS;

  // ---- life cycle
  void Awake() override;  // single instance; wires the buttons; zone portals open this screen
  void OnDestroyNotQuitting() override;

  // ---- operations
  void LaunchMenu(const std::string& zone, Portal* portal, const std::vector<Ref<MissionSO>>& missions,
                  const ChapterDisplayFeatures& chapterDisplay);
  void NextShuriken();
  void PreviousShuriken();
  void PlayLevel();
  void BackHub();
  // The last index paging can reach: min(missions, stars, 5) - 1 (-1 with none).
  int LastIndex() const;
  bool IsOpen() const;

 private:
  void ShowMission();
  void Slide(bool instant);
  void Sound(const std::string& name);
};

}  // namespace fs
