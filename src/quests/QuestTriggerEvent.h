#pragma once
// QuestTriggerEvent: marks a scene object whose switching off counts one event towards a quest (a
// lantern broken, an enemy defeated). It counts only when its own object is switched off or destroyed
// during play, its ancestors still active, and its quest is in progress: a map replaced, a cleared
// trash container or the program quitting takes it down with its parents and counts nothing.
#include <string>

#include "core/OVBehaviour.h"

namespace fs {

class QuestTriggerEvent : public OVBehaviour {
 public:
  // ---- designer fields
  std::string questID;                // the quest this trigger serves
  std::string specialRequirementKey;  // the counter it raises
  bool triggerOnDisactivation = true;
  bool isActivatable = false;  // switched on when its quest (asking for it) is accepted
  bool hasCollectionVFX = false;
  std::string vfxName;

  // ---- life cycle
  void OnDisable() override;

  // Whether a switch-off now would count (the rules above, without the quest's status).
  bool SwitchedOffByItself() const;
};

}  // namespace fs
