#pragma once
// ResourcesManager: the resource catalogue, registered as RESOURCESMANAGER. Map templates by zone and
// number, spell and weapon templates by name, missions by asset name, and the weighted loot table.
#include <string>
#include <vector>

#include "core/AResourcesManager.h"
#include "core/ResourceRecords.h"

namespace fs {

class Map;
class MissionSO;

class ResourcesManager : public AResourcesManager {
 public:
  static inline const std::string PATH_MAP = "Maps/";
  // Whether a zone name may become part of a resource path: letters, digits, '_' and '-' only.
  static bool PlainZone(const std::string& zone);

  // ---- designer fields
  std::vector<SpellGO> spells;
  std::vector<WeaponGO> weapons;
  std::vector<Drop> drops;  // the enemy material loot table, in order
  std::vector<Ref<MissionSO>> missionsSos;

  // ---- life cycle
  void Awake() override;  // base creation step, then registers as RESOURCESMANAGER

  // ---- maps
  // The map template "Maps/<zone>/Map<numb>" (its root Map component), or null.
  Map* GetCasualMap(const std::string& zone, int numb);

  // ---- spells and weapons
  // The template of the first entry with this name, or null (with a warning).
  GameObject* GetSpell(const std::string& name) const;
  // A copy of `template_` at the world position and rotation, as a child of `parent`, with local
  // scale (size, size, size). Null when there is no template.
  GameObject* PlaySpell(const GameObject* template_, const Vector3& position, const Quaternion& rotation,
                        Transform* parent, float size);
  GameObject* InstantiateSpell(const std::string& name, const Vector3& position, const Quaternion& rotation,
                               Transform* parent, float size);
  GameObject* GetWeapon(const std::string& name) const;
  GameObject* Weapon(const GameObject* template_, const Vector3& position, const Quaternion& rotation,
                     Transform* parent, float size);
  GameObject* InstantiateWeapon(const std::string& name, const Vector3& position, const Quaternion& rotation,
                                Transform* parent, float size);

  // ---- missions and loot
  // The first mission whose asset name is `name`, or null.
  MissionSO* GetMission(const std::string& name) const;
  // A roll over `drops` weighted by value (ties go to the earlier entry); null for an empty table,
  // with the error "WEIGHTED: GOT EMPTY DROPS".
  const Drop* GetWeightedDrop() const;
  // The entry a roll in [0, total weight] lands on: walking in order, the first whose value is at
  // least what is left of the roll.
  static const Drop* PickWeighted(const std::vector<Drop>& table, float roll);
};

}  // namespace fs
