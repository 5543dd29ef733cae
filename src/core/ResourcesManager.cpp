/*
 * Looks up the game's shared templates and makes copies of them. Spells and weapons go from a name
 * to a template to a scaled copy, and a null from the lookup passes through to the caller. Maps
 * are loaded by a path built from zone and number, while loot is picked by a weighted roll over
 * the drops table. The component registers itself on creation so other code can reach it.
 */
#include "core/ResourcesManager.h"

#include <algorithm>

#include "core/Map.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "quests/MissionSO.h"

namespace fs {

// The strings are the field names used in data. The member is template_ because template is a
// reserved word in C++.
FS_RECORD(Dictionary) { type.Field("name", &Dictionary::name).Field("template", &Dictionary::template_); }
FS_RECORD(SpriteDictionary) { type.Field("name", &SpriteDictionary::name).Field("sprite", &SpriteDictionary::sprite); }
FS_RECORD(ColorDictionary) { type.Field("name", &ColorDictionary::name).Field("color", &ColorDictionary::color); }
FS_RECORD(SpellGO) { type.Field("name", &SpellGO::name).Field("template", &SpellGO::template_); }
FS_RECORD(WeaponGO) { type.Field("name", &WeaponGO::name).Field("template", &WeaponGO::template_); }
FS_RECORD(Drop) { type.Field("item", &Drop::item).Field("value", &Drop::value); }

FS_COMPONENT(ResourcesManager) {
  type.Base<OVBehaviour>()
      .Field("spells", &ResourcesManager::spells)
      .Field("weapons", &ResourcesManager::weapons)
      .Field("drops", &ResourcesManager::drops)
      .Field("missionsSos", &ResourcesManager::missionsSos);
}

namespace {

// The first entry with the name decides, even when its template reference is empty: that returns
// null without the warning, which is for unknown names only.
template <class Entry>
GameObject* FindTemplate(const std::vector<Entry>& list, const std::string& name, const char* what) {
  for (const Entry& e : list)
    if (e.name == name) return e.template_.Get();
  // Appended, not "no " + std::string: GCC 12 misreads that as an overlapping copy in Release.
  Log::Warning(std::string("no ").append(what).append(" named '").append(name).append("' in the resource catalogue"));
  return nullptr;
}

GameObject* CopyAt(World& world, const GameObject* t, const Vector3& position, const Quaternion& rotation,
                   Transform* parent, float size) {
  // A failed lookup ends here quietly; FindTemplate has already logged an unknown name.
  if (!t) return nullptr;
  GameObject* copy = world.Instantiate(*t, position, rotation, parent);
  // Replaces the copy's own local scale instead of multiplying it, so a template's authored root
  // scale has no effect.
  if (copy) copy->transform().SetLocalScale({size, size, size});
  return copy;
}

}  // namespace

void ResourcesManager::Awake() {
  AResourcesManager::Awake();
  SetResourcesManager(this);
}

// An empty name is refused explicitly, since all_of is true for an empty range. Dots and slashes
// fail the test, so a name like "../x" cannot lead out of the maps folder.
bool ResourcesManager::PlainZone(const std::string& zone) {
  return !zone.empty() && std::all_of(zone.begin(), zone.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

Map* ResourcesManager::GetCasualMap(const std::string& zone, int numb) {
  // The zone comes back from the progress store: only a plain name may become part of a path.
  if (!PlainZone(zone)) {
    Log::Warning("zone name '" + Log::Shorten(zone) + "' refused: only letters, digits, '_' and '-' name a zone");
    return nullptr;
  }
  // Zone "Forest" and number 3 load "Maps/Forest/Map3".
  return Load<Map>(PATH_MAP + zone + "/Map" + std::to_string(numb));
}

GameObject* ResourcesManager::GetSpell(const std::string& name) const { return FindTemplate(spells, name, "spell"); }

GameObject* ResourcesManager::PlaySpell(const GameObject* t, const Vector3& position, const Quaternion& rotation,
                                        Transform* parent, float size) {
  return CopyAt(world(), t, position, rotation, parent, size);
}

GameObject* ResourcesManager::InstantiateSpell(const std::string& name, const Vector3& position,
                                               const Quaternion& rotation, Transform* parent, float size) {
  return PlaySpell(GetSpell(name), position, rotation, parent, size);
}

GameObject* ResourcesManager::GetWeapon(const std::string& name) const { return FindTemplate(weapons, name, "weapon"); }

GameObject* ResourcesManager::Weapon(const GameObject* t, const Vector3& position, const Quaternion& rotation,
                                     Transform* parent, float size) {
  return CopyAt(world(), t, position, rotation, parent, size);
}

GameObject* ResourcesManager::InstantiateWeapon(const std::string& name, const Vector3& position,
                                                const Quaternion& rotation, Transform* parent, float size) {
  return Weapon(GetWeapon(name), position, rotation, parent, size);
}

// Empty references are skipped, and a missing mission gives null without a warning, unlike spells
// and weapons.
MissionSO* ResourcesManager::GetMission(const std::string& name) const {
  for (const Ref<MissionSO>& m : missionsSos)
    if (m && m->name() == name) return m.Get();
  return nullptr;
}

// The result points into drops, so it must not be kept across a change to that list.
const Drop* ResourcesManager::GetWeightedDrop() const {
  float total = 0;
  for (const Drop& d : drops) total += d.value;
  return PickWeighted(drops, Random::Range(0.f, total));
}

// Each entry that is passed takes its weight off the roll. With weights 5, 3 and 2, a roll of 6
// passes the first, leaving 1, and lands on the second; a roll of exactly 5 stays on the first.
const Drop* ResourcesManager::PickWeighted(const std::vector<Drop>& table, float roll) {
  const Drop* last = nullptr;
  for (const Drop& d : table) {
    if (roll <= d.value) return &d;
    roll -= d.value;
    // Remembers only entries with weight, so the fallback after the loop cannot hand out a
    // trailing zero-weight entry.
    if (d.value > 0) last = &d;
  }
  // A roll of the whole total can pass every entry by a rounding step of the subtractions: it
  // belongs to the last entry that has weight.
  if (last) return last;
  Log::Error("WEIGHTED: GOT EMPTY DROPS");
  return nullptr;
}

}  // namespace fs
