#pragma once
// ElementManager: the player's charged element and the hand signs that compose spells. For now it
// holds the element and resets it; charging and casting arrive with the elements.
#include <string>

#include "core/OVBehaviour.h"
#include "elements/ElementType.h"

namespace fs {

class ElementManager : public OVBehaviour {
 public:
  // ---- state
  ElementType currentElement = ElementType::none;

  // ---- element
  void ResetElement();                      // back to none; the action buttons follow
  void AddJutsu(const std::string& jutsu);  // one hand sign, "1" to "3"
};

}  // namespace fs
