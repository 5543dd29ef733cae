#pragma once
// MoneyManager: the HUD's coin and gem counters (arrives with currencies).
#include "core/OVBehaviour.h"

namespace fs {

class MoneyManager : public OVBehaviour {};

}  // namespace fs
