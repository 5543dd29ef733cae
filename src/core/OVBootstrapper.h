#pragma once
// Start-up step: makes the publisher service root before the first scene is loaded.
#include <vector>

namespace fs {

class World;
class GameObject;
class ResourceStore;

class OVBootstrapper {
 public:
  // Copies the "OVManager" template of the resource store into the world: the one publisher root
  // of the run. Returns its object.
  static GameObject* ExecuteOVManager(World& world);

  // The game's start, as the program does it (and benchmarks and scenario tests with it): the input
  // bindings, the publisher root, then the main scene. Returns the scene's roots, none when the
  // scene could not be loaded.
  static std::vector<GameObject*> StartGame(World& world, ResourceStore& store);
};

}  // namespace fs
