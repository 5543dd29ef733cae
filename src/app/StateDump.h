#pragma once
// The state dump: what a bug report or a scenario test needs to compare two runs.
#include <string>

namespace fs {

class World;

// {"game": state, zone, map, portal, player position; "live": the clock (with the state checksum),
//  the player's health pools, invincibility, movement flags, timers and motion, and the camera;
//  "registry": the filled slots (CAM too); "progress": every stored key with its type and value;
//  "scene": every object and its declared fields}. Linear in the stored keys and the objects.
std::string DumpState(World& world);

}  // namespace fs
