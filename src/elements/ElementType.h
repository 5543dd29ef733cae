#pragma once
// The five elements (and none), their hand-sign sequences, unlock names, auras and spells.
#include <string>

#include "platform/resources/RegistryEnums.h"

namespace fs {

enum class ElementType : int { none = 0, fire = 1, wind = 2, water = 3, thunder = 4, frost = 5 };

// What the game knows of one element. Fire is always available (empty unlock name).
struct ElementInfo {
  ElementType type;
  const char* sequence;  // the three signs that charge it
  const char* name;      // capitalised: unlock key "Element_" + name, spell screens
  const char* aura;      // effect spawned under the hips, and the sound played 0.25 s after it
  float auraSize, auraHeight;
  const char* castTrigger;  // the player's animator trigger of the cast; "" casts at once
  const char* spell;        // the spell template of the catalogue
  const char* levelKey;     // the stored upgrade level (a raw key, no suffix)
  bool alwaysAvailable;
};

// The table of the five elements, in value order (fire first); nothing for none.
const ElementInfo* FindElement(ElementType type);
const ElementInfo* FindElementBySequence(const std::string& sequence);
const ElementInfo* FindElementByName(const std::string& name);  // "Fire" .. "Frost", exact case
const ElementInfo* Elements(int& count);

}  // namespace fs

FS_ENUM(fs::ElementType, {"none", fs::ElementType::none}, {"fire", fs::ElementType::fire},
        {"wind", fs::ElementType::wind}, {"water", fs::ElementType::water}, {"thunder", fs::ElementType::thunder},
        {"frost", fs::ElementType::frost});
