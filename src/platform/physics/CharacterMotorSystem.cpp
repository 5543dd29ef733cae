#include "platform/physics/CharacterMotorSystem.h"

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/runtime/World.h"

namespace fs {

CharacterMotorSystem::CharacterMotorSystem(World& world) : _world(world) {
  world.GetModule<PhysicsWorld>();  // the motors sweep through it; it must outlive this
  world.AddSystem(Phase::AfterFixedStep, 0, [this] { Simulate(_world.clock().fixedDeltaTime); });
}

void CharacterMotorSystem::Register(CharacterMotor& motor) {
  if (_motors.Contains(&motor)) return;
  _motors.Prune();
  _motors.Add(&motor);
}

void CharacterMotorSystem::Unregister(CharacterMotor& motor) { _motors.Remove(&motor); }

bool CharacterMotorSystem::IsRegistered(const CharacterMotor& motor) const { return _motors.Contains(&motor); }

void CharacterMotorSystem::Simulate(float dt) {
  if (_motors.entries().empty()) return;
  // The components' fixed steps may have moved things: the sweeps must see them.
  _world.GetModule<PhysicsWorld>().SyncTransforms();
  // A snapshot of the live motors (a motor's update may register or remove others), in a buffer
  // kept between steps; a nested call takes a fresh one.
  std::vector<CharacterMotor*> live;
  live.swap(_live);
  live.clear();
  for (auto& r : _motors.entries())
    if (CharacterMotor* m = r.Get()) live.push_back(m);
  for (CharacterMotor* m : live)
    if (m->isActiveAndEnabled() && _motors.Contains(m)) m->Simulate(dt);
  live.clear();
  if (live.capacity() > _live.capacity()) _live.swap(live);
}

}  // namespace fs
