/*
 * Starts the game in a fixed order: input bindings, publisher root, main scene. The root comes
 * before the scene because OVBehaviour::Awake looks for OVManager::instance.
 */
#include "core/OVBootstrapper.h"

#include "platform/input/Input.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

GameObject* OVBootstrapper::ExecuteOVManager(World& world) {
  // The scene is never unloaded, so a root object lives for the whole run.
  ResourceStore* store = ResourceStore::Current();
  // The template comes from the current store, not from the one given to StartGame. Having no
  // store and having no template both end in the bare root below.
  GameObject* original = store ? store->Load<GameObject>("OVManager") : nullptr;
  if (original) return world.Instantiate(*original);
  Log::Error("the publisher root template \"OVManager\" is missing; starting a bare one");
  GameObject* root = world.CreateObject("OVManager");
  root->AddComponent<OVManager>();
  return root;
}

std::vector<GameObject*> OVBootstrapper::StartGame(World& world, ResourceStore& store) {
  world.GetModule<Input>().LoadBindings(store);
  ExecuteOVManager(world);
  return store.LoadScene(world, "Scenes/Main");
}

}  // namespace fs
