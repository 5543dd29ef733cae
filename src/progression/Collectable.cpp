/*
 * Takes a pickup from arming to destruction. Awake gathers the physics parts and starts the arming
 * timer, OnTriggerStay calls Collect, and Collect starts the jump whose end runs OnCollected.
 * canCollect and _collecting together let a pickup be collected only once.
 */
#include "progression/Collectable.h"

#include "core/Game.h"
#include "platform/math/Math.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(Collectable) { type.Base<OVBehaviour>(); }

void Collectable::Awake() {
  OVBehaviour::Awake();
  rb = Ref<Rigidbody>(gameObject().GetComponent<Rigidbody>());
  colliders.clear();
  // The order of the collider components on the object decides which is index 0 and which is index
  // 1.
  for (Collider* c : gameObject().GetComponents<Collider>()) colliders.emplace_back(c);
  if (PlayerTPS* p = player<PlayerTPS>())
    if (Collider* capsule = p->coll.Get())
      if (!colliders.empty() && colliders[0]) Physics::IgnoreCollision(*colliders[0], *capsule);
  // canCollect is public and may be set early; the test keeps the timer from arming a pickup
  // already on its way to the player.
  InvokeCallback(kArmSeconds, [this] { canCollect = !_collecting; });
}

void Collectable::OnTriggerEnter(Collider& other) {
  if (other.CompareTag("Interactable")) return;
  if (Rigidbody* body = rb.Get()) body->SetVelocity(Vec3::zero);
}

void Collectable::OnTriggerStay(Collider& other) {
  // Tested on stay, not on enter, so a player already inside the trigger when the pickup arms
  // still collects it.
  if (canCollect && other.CompareTag("Player")) Collect();
}

void Collectable::StopAnimations() {}

bool Collectable::Collect() {
  PlayerTPS* p = player<PlayerTPS>();
  if (!canCollect || _collecting || !p) return false;
  // Must come before the jump: the overrides kill every tween on this transform.
  StopAnimations();
  for (size_t i = 0; i < colliders.size() && i < 2; ++i)
    if (Collider* c = colliders[i].Get()) c->SetEnabled(false);
  canCollect = false;
  _collecting = true;
  // The body would fall through the ground once its colliders are off: the jump carries it instead.
  if (Rigidbody* body = rb.Get()) body->SetKinematic(true);
  // As a child of the player, the pickup can aim at local zero and still land on a player who
  // keeps moving during the jump.
  transform().SetParent(&p->transform(), true);
  Tweens::LocalJump(transform(), Vec3::zero, kJumpPower, 1, kJumpSeconds).OnComplete([this, self = handle()] {
    if (!Object::Resolve(self)) return;
    // The player is looked up again because half a second has passed; without one the effect is
    // skipped, but the pickup is still destroyed.
    if (PlayerTPS* at = player<PlayerTPS>()) OnCollected(*at);
    world().Destroy(&gameObject());
  });
  return true;
}

// Returns null when there is no VfxManager or nothing was spawned, so callers must not rely on the
// result.
GameObject* Collectable::Effect(const std::string& effect, const Vector3& at, Transform* parent, float size,
                                bool randomRotation) {
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  if (!vfx) return nullptr;
  const Quaternion rotation = randomRotation ? Random::rotation() : Math::Identity();
  GameObject* fx = vfx->GetNPlayVfxCustomParent(effect, at, rotation, parent ? parent : g->trash.Get(), size);
  if (fx) fx->transform().SetEulerAngles({-90.f, 0.f, 0.f});
  return fx;
}

void Collectable::CollectText(const std::string& text) {
  if (PlayerTPS* p = player<PlayerTPS>()) p->TextCollectManager(text);
}

}  // namespace fs
