#include "core/AResourcesManager.h"

namespace fs {

void AResourcesManager::DebugLog(const std::string& message) {
  if (resourceLoadLogs) Log::Info("[GameUtils - Ressource Loader] " + message);
}

ResourceStore* AResourcesManager::Store() {
  ResourceStore* s = ResourceStore::Current();
  if (!s) Log::Warning("no resource store is open");
  return s;
}

}  // namespace fs
