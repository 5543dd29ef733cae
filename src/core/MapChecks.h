#pragma once
// MapChecks: what a trip needs of the content, checked without playing: a destination (zone, map,
// entry point) names a map template with a Map on its root and a portal point of that number. The
// content checker runs the same test on every portal of every map ("Maps/<zone>/Map<n>"), and
// reports an EnemiesCleared portal without guards (it would open at the first death on its map).
#include <string>

namespace fs {

class ResourceStore;

namespace MapChecks {

// Why (zone, map, portal) is not a place a player can arrive at, or empty when it is.
std::string EntryProblem(ResourceStore& store, const std::string& zone, int map, int portal);

}  // namespace MapChecks
}  // namespace fs
