#pragma once
// WaterTP: the one water plane of the scene, below every map, that catches falls. On every map start
// it moves to the height of the zone (the cloud sea of the upper Clouds maps, else the water at -5)
// and shows the matching look. A player falling in splashes, then the map's waterDeathPermission
// decides: reload the map, or bring the player back to the portal it arrived through.
#include "core/OVBehaviour.h"

namespace fs {

class Collider;

class WaterTP : public OVBehaviour {
 public:
  static constexpr float kWaterHeight = -5.f;
  static constexpr float kCloudSeaHeight = 2482.f;

  // ---- designer fields
  Ref<GameObject> waterCloud;   // the cloud-sea look
  Ref<GameObject> waterNormal;  // the water look

  // ---- life cycle
  void OnTriggerEnter(Collider& other) override;

  // ---- operations
  // Height and look for the loaded zone and map.
  void Refresh();
};

}  // namespace fs
