#include "presentation/EffectLifetime.h"

#include "platform/render/ParticleSystem.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/EffectShape.h"

namespace fs {

FS_COMPONENT(EffectLifetime) {
  type.Field("lifetime", &EffectLifetime::lifetime).Field("waitForParticles", &EffectLifetime::waitForParticles);
}

namespace {

// Whether a part at or below `t` still plays: a live emitter or a one-shot shape within its duration.
// `any` is set when there is a part at all. Walked every frame and left at the first running part,
// which is usually the first child: no lists are kept (parts may destroy themselves).
bool Running(const Transform& t, bool& any) {
  const GameObject& g = t.gameObject();
  if (!g.activeInHierarchy()) return false;
  for (const auto& c : g.components()) {
    if (c->destroyed() || !c->enabled()) continue;
    if (const auto* p = dynamic_cast<const ParticleSystem*>(c.get())) {
      any = true;
      if (p->IsAlive()) return true;
    } else if (const auto* e = dynamic_cast<const EffectShape*>(c.get()); e && !e->loop) {
      any = true;
      if (e->age() < e->duration) return true;
    }
  }
  for (int i = 0; i < t.childCount(); ++i)
    if (Running(*t.GetChild(i), any)) return true;
  return false;
}

}  // namespace

void EffectLifetime::Update() {
  if (gameObject().beingDestroyed()) return;
  _age += Time::deltaTime();
  bool done = lifetime > 0.f && _age >= lifetime;
  if (!done && waitForParticles) {
    bool any = false;
    done = !Running(transform(), any) && any;
  }
  if (done) world().Destroy(&gameObject());
}

}  // namespace fs
