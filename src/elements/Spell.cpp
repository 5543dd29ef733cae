/*
 * Registers Spell with its one designer field, `baseDamage`.
 */
#include "elements/Spell.h"

#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Spell) { type.Base<OVBehaviour>().Field("baseDamage", &Spell::baseDamage); }

}  // namespace fs
