/*
 * Finds portals that lead nowhere without playing the maps. During static initialization it
 * registers a "portals" check that walks the listed map templates and asks EntryProblem about the
 * destination of each portal point. EntryProblem returns its finding as text and leaves the
 * reporting to the caller, so the same test can serve outside the check.
 */
#include "core/MapChecks.h"

#include <filesystem>
#include <string_view>

#include "core/Map.h"
#include "core/Portal.h"
#include "core/ResourcesManager.h"
#include "platform/resources/Problems.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"

namespace fs {

namespace {

std::string MapPath(const std::string& zone, int map) {
  return ResourcesManager::PATH_MAP + zone + "/Map" + std::to_string(map);
}

// The map template at (zone, map), without a warning when there is no file.
Map* FindMap(ResourceStore& store, const std::string& zone, int map) {
  // The name is tested before it becomes part of a file path, so a zone that is not plain never
  // reaches the file system.
  if (!ResourcesManager::PlainZone(zone)) return nullptr;
  std::string path = MapPath(zone, map);
  std::error_code ec;  // a name the file system refuses is no map
  if (!std::filesystem::exists(std::filesystem::path(store.root()) / (path + ".json"), ec)) return nullptr;
  return store.Load<Map>(path);
}

// "Maps/<zone>/Map<n>" -> zone and n; false for any other path.
bool SplitMapPath(const std::string& path, std::string& zone, int& map) {
  const std::string_view prefix = ResourcesManager::PATH_MAP;
  if (path.compare(0, prefix.size(), prefix) != 0) return false;
  size_t slash = path.find('/', prefix.size());
  // Just one slash may follow the prefix, so deeper paths are refused.
  if (slash == std::string::npos || path.find('/', slash + 1) != std::string::npos) return false;
  std::string file = path.substr(slash + 1);
  // Under 4 characters there is no room for a digit after "Map".
  if (file.size() < 4 || file.compare(0, 3, "Map") != 0) return false;
  int n = 0;
  for (size_t i = 3; i < file.size(); ++i) {
    // The bound is tested before n grows: n is at most 100000 when multiplied, so the result is at
    // most 1000009 and fits an int. "Map12" gives 1, then 12.
    if (file[i] < '0' || file[i] > '9' || n > 100000) return false;
    n = n * 10 + (file[i] - '0');
  }
  zone = path.substr(prefix.size(), slash - prefix.size());
  map = n;
  return true;
}

// The lambda runs for its side effect; the bool is there so that a namespace-scope initializer can
// call it.
[[maybe_unused]] const bool kCheckRegistered = [] {
  ResourceStore::AddCheck("portals", [](ResourceStore& store, Problems& problems) {
    for (const std::string& path : store.ListPaths("Maps")) {
      std::string zone;
      int number = 0;
      if (!SplitMapPath(path, zone, number)) continue;
      Map* map = store.Load<Map>(path);
      const std::string file = path + ".json";
      if (!map) {
        problems.Add({file, 0, "", "a map template needs a Map on its root"});
        continue;
      }
      for (size_t i = 0; i < map->portalsPoints.size(); ++i) {
        const std::string where = "Map.portalsPoints[" + std::to_string(i) + "]";
        const Portal* p = map->portalsPoints[i].Get();
        // An empty slot is reported and skipped, because the tests below read through p.
        if (!p) {
          problems.Add({file, 0, where, "no portal"});
          continue;
        }
        // A bad destination and missing guards are separate findings, so one portal can be
        // reported for both.
        std::string problem = MapChecks::EntryProblem(store, p->zone, p->nextMap, p->portalID);
        if (!problem.empty()) problems.Add({file, 0, where, "leads nowhere: " + problem});
        if (p->unlockType == UnlockType::EnemiesCleared && p->enemies.empty() && p->guardAnchors.empty())
          problems.Add({file, 0, where + ".enemies",
                        "an EnemiesCleared portal needs its guards listed (empty, it opens at the first death)"});
      }
    }
  });
  return true;
}();

}  // namespace

std::string MapChecks::EntryProblem(ResourceStore& store, const std::string& zone, int map, int portal) {
  if (!ResourcesManager::PlainZone(zone)) {
    // Appended, not "'" + ...: GCC's optimiser warns falsely about that form (an overflow it cannot rule out).
    std::string problem = "'";
    return problem.append(Log::Shorten(zone)).append("' is not a zone name");
  }
  Map* m = FindMap(store, zone, map);
  if (!m) return "zone '" + Log::Shorten(zone) + "' has no map " + std::to_string(map);
  // Negative numbers are ruled out before the cast, which would turn -1 into a huge index, and the
  // size test comes before the subscript. With 3 portal points, 0 to 2 are in range and 3 is not;
  // an empty slot in range also counts as no portal.
  if (portal < 0 || static_cast<size_t>(portal) >= m->portalsPoints.size() ||
      !m->portalsPoints[static_cast<size_t>(portal)])
    return "map " + zone + "/" + std::to_string(map) + " has no portal " + std::to_string(portal) + " (it has " +
           std::to_string(m->portalsPoints.size()) + ")";
  return {};
}

}  // namespace fs
