#include "presentation/EffectLifetime.h"

#include <algorithm>

#include "platform/render/ParticleSystem.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "presentation/EffectShape.h"

namespace fs {

FS_COMPONENT(EffectLifetime) {
  type.Field("lifetime", &EffectLifetime::lifetime).Field("waitForParticles", &EffectLifetime::waitForParticles);
}

void EffectLifetime::Update() {
  if (gameObject().beingDestroyed()) return;
  if (!_found) {
    // Looked up once: an effect's emitters are its own children, made with it.
    for (ParticleSystem* p : gameObject().GetComponentsInChildren<ParticleSystem>(true))
      _emitters.push_back(Ref<ParticleSystem>(p));
    for (EffectShape* s : gameObject().GetComponentsInChildren<EffectShape>(true))
      if (!s->loop) _shapes.push_back(Ref<EffectShape>(s));
    _found = true;
  }
  _age += Time::deltaTime();
  bool done = lifetime > 0.f && _age >= lifetime;
  if (!done && waitForParticles && (!_emitters.empty() || !_shapes.empty())) {
    done = std::none_of(_emitters.begin(), _emitters.end(), [](const Ref<ParticleSystem>& p) {
             return p && p->isActiveAndEnabled() && p->IsAlive();
           }) &&
           std::none_of(_shapes.begin(), _shapes.end(), [](const Ref<EffectShape>& e) {
             return e && e->isActiveAndEnabled() && e->age() < e->duration;
           });
  }
  if (done) world().Destroy(&gameObject());
}

}  // namespace fs
