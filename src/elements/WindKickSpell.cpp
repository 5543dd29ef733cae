/*
 * Runs the wind kick's three effects: steady damage to enemies inside the trigger, a tornado that
 * follows the kick, and timed bursts of four tornadoes. ActivateTornado and CardinalTornado set
 * the flags that Update reads, and KillTornado clears the first of them. The bursts start from
 * `_player`, so they need it set.
 */
#include "elements/WindKickSpell.h"

#include "elements/ProjectileMover.h"
#include "elements/SpellServices.h"
#include "enemies/Enemy.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(WindKickSpell) { type.Base<Spell>().Field("tornado", &WindKickSpell::tornado); }

void WindKickSpell::Update() {
  if (_tornado)
    if (GameObject* t = tornado.Get()) {
      t->transform().SetPosition(transform().position());
      t->transform().SetLocalRotation(Math::Identity());
    }
  if (!_cardinalTornado) return;
  tornadoTimer += Time::deltaTime();
  // The count restarts from zero, so a burst comes on the first frame past 2 s: with 0.5 s frames
  // the timer reads 2.0 without firing and fires at 2.5.
  if (tornadoTimer > kBurstEvery) {
    tornadoTimer = 0.f;
    SpawnTornados();
  }
}

void WindKickSpell::OnTriggerStay(Collider& other) {
  Enemy* e = ProjectileMover::LivingEnemy(other.gameObject());
  if (!e) return;
  soundTimer += Time::fixedDeltaTime();
  if (soundTimer > kSoundEvery) {
    spells::PlaySpellSound("Fist" + std::to_string(Random::Range(1, 5)), 0.75f, 1.2f);
    soundTimer = 0.f;
  }
  Ref<Enemy> keep(e);
  e->TakeDamage(baseDamage);
  if (Enemy* k = keep.Get()) k->Eject(k->PushFrom(transform().position()), kEjectForward, kEjectUp);
  spells::CamShake(3.f, 3.f, 0.1f);
}

void WindKickSpell::ActivateTornado() {
  GameObject* t = tornado.Get();
  if (!t) {
    Log::Warning("WindKickSpell on '" + gameObject().name() + "': no tornado child");
    return;
  }
  t->SetActive(true);
  spells::PlayLoop("Tornado", kTornadoVolume, 1.f, transform(), kTornadoDistance, std::to_string(GetInstanceID()));
  // Once out of the kick's hierarchy the tornado no longer moves with it, so Update copies the
  // position across.
  t->transform().SetParent(spells::Trash(), true);
  _tornado = true;
}

void WindKickSpell::KillTornado() {
  if (!_tornado) return;
  if (GameObject* t = tornado.Get()) world().Destroy(t);
  _tornado = false;
}

void WindKickSpell::CardinalTornado() { _cardinalTornado = true; }

void WindKickSpell::SpawnTornados() {
  Transform* p = _player.Get();
  if (!p) return;
  ++bursts;
  const Vector3 at = p->position();
  // Points one unit from the start, for LookAt below: at (10, 0, 0) with right = (1, 0, 0), the
  // first is (11, 0, 0) and the second (9, 0, 0).
  const Vector3 looks[4] = {at + p->right(), at - p->right(), at - p->forward(), at + p->forward()};
  const std::string key = std::to_string(GetInstanceID());
  for (int i = 0; i < 4; ++i) {
    GameObject* t = spells::SpawnSpell("CardinalTornado", at, p->rotation(), spells::Trash(), kCardinalSize);
    if (!t) continue;
    // The suffixes t1 to t4 give the four loops of a burst different keys.
    spells::PlayLoop("Tornado", kCardinalVolume, kCardinalPitch, t->transform(), kCardinalDistance,
                     key + "t" + std::to_string(i + 1));
    t->transform().LookAt(looks[i]);
  }
}

}  // namespace fs
