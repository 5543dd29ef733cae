#pragma once
// CharacterMotorSystem: runs the registered character motors once per physics step, after the
// components' fixed steps and before the simulation step, in registration order. A motor registers
// itself when it is enabled and leaves when it is disabled; Register/Unregister may also be called
// directly (both are safe to repeat). One per world: World::GetModule<CharacterMotorSystem>().
#include <cstddef>
#include <vector>

#include "platform/scene/Ref.h"

namespace fs {

class CharacterMotor;
class World;

class CharacterMotorSystem {
 public:
  explicit CharacterMotorSystem(World& world);

  // ---- registration
  void Register(CharacterMotor& motor);
  void Unregister(CharacterMotor& motor);
  bool IsRegistered(const CharacterMotor& motor) const;
  size_t count() const { return _motors.CountLive(); }

  // ---- simulation
  // One step of every registered motor that is active and enabled.
  void Simulate(float dt);

 private:
  World& _world;
  RefList<CharacterMotor> _motors;
  std::vector<CharacterMotor*> _live;  // Simulate's snapshot, kept to spare an allocation per step
};

}  // namespace fs
