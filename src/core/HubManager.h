#pragma once
// HubManager: opens the hub's zone portals (wind, water and thunder zones) for unlocked elements.
#include <vector>

#include "core/OVBehaviour.h"

namespace fs {

class Portal;

class HubManager : public OVBehaviour {
 public:
  std::vector<Ref<Portal>> portalsZones;  // wind zone, water zone, thunder zone
  void Start() override;
};

// FullGameController: holds the progression managers other components reach through the game.
class FullGameController : public OVBehaviour {
 public:
};

}  // namespace fs
