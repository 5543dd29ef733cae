#pragma once
// SpellManager: casts the charged element's spells (arrives with the elements).
#include "core/OVBehaviour.h"

namespace fs {

class SpellManager : public OVBehaviour {};

}  // namespace fs
