#pragma once
// ZoneController: a zone's arena that comes alive when its element badge is picked up. Activation
// ("Zone Activated;"): "TingAttack", then "UnlockSensei" 0.5 s later; the dojo shows; the radial mask
// of the map (colour inside its radius, drained outside) widens to `drmMaxScale` and the shield grows
// to `maxScale`, both in `timer` seconds, linear; the sensei shows when the mask has grown. On a
// visit outside `mission1` the zone shows its activated state from the start.
//
// The badge pickup calls `ActivateZoneInMap()` (the first zone controller under the loaded map);
// content can bind `ZoneController.ActivateZone`.
#include <functional>

#include "core/OVBehaviour.h"

namespace fs {

class MissionSO;
class RenderSettings;
class Transform;

class ZoneController : public OVBehaviour {
 public:
  static constexpr float kSecondSoundSeconds = 0.5f;

  // ---- designer fields
  Ref<Transform> shield;
  Ref<GameObject> dojo;
  float timer = 1.f;
  float maxScale = 1.f;
  Ref<RenderSettings> drmZone;  // the map's look, whose radial mask widens
  Ref<Transform> drmCenter;     // the mask's centre (unset: this object)
  float drmMaxScale = 200.f;
  float drmStartRadius = 0.f;  // the mask's radius while the zone waits (0 leaves the map's own)
  Ref<MissionSO> mission1;
  Ref<GameObject> sensei;

  // ---- state
  bool activated = false;
  float _drmRadius = 0.f;

  // ---- life cycle
  void Start() override;   // the waiting look, or the activated one outside mission1
  void Update() override;  // the mask follows _drmRadius while activated

  // ---- operations
  void ActivateZone();
  // Runs `action` after `time` seconds through a tween (not used by the zone itself).
  void CastSpellAfter(std::function<void()> action, float time);
  // The first zone controller under the loaded map, activated; null (and nothing) without one.
  static ZoneController* ActivateZoneInMap();
};

}  // namespace fs
