#pragma once
// ThunderRoam: a marker on an object that belongs to the thunder spell's pieces. It has no fields and
// does nothing; code and content find those objects by it.
#include "core/OVBehaviour.h"

namespace fs {

class ThunderRoam : public OVBehaviour {};

}  // namespace fs
