/*
 * Runs the talk between the player and a character, from stepping into the trigger to the end of
 * the conversation. Entering shows the interact button and hooks the player's press; the press
 * reaches People::Interract, which stops the player, plays a copy of the conversation and unhooks
 * the press. OnCloseConversation then releases animation, camera, player and buttons.
 * _currentConversation marks a talk as running and decides whether a trigger exit counts as
 * leaving.
 */
#include "quests/People.h"

#include <map>

#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/ButtonManagerTPS.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "quests/Characters.h"
#include "quests/Conversation.h"

namespace fs {

FS_COMPONENT(Interractable) {
  type.Base<OVBehaviour>()
      .Field("interractable", &Interractable::interractable)
      .Field("onEnterTrigger", &Interractable::onEnterTrigger);
}
FS_COMPONENT(People) {
  type.Base<Interractable>()
      .Field("conversation", &People::conversation)
      .Field("lookAtPlayer", &People::lookAtPlayer)
      .Field("cameraTargetTransform", &People::cameraTargetTransform)
      .Field("action", &People::action);
}

namespace {

// The table is built on first use, so a module may register its action during static
// initialisation, whatever the order of the modules.
std::map<std::string, CharacterActions::Opener>& Openers() {
  static std::map<std::string, CharacterActions::Opener> openers;
  return openers;
}

void UiSound(const OVManager* ov, const std::string& name, float pitch = 1.f) {
  if (SoundManager* s = ov ? ov->soundManager.Get() : nullptr) s->PlayOneAudioSource("UI", name, 1.f, pitch);
}

// Turns `who` about its vertical axis to face `target`.
void Face(Transform& who, const Vector3& target) {
  Vector3 d = target - who.position();
  d.y = 0.f;
  // Less than 0.001 units apart on the ground (squared: 1e-6) there is no usable direction, so the
  // rotation stays as it is and no near-zero vector is normalised.
  if (Math::SqrMagnitude(d) < 1e-6f) return;
  who.SetRotation(Math::LookRotation(Math::Normalized(d), Vector3{0.f, 1.f, 0.f}));
}

}  // namespace

// ---- actions

void CharacterActions::Register(const std::string& action, Opener opener) { Openers()[action] = std::move(opener); }
void CharacterActions::Unregister(const std::string& action) { Openers().erase(action); }

bool CharacterActions::Run(const std::string& action, People& who) {
  auto it = Openers().find(action);
  // A name registered with an empty function counts as unregistered, since calling an empty
  // std::function throws.
  if (it == Openers().end() || !it->second) {
    Log::Warning(who.gameObject().name() + ": no screen answers the action '" + action + "'");
    return false;
  }
  it->second(who);
  return true;
}

// ---- interaction base

void Interractable::OnTriggerEnter(Collider& other) {
  if (!interractable || !other.CompareTag("Player")) return;
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) {
    buttons->SetInterract(true);
    // Remembered so that OnDestroyNotQuitting hides the button only when this object was the one
    // that showed it.
    _showedButton = true;
  }
  onEnterTrigger.Invoke();
  Listen();
}

void Interractable::Listen() {
  PlayerTPS* p = player<PlayerTPS>();
  // A second entry without an exit between must not add another listener, or one press would call
  // Interract twice.
  if (!p || _listening) return;
  p->OnInterract.AddListener(this, [this] { Interract(); });
  _listening = true;
}

void Interractable::OnTriggerExit(Collider& other) {
  if (other.CompareTag("Player")) Exit();
}

void Interractable::Exit() {
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->SetInterract(false);
  _showedButton = false;
  if (PlayerTPS* p = player<PlayerTPS>()) p->OnInterract.RemoveAllListeners();
  _listening = false;
}

void Interractable::OnDestroyNotQuitting() {
  // Gone while the player stood in reach (a map replaced): no press may reach it, no button stays.
  if (_listening)
    if (PlayerTPS* p = player<PlayerTPS>()) p->OnInterract.RemoveAllListeners();
  if (_showedButton)
    if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->SetInterract(false);
  _listening = _showedButton = false;
}

// ---- talking character

void People::Start() {
  _animator = gameObject().GetComponentInChildren<Animator>(true);
  if (LookAtPlayer* icon = gameObject().GetComponentInChildren<LookAtPlayer>(true)) {
    bubble = &icon->gameObject();
    // The authored scale is kept because OpenIcon grows the bubble from zero back to it, while
    // CloseIcon shrinks the live scale to zero.
    _bubbleScale = icon->transform().localScale();
  }
  onEnterTrigger.AddListener(this, [this] { OpenIcon(); });
}

