#include "core/OVBootstrapper.h"

#include "platform/publisher/OVManager.h"
#include "platform/runtime/World.h"

namespace fs {

GameObject* OVBootstrapper::ExecuteOVManager(World& world) {
  // The scene is never unloaded, so a root object lives for the whole run.
  GameObject* root = world.CreateObject("OVManager");
  root->AddComponent<OVManager>();
  return root;
}

}  // namespace fs
