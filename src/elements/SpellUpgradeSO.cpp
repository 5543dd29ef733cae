/*
 * Registers the fields of the upgrade table and of the records nested in it: a table holds a list
 * of entries, and each entry its own list of cost lines.
 */
#include "elements/SpellUpgradeSO.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_RECORD(SpellMaterial) { type.Field("itemType", &SpellMaterial::itemType).Field("itemNbr", &SpellMaterial::itemNbr); }
FS_RECORD(SpellInfo) {
  type.Field("icon", &SpellInfo::icon)
      .Field("spellName", &SpellInfo::spellName)
      .Field("compoMaterials", &SpellInfo::compoMaterials);
}
FS_ASSET(SpellUpgradeSO) {
  type.Field("originalSpellPref", &SpellUpgradeSO::originalSpellPref)
      .Field("prefsName", &SpellUpgradeSO::prefsName)
      .Field("spellsInfos", &SpellUpgradeSO::spellsInfos);
}

}  // namespace fs
