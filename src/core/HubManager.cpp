/*
 * At start, unlocks each of the first three hub portals whose element is unlocked in the progress
 * store.
 */
#include "core/HubManager.h"

#include "core/DataManager.h"
#include "core/Portal.h"
#include "platform/resources/Registry.h"

namespace fs {

FS_COMPONENT(HubManager) { type.Base<OVBehaviour>().Field("portalsZones", &HubManager::portalsZones); }
FS_COMPONENT(FullGameController) { type.Base<OVBehaviour>(); }

void HubManager::Start() {
  DataManager* data = dataManager();
  if (!data) return;
  // Order matches portalsZones: 0 Wind, 1 Water, 2 Thunder; reordering one alone would open the
  // wrong portal.
  const char* elements[] = {"Wind", "Water", "Thunder"};
  for (size_t i = 0; i < 3 && i < portalsZones.size(); ++i)
    if (Portal* p = portalsZones[i].Get(); p && data->GetElementUnlock(elements[i])) p->Unlock();
}

}  // namespace fs
