#pragma once
// Start-up step: makes the publisher service root before the first scene is loaded.
namespace fs {

class World;
class GameObject;

class OVBootstrapper {
 public:
  // Copies the "OVManager" template of the resource store into the world: the one publisher root
  // of the run. Returns its object.
  static GameObject* ExecuteOVManager(World& world);
};

}  // namespace fs
