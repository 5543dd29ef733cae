/*
 * Fills the shared publisher slot and gates the destruction hook on a quit flag, which must be set
 * before OnDestroy runs.
 */
#include "core/OVBehaviour.h"

#include "platform/publisher/OVManager.h"

namespace fs {

void OVBehaviour::Awake() {
  if (!OVMANAGER) OVMANAGER.Set(OVManager::instance.Get());
}

void OVBehaviour::OnApplicationQuit() { isQuitting = true; }

void OVBehaviour::OnDestroy() {
  if (!isQuitting) OnDestroyNotQuitting();
}

}  // namespace fs
