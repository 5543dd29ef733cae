/*
 * Ties a collectable or an enemy to a mission and stores that it was counted. ActivationMissionObj
 * keeps or destroys a map's objects according to the current mission. Start reads the saved flag
 * and, if it is not set, hooks the pick-up or the death to Counted. Counted updates the mission,
 * then Taken saves the flag and, once the mission's maximum is reached, spawns the shuriken
 * effect.
 */
#include "quests/MissionObj.h"

#include <string>

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "enemies/Enemy.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "player/Cam.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/CollectableItem.h"
#include "quests/MissionSO.h"

namespace fs {

FS_COMPONENT(MissionObj) {
  type.Base<OVBehaviour>()
      .Field("invertActivation", &MissionObj::invertActivation)
      .Field("scriptableMission", &MissionObj::scriptableMission)
      .Field("_ID", &MissionObj::_ID);
}

namespace {

void Sound(const OVManager* ov, const std::string& name, float volume, float pitch) {
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource("UI", name, volume, pitch);
}

}  // namespace

// For a mission named Forest and _ID 3 the key is Forest3. Two objects with the same mission and
// _ID share one saved flag, so IDs must differ within a mission.
std::string MissionObj::Key() const {
  const MissionSO* m = scriptableMission.Get();
  return (m ? m->name() : std::string()) + std::to_string(_ID);
}

bool MissionObj::IsItemTaken() {
  DataManager* data = dataManager();
  if (!data || data->store().GetInt(Key(), 0) != 1) return false;
  if (MeshRenderer* mesh = gameObject().GetComponentInChildren<MeshRenderer>(true)) {
    Material& mat = mesh->material();
    mat.color.a = 0.01f;
  }
  _taken = true;
  return true;
}

bool MissionObj::IsEnemyKilled() {
  DataManager* data = dataManager();
  if (data && data->store().GetInt(Key(), 0) == 1) _taken = true;
  // The enemy is registered with the map even if its kill was saved before; only the counting is
  // skipped.
  if (Enemy* e = gameObject().GetComponent<Enemy>())
    if (Game* g = game())
      if (Map* m = g->map.Get()) m->RegisterEnemy(e);
  return _taken;
}

void MissionObj::Start() {
  if (!scriptableMission) {
    Log::Warning(gameObject().name() + ": MissionObj without a mission");
    return;
  }
  CollectableItem* item = gameObject().GetComponent<CollectableItem>();
  Enemy* enemy = gameObject().GetComponent<Enemy>();
  // An inverted object is there because its mission is not being played: it never counts for it.
  if (invertActivation) {
    if (enemy)
      if (Game* g = game())
        if (Map* m = g->map.Get()) m->RegisterEnemy(enemy);
    return;
  }
  if (item) IsItemTaken();
  if (enemy) IsEnemyKilled();
  // Already counted, so nothing is hooked up and the object cannot advance the mission a second
  // time.
  if (_taken) return;
  if (item) {
    std::function<void()> previous = std::move(item->collectedAction);
    // Wraps the action already set on the item instead of replacing it, and runs that one first.
    // Through the handle, the count is skipped if this component is gone by then.
    item->collectedAction = [previous = std::move(previous), self = handle()] {
      if (previous) previous();
      if (auto* m = static_cast<MissionObj*>(Object::Resolve(self))) m->Counted();
    };
  } else if (enemy) {
    _deathListener = enemy->enemyDeath.AddListener(this, [this] { Counted(); });
  }
}

void MissionObj::OnDestroyNotQuitting() {
  if (Enemy* enemy = gameObject().GetComponent<Enemy>()) enemy->enemyDeath.RemoveListener(_deathListener);
}

void MissionObj::Counted() {
  if (_taken) return;
  MissionSO* mission = scriptableMission.Get();
  if (!mission) return;
  _taken = true;
  // Comes before Taken(), which compares currentcompletion with the maximum and has to see the
  // updated count.
  mission->UpdateMission();
  Taken();
}

void MissionObj::Taken() {
  if (DataManager* data = dataManager()) data->store().SetInt(Key(), 1);
  Sound(ovManager(), "GetQuest", 0.5f, 2.f);
  const MissionSO* mission = scriptableMission.Get();
  if (mission && mission->currentcompletion >= mission->maxCompletion) SpawnShuri();
}

void MissionObj::SpawnShuri() {
  Sound(ovManager(), "ShurikenWin", 1.f, 1.f);
  Game* g = game();
  VfxManager* fx = g ? g->vfxManager.Get() : nullptr;
  Cam* camera = cam();
  // The sound has already played, so without effects or a camera only the visual is left out.
  if (!fx || !camera) return;
  Transform& t = camera->transform();
  fx->GetNPlayVfxCustomParent("SpawnShuriken", t.position() + t.forward() * 2.f + t.up() * 5.f, Math::Identity(), &t,
                              5.f);
}

void MissionObj::ActivationMissionObj(Map& map, const MissionSO* current) {
  for (MissionObj* o : map.gameObject().GetComponentsInChildren<MissionObj>(true)) {
    // Without the test of current, objects lacking a mission would match when no mission is being
    // played.
    const bool mine = o->scriptableMission.Get() == current && current;
    // Kept when exactly one of mine and invertActivation is true. With no current mission, normal
    // objects are destroyed and inverted ones activated.
    if (mine != o->invertActivation)
      o->gameObject().SetActive(true);
    else
      o->world().Destroy(&o->gameObject());
  }
}

}  // namespace fs
