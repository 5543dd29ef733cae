/*
 * Turns the events of an attack clip into sounds and into switches on the enemy unit and its
 * damage volume. Awake ties event names to methods, and Start looks up the unit and the volume
 * those methods use. The clip is expected to send start, blow and end in that order: the start
 * switches the unit off, the blow opens the volume, and the end reverses both. A missing unit,
 * volume or sound manager skips its own part and leaves the rest working.
 */
#include "enemies/AiAnimatorTrigger.h"

#include "combat/TriggerDamageApply.h"
#include "enemies/EnemyUnit.h"
#include "platform/animation/AnimationEvents.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "presentation/SoundManager.h"

namespace fs {

FS_COMPONENT(AiAnimatorTrigger) { type.Base<OVBehaviour>(); }

namespace {

constexpr float kSwingVolume = 0.25f, kBlowVolume = 0.5f;
constexpr float kPitchLow = 0.7f, kPitchHigh = 1.2f;

void Play(OVManager* ov, const std::string& name, float volume, float pitch) {
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr)
    sound->MultiSourceManager("Enemies", name, volume, pitch, false);
}

}  // namespace

void AiAnimatorTrigger::Awake() {
  OVBehaviour::Awake();
  AnimationEvents::On(*this, "StartExecuteAttack", [this](const AnimationEvent&) { StartExecuteAttack(); });
  AnimationEvents::On(*this, "DoSomething", [this](const AnimationEvent&) { DoSomething(); });
  AnimationEvents::On(*this, "EndExecuteAttack", [this](const AnimationEvent&) { EndExecuteAttack(); });
  // Both footstep handlers have empty bodies, so these two events change nothing.
  AnimationEvents::On(*this, "FootPrintRight", [this](const AnimationEvent&) { FootPrintRight(); });
  AnimationEvents::On(*this, "FootPrintLeft", [this](const AnimationEvent&) { FootPrintLeft(); });
}

void AiAnimatorTrigger::Start() {
  enemyUnit = gameObject().GetComponentInParent<EnemyUnit>(true);
  Transform* parent = transform().parent();
  // The search starts at the parent, so a volume beside the model is found as well as one below
  // it. A model without a parent gets no volume.
  if (parent) triggerDamageApply = parent->gameObject().GetComponentInChildren<TriggerDamageApply>(true);
}

void AiAnimatorTrigger::StartExecuteAttack() {
  Play(ovManager(), "TingAttack-001", kSwingVolume, Random::Range(kPitchLow, kPitchHigh));
  if (EnemyUnit* u = enemyUnit.Get()) {
    u->hardLookAt = false;
    u->isActivated = false;
  }
}

void AiAnimatorTrigger::DoSomething() {
  // Two draws in a fixed order: the clip number, then the pitch.
  int clip = Random::Range(1, 3);
  // Drawn into a variable of its own because C++ does not fix the order in which call arguments
  // are evaluated; with both draws inside the Play call, their order could change.
  float pitch = Random::Range(kPitchLow, kPitchHigh);
  Play(ovManager(), "EnemyAttack" + std::to_string(clip), kBlowVolume, pitch);
  if (TriggerDamageApply* v = triggerDamageApply.Get()) v->ActivateCollider();
}

// Nothing else in this class restores the flags or closes the volume, so an attack clip needs this
// event after its blow.
void AiAnimatorTrigger::EndExecuteAttack() {
  if (EnemyUnit* u = enemyUnit.Get()) {
    u->hardLookAt = true;
    u->isActivated = true;
  }
  if (TriggerDamageApply* v = triggerDamageApply.Get()) v->DeActivateCollider();
}

}  // namespace fs
