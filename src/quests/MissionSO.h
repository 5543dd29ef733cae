#pragma once
// MissionSO: a mission asset, found by its asset name in the resource catalogue.
#include "platform/resources/Asset.h"

namespace fs {

class MissionSO : public Asset {
 public:
};

}  // namespace fs
