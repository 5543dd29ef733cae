#pragma once
// Start-up step: makes the publisher service root before the first scene is loaded.
namespace fs {

class World;
class GameObject;

class OVBootstrapper {
 public:
  // Creates the one publisher root ("OVManager") of the run and returns its object.
  static GameObject* ExecuteOVManager(World& world);
};

}  // namespace fs
