#pragma once
// QueryFilter: which colliders a ray cast or an overlap may report.
#include <cstdint>
#include <span>

namespace fs {

class Collider;
class GameObject;

struct QueryFilter {
  static constexpr uint32_t kAllLayers = 0xFFFFFFFFu;

  uint32_t layerMask = kAllLayers;              // bit n set: colliders on layer n can be reported
  bool includeTriggers = false;                 // trigger volumes are skipped unless this is set
  const GameObject* ignoreHierarchy = nullptr;  // colliders on this object or below it are skipped
  std::span<const Collider* const> ignore;      // these colliders are skipped (the caller's own)
};

}  // namespace fs
