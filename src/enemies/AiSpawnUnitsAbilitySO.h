#pragma once
// AiSpawnUnitsAbilitySO: calls units at the caster's fire points (the main one, listed star points or
// all of them, at once or as a sweep of seven a second), optionally offset. Each unit joins the
// current map's enemy list as it is created. Logs "FIRING ! " when it summons.
#include <string>
#include <vector>

#include "enemies/AiAbilitySO.h"
#include "platform/resources/RegistryTypes.h"

namespace fs {

class GameObject;

class AiSpawnUnitsAbilitySO : public AiAbilitySO {
 public:
  // ---- designer fields
  TemplateRef<GameObject> unitPrefab;  // carries an Enemy
  bool fireWithoutAnimation = true;
  std::string animationKeyTrigger;
  float delay = 0;
  bool hasOffset = false;
  Vector3 offset{0.f};
  SpawnPointType spawnType = SpawnPointType::Main;
  std::vector<int> firePointsIndexes;
  std::string note = "12 points Max";
  SpawnMode spawnMode = SpawnMode::DirectCast;

  // ---- state (the latest cast's)
  Ref<Enemy> _caster;

  void UseAbility(Transform& caster) override;
  void Spawn(Enemy& enemy);
  void SpawnUnits();
  void SpawnUnitOnMainPoint();
  void SpawnUnitOnSelectedPoints();
  void SpawnUnitOnAllPoints();
  GameObject* CreateSimpleUnit(Transform& point);
  Vector3 SetUpSpawnPos(const Transform& point) const;

 private:
  void SpawnFrom(FirePointType mode);
};

}  // namespace fs
