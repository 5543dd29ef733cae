/*
 * Gives the catalogue templates their store, warning when none is open, and writes load messages
 * only when the publisher's log setting allows them.
 */
#include "core/AResourcesManager.h"

#include "platform/publisher/OVManager.h"

namespace fs {

void AResourcesManager::DebugLog(const std::string& message) {
  OVManager* ov = OVManager::instance.Get();
  if (ov && ov->HasLog(ActiveLogs::GUResourceLoad)) Log::Info("[GameUtils - Ressource Loader] " + message);
}

ResourceStore* AResourcesManager::Store() {
  ResourceStore* s = ResourceStore::Current();
  if (!s) Log::Warning("no resource store is open");
  return s;
}

}  // namespace fs
