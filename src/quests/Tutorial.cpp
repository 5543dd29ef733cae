/*
 * Runs the tutorial steps and the mask that points at a button. A TutoElements step listens to the
 * game's state changes and, when play begins, compares its tutoID with the map's mapID to show
 * itself, wait or retire. A TutoTrigger finds its step by name through the game menu and starts
 * it, holding the player if asked. Both ways end in ShowStep, which switches the step's objects
 * and may place the shared mask.
 */
#include "quests/Tutorial.h"

#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/MenuGame.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Button.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(MaskController) { type.Base<OVBehaviour>().Field("mask", &MaskController::mask); }
FS_COMPONENT(TutoElements) {
  type.Base<TutoStep>()
      .Field("tutoID", &TutoElements::tutoID)
      .Field("hasTrigger", &TutoElements::hasTrigger)
      .Field("hasTimer", &TutoElements::hasTimer)
      .Field("timer", &TutoElements::timer)
      .Field("objectsToHide", &TutoElements::objectsToHide)
      .Field("objectsToShow", &TutoElements::objectsToShow)
      .Field("animatorsToEnable", &TutoElements::animatorsToEnable)
      .Field("hasTargetTransform", &TutoElements::hasTargetTransform)
      .Field("targetTransform", &TutoElements::targetTransform);
}
FS_COMPONENT(TutoTrigger) {
  type.Base<OVBehaviour>()
      .Field("tutoTrigger", &TutoTrigger::tutoTrigger)
      .Field("stopPlayer", &TutoTrigger::stopPlayer)
      .Field("playOnlyOnce", &TutoTrigger::playOnlyOnce)
      .Field("actAsCollider", &TutoTrigger::actAsCollider)
      .Field("blockingCollider", &TutoTrigger::blockingCollider);
}

namespace {

void SetAll(const std::vector<Ref<GameObject>>& objects, bool on) {
  for (const Ref<GameObject>& o : objects)
    if (GameObject* g = o.Get()) g->SetActive(on);
}

void EnableAll(const std::vector<Ref<Animator>>& animators, bool on) {
  for (const Ref<Animator>& a : animators)
    if (Animator* animator = a.Get()) animator->SetEnabled(on);
}

void ClearMask() {
  if (MaskController* m = MaskController::Instance.Get()) m->Clear();
}

}  // namespace

// ---- mask

void MaskController::Awake() {
  OVBehaviour::Awake();
  InitSingleton(Instance);
  if (GameObject* m = mask.Get()) m->SetActive(false);
}

void MaskController::OnDestroyNotQuitting() {
  // Only the registered instance clears the reference, so destroying a duplicate does not
  // unregister the live one.
  if (Instance.Get() == this) Instance = {};
}

void MaskController::GoToPos(const Vector3& position) {
  GameObject* m = mask.Get();
  if (!m) return;
  // The mask may still be pulsing on another button. A killed pulse can stop anywhere between 1
  // and 1.1, so the scale is set back to 1 before the new endless pulse starts.
  Tweens::Kill(&m->transform());
  m->SetActive(true);
  m->transform().SetPosition(position);
  m->transform().SetLocalScale(Vector3{1.f});
  Tweens::Scale(m->transform(), Vector3{1.1f}, 0.5f).SetLoops(-1, LoopType::Yoyo).SetUnscaled();
}

void MaskController::Clear() {
  GameObject* m = mask.Get();
  if (!m) return;
  Tweens::Kill(&m->transform());
  m->SetActive(false);
}

bool MaskController::shown() const {
  const GameObject* m = mask.Get();
  return m && m->activeSelf();
}

// ---- step

void TutoElements::Awake() {
  TutoStep::Awake();
  DataManager* data = dataManager();
  // The stored flag alone is not enough: with "TUTO3" set, step 3 stays at level 15 and is
  // destroyed at level 16.
  if (data && data->GetBool(Key(tutoID)) && data->GetLevel() >= kRetireLevel) world().Destroy(&gameObject());
}

void TutoElements::Start() {
  Game* g = game();
  if (!g) return;
  // The mask is cleared on every state change, even when play begins; a step that belongs to the
  // map puts it back through ShowStep.
  _stateListener = g->onStateChange.AddListener(this, [this](States s) {
    ClearMask();
    if (s == States::Playing) InitTuto();
  });
  _listening = true;
}

