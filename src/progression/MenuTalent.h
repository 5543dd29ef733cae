#pragma once
// MenuTalent: the inventory's talent tab, the container of the three talent chains.
#include "core/OVBehaviour.h"

namespace fs {

class MenuTalent : public OVBehaviour {};

}  // namespace fs
