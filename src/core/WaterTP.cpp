/*
 * Sets the water plane's height and look for the current map and handles the player falling into
 * it. Refresh has to be called when the map changes, as nothing here polls for it. A fall is
 * reported, splashed and then passed to the game, which reloads the map or applies water damage.
 */
#include "core/WaterTP.h"

#include "core/Game.h"
#include "core/GameEffects.h"
#include "core/Map.h"
#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(WaterTP) {
  type.Base<OVBehaviour>().Field("waterCloud", &WaterTP::waterCloud).Field("waterNormal", &WaterTP::waterNormal);
}

void WaterTP::Refresh() {
  Game* g = game();
  // Map "0" of Clouds keeps the normal water, as does the case of no game.
  bool cloudSea = g && g->currentZone == "Clouds" && g->currentMap != "0";
  transform().SetPosition(Vector3(0.f, cloudSea ? kCloudSeaHeight : kWaterHeight, 0.f));
  if (GameObject* c = waterCloud.Get()) c->SetActive(cloudSea);
  if (GameObject* n = waterNormal.Get()) n->SetActive(!cloudSea);
}

namespace {

// The registered player's own colliders (its object or anything below it), not a look-alike.
bool BelongsToPlayer(const Collider& other) {
  const Component* p = OVBehaviour::player<Component>();
  if (!p) return false;
  // Climbs from the collider to the root, so a collider on any child of the player counts.
  for (const Transform* t = &other.transform(); t; t = t->parent())
    if (t == &p->transform()) return true;
  return false;
}

}  // namespace

void WaterTP::OnTriggerEnter(Collider& other) {
  // The player's body only: its detection volume (a trigger) reaches far around it.
  if (other.isTrigger() || !BelongsToPlayer(other)) return;
  Game* g = game();
  if (!g) return;
  if (OVManager* ov = ovManager()) ov->CustomEvent(6, 1);
  const Vector3 at = other.transform().position();
  // The splash takes the faller's x and z but the plane's own height, so it appears on the
  // surface.
  if (GameEffects* vfx = GameEffects::Of(g))
    vfx->GetNPlayVfxCustomParent("WaterSplash", Vector3(at.x, transform().position().y, at.z), Math::Identity(),
                                 g->trash.Get(), 10.f);
  // Without a map the fall counts as water damage.
  const Map* m = g->map.Get();
  if (m && m->waterDeathPermission)
    g->ReloadMapTuto();
  else
    g->WaterDamaged();
}

}  // namespace fs
