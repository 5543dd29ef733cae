/*
 * Blows up a rock after a short fuse. Interaction lights the bombs and schedules the rest; when
 * the fuse runs out, Blast plays the effects and throws the fragments, and the object is
 * destroyed. Blast has to run before the destruction because it reads this object's fields and
 * transform.
 */
#include "world/FireRock.h"

#include <vector>

#include "core/Game.h"
#include "core/GameEffects.h"
#include "core/GameSound.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"

namespace fs {

FS_COMPONENT(FireRock) {
  type.Base<InteractableItem>().Field("bombs", &FireRock::bombs).Field("rocks", &FireRock::rocks);
}

void FireRock::Interaction() {
  lit = true;
  if (Transform* b = bombs.Get())
    for (Transform* holder : b->children())
      if (holder->childCount() > 0) holder->GetChild(0)->gameObject().SetActive(true);
  InvokeCallback(kFuseSeconds, [this] {
    Blast();
    world().Destroy(&gameObject());
  });
}

void FireRock::Blast() {
  Game* g = game();
  if (GameSound* sound = GameSound::Of(ovManager())) {
    sound->PlayOneAudioSource("Environment", "Explosion3", 0.75f, 1.f, false);
    // The rock is gone by then: the game plays the second sound.
    Ref<OVManager> ov(ovManager());
    // Counted from the interaction, the first sound comes at 1 s and this one at 1.5 s. Without a
    // game it is left out.
    if (g)
      g->InvokeCallback(kSecondSoundSeconds, [ov] {
        // Looked up again here, so the callback holds no raw sound pointer through the wait.
        if (GameSound* s = GameSound::Of(ov.Get()))
          s->PlayOneAudioSource("Environment", "RockExplosion", 1.f, 1.f, false);
      });
  }
  if (GameEffects* vfx = g ? GameEffects::Of(g) : nullptr) {
    const Vector3 at = transform().position();
    vfx->GetNPlayVfxCustomParent("SpikyExplosion", at, Math::Identity(), g->trash.Get(), kEffectSize);
    vfx->GetNPlayVfxCustomParent("DirtExplosion", at, Math::Identity(), g->trash.Get(), kEffectSize);
  }
  if (Transform* r = rocks.Get()) {
    const std::vector<Transform*> parts = r->children();
    for (Transform* part : parts) {
      // Done before the child check, so a part without fragments stops blocking too.
      if (Collider* c = part->gameObject().GetComponent<Collider>()) c->SetEnabled(false);
      if (part->childCount() == 0) continue;
      const std::vector<Transform*> fragments = part->GetChild(0)->children();
      for (Transform* f : fragments) {
        Rigidbody* body = f->gameObject().GetComponent<Rigidbody>();
        if (!body) continue;
        // A kinematic body does not respond to forces, so it has to be released before the push.
        body->SetKinematic(false);
        // The upward range starts above the largest sideways value, so each fragment is pushed up
        // harder than along x or z, for example (-400, 1700, 250).
        const int x = Random::Range(-1000, 1000);
        const int y = Random::Range(1500, 2000);
        const int z = Random::Range(-1000, 1000);
        body->AddForce(Vector3(static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)));
      }
    }
  }
  if (CamTPS* camera = cam<CamTPS>()) camera->CamShake(5.f, 5.f, 0.1f);
}

}  // namespace fs
