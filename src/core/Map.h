#pragma once
// Map: the root component of a map template ("Maps/<zone>/Map<n>").
#include "core/OVBehaviour.h"

namespace fs {

class Map : public OVBehaviour {
 public:
};

}  // namespace fs
