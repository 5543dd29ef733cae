#pragma once
// MissionUI: the HUD's mission panel (arrives with missions).
#include "core/OVBehaviour.h"

namespace fs {

class MissionUI : public OVBehaviour {
 public:
  void StartLoad();       // loads the saved mission into the player
  void RefreshMission();  // redraws the panel from the player's mission
};

}  // namespace fs