void People::OnTriggerExit(Collider& other) {
  if (!talking()) Interractable::OnTriggerExit(other);
}

void People::OpenIcon() {
  GameObject* icon = bubble.Get();
  if (!icon) return;
  // A closing tween still under way would go on shrinking the icon and switch it off at its end,
  // so it is stopped before the icon reopens.
  Tweens::Kill(&icon->transform());
  icon->SetActive(true);
  icon->transform().SetLocalScale(Vector3{0.f});
  Tweens::Scale(icon->transform(), _bubbleScale, 0.5f).SetEase(Ease::OutBounce);
}

void People::CloseIcon() {
  GameObject* icon = bubble.Get();
  if (!icon || !icon->activeSelf()) return;
  Tweens::Kill(&icon->transform());
  // The icon may be destroyed while the tween runs, so the callback keeps a handle and resolves it
  // at the end instead of holding a pointer.
  Handle h = icon->handle();
  Tweens::Scale(icon->transform(), Vector3{0.f}, 0.5f).OnComplete([h] {
    if (auto* o = static_cast<GameObject*>(Object::Resolve(h))) o->SetActive(false);
  });
}

void People::TalkSound() { UiSound(ovManager(), "Talking", Random::Range(0.8f, 1.2f)); }

void People::Interract() {
  if (!interractable) return;
  Conversation* templ = ConversationToPlay();
  ConversationManager* manager = ConversationManager::Instance.Get();
  // Both are tested before the buttons go off and the player is stopped, so this return has
  // nothing to undo.
  if (!templ || !manager) {
    Log::Warning(gameObject().name() + ": nothing to say (no conversation or no conversation manager)");
    return;
  }
  TalkSound();
  ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get();
  if (buttons) buttons->ActivablesButtons(false);
  if (Conversation* running = _currentConversation.Get()) world().Destroy(&running->gameObject());
  CloseIcon();
  PlayerTPS* p = player<PlayerTPS>();
  if (p) p->PlayerCanAct(false);
  if (lookAtPlayer && p) {
    Face(transform(), p->transform().position());
    Face(p->transform(), transform().position());
  }
  TalkSound();
  if (Animator* a = _animator.Get()) a->SetBool("Talking", true);
  // While this is false, OnTriggerEnter and Interract both return early; Exit sets it back to
  // true.
  interractable = false;
  GameObject* copy = world().Instantiate(templ->gameObject(), &manager->transform());
  Conversation* c = copy ? copy->GetComponent<Conversation>() : nullptr;
  if (c) {
    // The speaker is set before the copy is activated, so code that runs on activation already
    // finds it.
    c->people = this;
    copy->SetActive(true);
  }
  _currentConversation = c;
  if (p) p->OnInterract.RemoveAllListeners();
  // The flag must follow the removal above, otherwise Listen would refuse to hook the press on the
  // next entry.
  _listening = false;
  if (buttons) buttons->SetInterract(false);
  _showedButton = false;
  if (CamTPS* camera = cam<CamTPS>()) camera->SetCutsceneCamera(cameraTargetTransform.Get());
}

void People::ActionEnd() {
  UiSound(ovManager(), "Popup1");
  if (action.empty()) {
    EndTalk();
    return;
  }
  // The talk is told to end before the action runs, so a screen opens after the conversation's end
  // has been requested.
  EndTalk();
  CharacterActions::Run(action, *this);
}

void People::EndTalk() {
  if (Conversation* running = _currentConversation.Get()) running->End();
}

void People::Exit() {
  Interractable::Exit();
  CloseIcon();
  interractable = true;
  if (Conversation* running = _currentConversation.Get()) {
    // Emptied first, so talking() is already false while the copy is destroyed;
    // OnCloseConversation then frees the player, whose talk was cut short.
    _currentConversation = {};
    world().Destroy(&running->gameObject());
    OnCloseConversation();
  }
}

// Gives back what Interract took, but leaves interractable alone: only Exit makes the character
// ready for another talk.
void People::OnCloseConversation() {
  _currentConversation = {};
  if (Animator* a = _animator.Get()) a->SetBool("Talking", false);
  if (CamTPS* camera = cam<CamTPS>()) camera->SetCutsceneCamera(nullptr);
  if (PlayerTPS* p = player<PlayerTPS>()) p->PlayerCanAct(true);
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->ActivablesButtons(true);
}

}  // namespace fs
