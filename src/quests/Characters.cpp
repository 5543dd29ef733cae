/*
 * Gives background characters their small behaviours, each component turning or moving its own
 * object. CheeringPeople and Sensei share FacePlayer, called every frame, while LookAtPlayer
 * copies the camera's rotation. Sensei also links its trigger to the tutorial: the player's entry
 * fades the card in and sets off the step named by tutoTrigger, and leaving fades the card out.
 */
#include "quests/Characters.h"

#include "core/Game.h"
#include "core/MenuGame.h"
#include "core/TutoStep.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/WidgetTweens.h"
#include "player/Cam.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(LookAtPlayer) { type.Base<OVBehaviour>(); }
FS_COMPONENT(CheeringPeople) { type.Base<OVBehaviour>(); }
FS_COMPONENT(Sensei) {
  type.Base<OVBehaviour>()
      .Field("floatAltitude", &Sensei::floatAltitude)
      .Field("floatDuartion", &Sensei::floatDuartion)
      .Field("tutoTrigger", &Sensei::tutoTrigger)
      .Field("canvasGroup", &Sensei::canvasGroup);
}
FS_COMPONENT(Dojo) {
  type.Base<OVBehaviour>()
      .Field("sensei", &Dojo::sensei)
      .Field("senseiHidePos", &Dojo::senseiHidePos)
      .Field("senseiShowPos", &Dojo::senseiShowPos)
      .Field("delay", &Dojo::delay)
      .Field("duration", &Dojo::duration);
}

namespace {

void FacePlayer(Transform& who) {
  PlayerTPS* p = OVBehaviour::player<PlayerTPS>();
  if (!p) return;
  Vector3 d = p->transform().position() - who.position();
  // Dropping the height difference keeps the character upright when the player is above or below.
  d.y = 0.f;
  // Closer than 0.001 units on the ground plane (0.001 squared is 1e-6) there is no usable
  // direction to normalise, so the old rotation is kept.
  if (Math::SqrMagnitude(d) < 1e-6f) return;
  who.SetRotation(Math::LookRotation(Math::Normalized(d), Vector3{0.f, 1.f, 0.f}));
}

}  // namespace

void LookAtPlayer::LateUpdate() {
  if (Cam* c = cam()) transform().SetRotation(c->transform().rotation());
}

void CheeringPeople::Start() {
  InvokeCallback(Random::Range(0.5f, 2.f), [this] {
    if (Animator* a = gameObject().GetComponentInChildren<Animator>(true)) a->SetBool("Cheering", true);
  });
}

void CheeringPeople::Update() { FacePlayer(transform()); }

void Sensei::Start() {
  if (PlayerTPS* p = player<PlayerTPS>()) _target = &p->transform();
  // Moves up and back without end, each leg taking floatDuartion seconds: from local y 2 with
  // floatAltitude 1 it runs 2, 3, 2.
  Tweens::LocalMoveY(transform(), transform().localPosition().y + floatAltitude, floatDuartion)
      .SetEase(Ease::Linear)
      .SetLoops(-1, LoopType::Yoyo);
  if (CanvasGroup* card = canvasGroup.Get()) card->alpha = 0.f;
}

void Sensei::Update() { FacePlayer(transform()); }

void Sensei::FadeCard(float alpha) {
  CanvasGroup* card = canvasGroup.Get();
  if (!card) return;
  // Stops a fade still running, so a quick entry and exit do not leave two tweens driving the same
  // alpha.
  Tweens::Kill(card, TweenKind::Fade);
  WidgetTweens::Fade(*card, alpha, kCardFade).SetEase(Ease::Linear);
}

void Sensei::OnTriggerEnter(Collider& other) {
  if (!other.CompareTag("Player")) return;
  FadeCard(1.f);
  Game* g = game();
  MenuGame* hud = g ? g->menuGame.Get() : nullptr;
  if (TutoStep* step = hud ? hud->GetTuto(tutoTrigger) : nullptr) {
    step->SetTutoByTrigger();
    FadeCard(1.f);
  }
}

void Sensei::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) FadeCard(0.f);
}

}  // namespace fs
