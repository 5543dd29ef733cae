/*
 * Runs an enemy as a state machine. Start finds the state components on the unit's object, takes
 * the ranges from the fight configuration, enters the roam state and scales health and speed to
 * the zone. After that, FixedUpdate hands the unit to the current state, which may itself call
 * ChangeState to pass control on. The fight state calls back into CastAbility, and Die leads into
 * the death state.
 */
#include "enemies/EnemyUnit.h"

#include "core/Game.h"
#include "enemies/AiAbilitySO.h"
#include "enemies/ChaseBehaviour.h"
#include "enemies/DeathBehaviour.h"
#include "enemies/FightBehaviour.h"
#include "enemies/RoamBehaviour.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(EnemyUnit) {
  type.Base<Enemy>()
      .Field("attackRate", &EnemyUnit::attackRate)
      .Field("cdAttack", &EnemyUnit::cdAttack)
      .Operation("Attack", &EnemyUnit::Attack)
      .Operation("SetUnitState", &EnemyUnit::SetUnitState)
      .Operation("PlayUnitState", &EnemyUnit::PlayUnitState);
}

void EnemyUnit::Start() {
  Enemy::Start();
  GameObject& self = gameObject();
  roamState = self.GetComponent<RoamBehaviour>();
  chaseState = self.GetComponent<ChaseBehaviour>();
  fightState = self.GetComponent<FightBehaviour>();
  deathState = self.GetComponent<DeathBehaviour>();
  // A fightBehaviour that is already set wins over the component found here. Ranges and abilities
  // are read through fightBehaviour, while the Fight state itself is fightState, so the two may be
  // different components.
  if (!fightBehaviour) fightBehaviour = fightState;
  FightBehaviour* fight = fightBehaviour.Get();
  if (!roamState || !chaseState || !fightState || !deathState || !fight)
    Log::Warning(name() + ": EnemyUnit lacks a state component (roam, chase, fight, death); it only stands");
  // The two distances can differ: a Melee unit with range 10 and meleeRange 2 gets a
  // criticalDistance of 10 and an attackRange of 2.
  criticalDistance = fight ? fight->range : 0.f;
  attackRange = fight ? fight->SetRange() : 0.f;
  if (RoamBehaviour* roam = roamState.Get()) {
    roam->Setup(*this);
    ChangeState(roam);
  }
  Game* g = game();
  ApplyZoneScaling(g ? g->currentZone : std::string());
}

void EnemyUnit::FixedUpdate() {
  if (IState* s = currentState()) s->UpdateState(*this);
}

// The old state's OnExit runs while it is still current, and the new state is recorded before its
// OnEnter, so a ChangeState made inside OnEnter leaves the right state. Passing null stops the
// machine.
void EnemyUnit::ChangeState(IState* newState) {
  if (IState* old = currentState()) old->OnExit(*this);
  _currentState = newState;
  // IState is not a Component, so the cast crosses to the component side of the same object; the
  // Ref then lets currentState notice that the component is gone.
  _current = Ref<Component>(dynamic_cast<Component*>(newState));
  if (newState) newState->OnEnter(*this);
}

IState* EnemyUnit::currentState() const {
  // The states live on the unit's own object; a destroyed state component stops the machine.
  return _current ? _currentState : nullptr;
}

void EnemyUnit::CastAbility() {
  if (stun) return;
  FightBehaviour* fight = fightBehaviour.Get();
  if (!fight || fight->abilities.empty()) return;
  // The index is used directly, so the upper bound must be exclusive: three abilities give 0, 1 or
  // 2.
  int index = Random::Range(0, static_cast<int>(fight->abilities.size()));
  fight->CastAbility(fight->abilities[static_cast<size_t>(index)].Get());
}

void EnemyUnit::Die() {
  if (!isAlive) return;
  // The death is handed over through ChangeState, so the state being left still gets its OnExit;
  // Enemy::Die is not called on this path.
  if (DeathBehaviour* death = deathState.Get()) {
    ChangeState(death);
    return;
  }
  Enemy::Die();  // no death state: the base step, so the unit still dies
}

// Casts nothing and changes no state; it only clears the roam component's flag.
void EnemyUnit::Attack() {
  if (RoamBehaviour* roam = roamState.Get()) roam->canRoam = false;
}

void EnemyUnit::SetUnitState() {
  FightBehaviour* fight = fightBehaviour.Get();
  // Sets the label without calling ChangeState, and compares the distance last stored on the fight
  // component instead of measuring it.
  if (target && isAlive && fight && fight->currentDistanceToPlayer > criticalDistance) enemyState = EnemyState::Chase;
}

// Returns the fight range and stores nothing; criticalDistance is filled in Start.
float EnemyUnit::SetCriticalDistance() const {
  const FightBehaviour* fight = fightBehaviour.Get();
  return fight ? fight->range : 0.f;
}

void EnemyUnit::ZoneFactors(const std::string& zone, float& healthFactor, float& speedFactor) {
  healthFactor = speedFactor = 1.f;
  if (zone == "Islands") healthFactor = 2.f, speedFactor = 1.25f;
  if (zone == "Clouds") healthFactor = 3.f, speedFactor = 1.5f;
  if (zone == "IceLands") healthFactor = 2.f, speedFactor = 2.f;
}

// Multiplies in place, so it must run once per unit: in Islands a base health of 100 becomes 200,
// and a second call would make it 400. It also sets health to the full scaled value.
void EnemyUnit::ApplyZoneScaling(const std::string& zone) {
  float h = 1.f, s = 1.f;
  ZoneFactors(zone, h, s);
  _baseHealth *= h;
  speed *= s;
  // The bar's marks stay as laid out for the unscaled health.
  health = _baseHealth;
}

}  // namespace fs
