/*
 * Holds the table of element data and the linear lookups over it, by type, by sign sequence and by
 * name. The lookups return pointers into the constant table, valid for the whole run and not to be
 * freed, or null when no row matches. Callers must test for null, as none has no row.
 */
#include "elements/ElementType.h"

namespace fs {

namespace {
constexpr ElementInfo kElements[] = {
    {ElementType::fire, "123", "Fire", "FireAura", 3.f, -2.5f, "FireBall", "FireBall", "FireballUpgradeLevel", true},
    {ElementType::wind, "321", "Wind", "WindAura", 1.f, 0.f, "", "WindSpell", "WindSpellUpgradeLevel", false},
    {ElementType::water, "231", "Water", "WaterAura", 1.f, 0.f, "WaterSpell", "WaterSpell", "WaterSpellUpgradeLevel",
     false},
    {ElementType::thunder, "213", "Thunder", "ThunderAura", 1.f, 0.f, "ThunderSpell", "ThunderSpell",
     "ThunderSpellUpgradeLevel", false},
    {ElementType::frost, "132", "Frost", "FrostAura", 1.f, 0.f, "FrostSpell", "FrostSpell", "FrostSpellUpgradeLevel",
     false},
};
}  // namespace

const ElementInfo* Elements(int& count) {
  count = static_cast<int>(std::size(kElements));
  return kElements;
}

const ElementInfo* FindElement(ElementType type) {
  for (const ElementInfo& e : kElements)
    if (e.type == type) return &e;
  return nullptr;
}

const ElementInfo* FindElementBySequence(const std::string& sequence) {
  // The rows use five of the six orders of 1, 2 and 3; "312" matches no row and gives null.
  for (const ElementInfo& e : kElements)
    if (sequence == e.sequence) return &e;
  return nullptr;
}

const ElementInfo* FindElementByName(const std::string& name) {
  for (const ElementInfo& e : kElements)
    if (name == e.name) return &e;
  return nullptr;
}

}  // namespace fs
