#pragma once
// The materials and currencies a cost line can name, and one cost line: the one definition the
// material store has (a second copy with other values read a weapon's coin line as Special).
#include "progression/CollectableItems.h"
