/*
 * Takes one floor piece through a blinking warning, a water burst and a slide downwards. Drop
 * starts the colour tweens and schedules Sink, which ends those tweens before it moves the piece.
 * Both stages ask Renderers which meshes to recolour.
 */
#include "world/DroppableTerrainZone.h"

#include "core/Game.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"
#include "quests/MissionSO.h"

namespace fs {

FS_COMPONENT(DroppableTerrainZone) {
  type.Base<OVBehaviour>()
      .Field("prefabWaterExplosion", &DroppableTerrainZone::prefabWaterExplosion)
      .Field("explosionPoint", &DroppableTerrainZone::explosionPoint)
      .Field("distance", &DroppableTerrainZone::distance)
      .Field("mission", &DroppableTerrainZone::mission)
      .Field("mesh", &DroppableTerrainZone::mesh)
      .Operation("Drop", &DroppableTerrainZone::Drop);
}

namespace {
constexpr const char* kColor = "_Color";
}

void DroppableTerrainZone::Start() {
  PlayerTPS* p = player<PlayerTPS>();
  // An unset mission has to be ruled out first, or a player with no current mission would match
  // it.
  if (mission && p && p->currentMission.Get() == mission.Get()) Drop();
}

std::vector<MeshRenderer*> DroppableTerrainZone::Renderers() {
  if (MeshRenderer* r = mesh.Get()) return {r};
  return gameObject().GetComponentsInChildren<MeshRenderer>();
}

void DroppableTerrainZone::Drop() {
  if (dropped) return;
  dropped = true;
  BlinkDamage(Color{1.f, 0.f, 0.f, 1.f});
  InvokeCallback(kWarnSeconds, [this] { Sink(); });
}

void DroppableTerrainZone::BlinkDamage(const Color& color) {
  for (MeshRenderer* r : Renderers()) {
    if (r->materials.empty()) r->material();
    for (size_t i = 0; i < r->materials.size(); ++i) {
      // The index is checked on every read and write because the tween outlives this loop, and the
      // materials list could be shorter by then.
      auto get = [r, i] {
        const Color c = i < r->materials.size() ? r->materials[i].GetColor(kColor) : Color::White();
        return Vector4(c.r, c.g, c.b, c.a);
      };
      auto set = [r, i](const Vector4& v) {
        if (i < r->materials.size()) r->materials[i].SetColor(kColor, Color{v.x, v.y, v.z, v.w});
      };
      // The tween has no end of its own; the renderer and TweenKind::Colour are the key by which
      // Sink kills it. Two 0.25 s legs make a 0.5 s cycle, so the 4 s warning shows eight blinks.
      Tweens::To<Vector4>(get, set, Vector4(color.r, color.g, color.b, color.a), kBlinkSeconds, r, TweenKind::Colour)
          .SetEase(Ease::Linear)
          .SetLoops(-1, LoopType::Yoyo);
    }
  }
}

void DroppableTerrainZone::Sink() {
  sunk = true;
  for (MeshRenderer* r : Renderers()) {
    // Killed before the reset, or the endless blink would write over the white.
    Tweens::Kill(r, TweenKind::Colour);
    for (Material& m : r->materials) m.SetColor(kColor, Color::White());
  }
  Game* g = game();
  if (const GameObject* burst = prefabWaterExplosion.Get()) {
    const Vector3 at = explosionPoint ? explosionPoint->position() : transform().position();
    GameObject* b = world().Instantiate(*burst, at, Math::Euler(-90.f, 0.f, 0.f), g ? g->trash.Get() : nullptr);
    if (b) {
      b->transform().SetLocalScale(Vector3(kExplosionScale));
      b->SetActive(true);  // the template may be an inactive child of the piece
    }
  }
  // An upright piece at height 20 with distance 10 ends at height 10; a tilted one slides along
  // its tilt.
  const Vector3 down = transform().position() - transform().up() * distance;
  Tweens::Move(&transform(), down, kSinkSeconds).SetEase(Ease::Linear);
}

}  // namespace fs
