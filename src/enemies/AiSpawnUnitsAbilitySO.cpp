/*
 * Summons copies of a unit template at points of the caster. UseAbility stores the caster, Spawn
 * chooses between now and `delay` seconds after the trigger, and SpawnUnits maps `spawnType` to
 * one of three wrappers that all end in SpawnFrom. That builds the point list and hands it to
 * Volley with CreateSimpleUnit as the callback for a point. SpawnFrom reads `_caster` when it
 * runs, so a delayed summon uses the asset's latest caster.
 */
#include "enemies/AiSpawnUnitsAbilitySO.h"

#include "core/Game.h"
#include "core/Map.h"
#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_ASSET(AiSpawnUnitsAbilitySO) {
  type.Base<AiAbilitySO>()
      .Field("unitPrefab", &AiSpawnUnitsAbilitySO::unitPrefab)
      .Field("fireWithoutAnimation", &AiSpawnUnitsAbilitySO::fireWithoutAnimation)
      .Field("animationKeyTrigger", &AiSpawnUnitsAbilitySO::animationKeyTrigger)
      .Field("delay", &AiSpawnUnitsAbilitySO::delay)
      .Field("hasOffset", &AiSpawnUnitsAbilitySO::hasOffset)
      .Field("offset", &AiSpawnUnitsAbilitySO::offset)
      .Field("spawnType", &AiSpawnUnitsAbilitySO::spawnType)
      .Field("firePointsIndexes", &AiSpawnUnitsAbilitySO::firePointsIndexes)
      .Field("note", &AiSpawnUnitsAbilitySO::note)
      .Field("spawnMode", &AiSpawnUnitsAbilitySO::spawnMode);
}

void AiSpawnUnitsAbilitySO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (!enemy) return;
  _caster = enemy;
  Spawn(*enemy);
}

void AiSpawnUnitsAbilitySO::Spawn(Enemy& enemy) {
  Log::Info("FIRING ! ");
  if (fireWithoutAnimation) {
    SpawnUnits();
    return;
  }
  FireTrigger(enemy, animationKeyTrigger);
  Ref<AiSpawnUnitsAbilitySO> self(this);
  // `delay` counts only on this path. The callback looks the asset up again through the Ref and
  // does nothing if it is gone.
  CastSpellAfter(
      [self] {
        if (AiSpawnUnitsAbilitySO* a = self.Get()) a->SpawnUnits();
      },
      delay);
}

void AiSpawnUnitsAbilitySO::SpawnUnits() {
  // There is no default case: a value outside these three summons nothing.
  switch (spawnType) {
    case SpawnPointType::Main: SpawnUnitOnMainPoint(); break;
    case SpawnPointType::Selected: SpawnUnitOnSelectedPoints(); break;
    case SpawnPointType::All: SpawnUnitOnAllPoints(); break;
  }
}

void AiSpawnUnitsAbilitySO::SpawnUnitOnMainPoint() { SpawnFrom(FirePointType::Main); }
void AiSpawnUnitsAbilitySO::SpawnUnitOnSelectedPoints() { SpawnFrom(FirePointType::Selected); }
void AiSpawnUnitsAbilitySO::SpawnUnitOnAllPoints() { SpawnFrom(FirePointType::All); }

void AiSpawnUnitsAbilitySO::SpawnFrom(FirePointType mode) {
  Enemy* caster = _caster.Get();
  if (!caster || !caster->isAlive) return;  // a summoner that died meanwhile calls no one
  // A single main point has nothing to sweep, so Main goes out directly whatever `spawnMode` says.
  // For the other two, any mode but DirectCast becomes the circular sweep.
  const auto sweep = mode == FirePointType::Main || spawnMode == SpawnMode::DirectCast
                         ? FireDirectionMode::DirectCast
                         : FireDirectionMode::CircularCast;
  // A sweep's later points come after this function has returned (12 points at seven a second take
  // over 1.5 s), so the callback holds a Ref instead of a bare `this`.
  Ref<AiSpawnUnitsAbilitySO> self(this);
  Volley(_caster, VolleyPoints(*caster, mode, MainPointType::Main, firePointsIndexes, name()), sweep,
         [self](Transform& point) {
           if (AiSpawnUnitsAbilitySO* a = self.Get()) a->CreateSimpleUnit(point);
         });
}

Vector3 AiSpawnUnitsAbilitySO::SetUpSpawnPos(const Transform& point) const {
  // The offset is added as it stands, not turned with the point: (0, 0, 2) moves a point at (5, 0,
  // 5) to (5, 0, 7) whichever way it faces.
  return hasOffset ? point.position() + offset : point.position();
}

GameObject* AiSpawnUnitsAbilitySO::CreateSimpleUnit(Transform& point) {
  const GameObject* original = unitPrefab.Get();
  // The template is checked for an Enemy before copying, so an unsuitable one never puts an object
  // into the world.
  if (!original || !original->GetComponent<Enemy>()) {
    Log::Warning(name() + ": the unit template is missing or carries no Enemy; nothing is summoned");
    return nullptr;
  }
  GameObject* copy = World::Current().Instantiate(*original, SetUpSpawnPos(point), point.rotation());
  if (!copy) return nullptr;
  Game* g = OVBehaviour::game();
  if (Map* m = g ? g->map.Get() : nullptr) m->RegisterEnemy(copy->GetComponent<Enemy>());
  return copy;
}

}  // namespace fs