void TutoElements::OnDestroyNotQuitting() {
  // Makes a second call harmless: InitTuto calls this itself when it retires the step, and the
  // destruction that follows may call it again.
  if (!_listening) return;
  if (Game* g = game()) g->onStateChange.RemoveListener(_stateListener);
  _listening = false;
}

void TutoElements::InitTuto() {
  Game* g = game();
  const Map* m = g ? g->map.Get() : nullptr;
  const int mapID = m ? m->mapID : -1;
  // Only a step that was started can retire. Step 2, started on map 2, stays while play begins
  // there again and retires when play begins on map 3; if it never started, it keeps waiting.
  if (activated && tutoID != mapID) {
    if (DataManager* data = dataManager()) data->SetBool(Key(tutoID), true);
    Undo();
    OnDestroyNotQuitting();
    world().Destroy(&gameObject());
    return;
  }
  if (tutoID == mapID && !hasTrigger) {
    activated = true;
    InvokeCallback(kShowDelay, [this] { ShowStep(); });
    // The timer starts together with the show delay, so a timer of 3 hides the objects about 2.95
    // seconds after they appear. The hidden objects and the animators stay changed until Undo.
    if (hasTimer) InvokeCallback(timer, [this] { SetAll(objectsToShow, false); });
  }
}

void TutoElements::SetTutoByTrigger() {
  // Marks the step as started, without which InitTuto would not retire it on a later map.
  activated = true;
  InvokeCallback(kShowDelay, [this] { ShowStep(); });
}

void TutoElements::ModifiyElementsForTuto() {
  SetAll(objectsToHide, false);
  SetAll(objectsToShow, true);
  EnableAll(animatorsToEnable, true);
}

// Sets fixed states rather than remembered ones: everything in objectsToHide ends up on, even what
// was off before the step.
void TutoElements::Undo() {
  SetAll(objectsToHide, true);
  SetAll(objectsToShow, false);
  EnableAll(animatorsToEnable, false);
}

void TutoElements::ShowStep() {
  ModifiyElementsForTuto();
  if (!hasTargetTransform) return;
  Button* target = targetTransform.Get();
  if (!target) return;
  if (MaskController* mask = MaskController::Instance.Get()) mask->GoToPos(target->transform().position());
  // ShowStep can run several times for one step; the flag keeps the button to a single mask
  // listener.
  if (!_maskClickBound) {
    target->onClick.AddListener(this, [] { ClearMask(); });
    _maskClickBound = true;
  }
}

// ---- trigger

void TutoTrigger::OnTriggerEnter(Collider& other) {
  if (_isTriggred || !other.CompareTag("Player")) return;
  Game* g = game();
  MenuGame* hud = g ? g->menuGame.Get() : nullptr;
  // Null when the menu has no such step or it is of another type. Returning here leaves
  // _isTriggred unset, so a later entry can try again.
  auto* step = dynamic_cast<TutoElements*>(hud ? hud->GetTuto(tutoTrigger) : nullptr);
  if (!step) return;
  if (stopPlayer) {
    PlayerTPS* p = player<PlayerTPS>();
    PlayerControllerTPS* c = p ? p->controller.Get() : nullptr;
    Button* press = step->targetTransform.Get();
    // The player is stopped only when there is a button to press, because that press is what sets
    // canMove again.
    if (c && press) {
      // The taught press gives the player back the way.
      c->canMove = false;
      // The press may come after the controller is gone, so the listener keeps a handle and
      // resolves it then.
      Handle ch = c->handle();
      press->onClick.AddListener(this, [ch] {
        if (auto* controller = static_cast<PlayerControllerTPS*>(Object::Resolve(ch))) controller->canMove = true;
      });
    } else if (c) {
      Log::Warning(gameObject().name() + ": a tutorial trigger stops the player only until a taught press; step '" +
                   tutoTrigger + "' has no button");
    }
  }
  if (playOnlyOnce) _isTriggred = true;
  step->SetTutoByTrigger();
  if (actAsCollider)
    InvokeCallback(1.f, [this] {
      if (GameObject* b = blockingCollider.Get()) b->SetActive(false);
    });
}

}  // namespace fs
