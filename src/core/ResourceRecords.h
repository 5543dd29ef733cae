#pragma once
// Name -> resource records filled by designers in the catalogues (compared by exact, case-sensitive
// name), and the weighted drop entry.
#include <string>

#include "platform/math/Color.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

struct Dictionary {
  std::string name;
  TemplateRef<GameObject> template_;  // "template" in data
};

struct SpriteDictionary {
  std::string name;
  std::string sprite;  // the image's sprite name, as image widgets take it
};

struct ColorDictionary {
  std::string name;
  Color color;
};

struct SpellGO {
  std::string name;
  TemplateRef<GameObject> template_;  // the spell's template
};

struct WeaponGO {
  std::string name;
  TemplateRef<GameObject> template_;  // the weapon model's template
};

// One entry of a weighted loot table: a pickup template name of the effects catalogue (empty for no
// loot) and its relative weight.
struct Drop {
  std::string item;
  float value = 0;
};

}  // namespace fs
