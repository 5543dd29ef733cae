#pragma once
// The state dump: what a bug report or a scenario test needs to compare two runs.
#include <string>

namespace fs {

class World;

// {"game": state, zone, map, portal, player position; "registry": the filled slots;
//  "progress": every stored key with its type and value; "scene": every object and its fields}.
std::string DumpState(World& world);

}  // namespace fs
