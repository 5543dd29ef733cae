#pragma once
// DroppableTerrainZone: one piece of an arena floor that collapses. `Drop` warns first: every
// material of the piece blinks to red and back (0.25 s each way, linear) for 4 s; then the colours
// go white, a water burst (`prefabWaterExplosion`, scale 5.4, turned -90 about x) comes out at
// `explosionPoint` under the trash container, and the piece sinks `distance` along its own up axis
// in 10 s, linear. A piece drops once. On a visit during `mission` it starts collapsed.
#include <vector>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"

namespace fs {

class MeshRenderer;
class MissionSO;
class Transform;

class DroppableTerrainZone : public OVBehaviour {
 public:
  static constexpr float kBlinkSeconds = 0.25f, kWarnSeconds = 4.f, kSinkSeconds = 10.f;
  static constexpr float kExplosionScale = 5.4f;

  // ---- designer fields
  Ref<GameObject> prefabWaterExplosion;  // the water burst to copy (an inactive child serves)
  Ref<Transform> explosionPoint;         // where it comes out (unset: the piece)
  float distance = 10.f;                 // how far the piece sinks
  Ref<MissionSO> mission;                // during it, the piece starts collapsed
  Ref<MeshRenderer> mesh;                // the renderer that blinks (unset: every renderer of the piece)

  // ---- state
  bool dropped = false;  // Drop ran
  bool sunk = false;     // the sinking started

  // ---- life cycle
  void Start() override;

  // ---- operations
  void Drop();
  void BlinkDamage(const Color& color);

 private:
  std::vector<MeshRenderer*> Renderers();
  void Sink();
};

}  // namespace fs
