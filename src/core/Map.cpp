#include "core/Map.h"

#include "core/LabelManager.h"
#include "core/Portal.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(Map) {
  type.Base<OVBehaviour>()
      .Field("mapID", &Map::mapID)
      .Field("mapName", &Map::mapName)
      .Field("waterDeathPermission", &Map::waterDeathPermission)
      .Field("portalsPoints", &Map::portalsPoints);
}

void Map::Start() {
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->TextZone(mapName);
  SkyBoxManager();
  AmbianceAndMusicManager(false, false);
}

Portal* Map::PortalPoint(int portalID) const {
  if (portalID >= 0 && static_cast<size_t>(portalID) < portalsPoints.size())
    if (Portal* p = portalsPoints[static_cast<size_t>(portalID)].Get()) return p;
  Log::Warning("map '" + name() + "' has no portal point " + std::to_string(portalID));
  return nullptr;
}

void Map::SkyBoxManager() {}

void Map::AmbianceAndMusicManager(bool, bool) {}

void Map::CheckEnemiesCleared() {
  for (const Ref<Portal>& p : portalsPoints)
    if (p) p->CheckEnemiesCleared();
}

}  // namespace fs
