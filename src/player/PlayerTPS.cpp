/*
 * Spends damage on the player's shield, then extra health, then health, and runs the other side of
 * that cycle: healing, death, reset and return of control. Awake has to come first, because it
 * sets the pool limits, finds the neighbouring components and only then fills the pools. Later
 * methods test those references before using them, so a player without some part skips that step.
 * Movement and placement go through the controller, while health changes are passed on to the
 * label manager's bars.
 */
#include "player/PlayerTPS.h"

#include <algorithm>

#include "combat/BattleManager.h"
#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/MenuGame.h"
#include "elements/ElementManager.h"
#include "elements/SpellManager.h"
#include "enemies/CheckLock.h"
#include "enemies/RendererHelper.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/ui/PanGesture.h"
#include "player/ButtonManagerTPS.h"
#include "player/CamTPS.h"
#include "player/CharacterTPS.h"
#include "player/JumpManager.h"
#include "player/PlayerControllerTPS.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"
#include "progression/ExperienceManager.h"
#include "progression/TextCollectable.h"
#include "quests/MissionSO.h"
#include "quests/MissionUI.h"

namespace fs {

FS_COMPONENT(PlayerTPS) {
  type.Base<Player>()
      .Field("baseHP", &PlayerTPS::baseHP)
      .Field("baseExtraHP", &PlayerTPS::baseExtraHP)
      .Field("baseShieldHP", &PlayerTPS::baseShieldHP)
      .Field("controller", &PlayerTPS::controller)
      .Field("forwardAnchor", &PlayerTPS::forwardAnchor)
      .Field("checkLock", &PlayerTPS::checkLock)
      .Field("OnInterract", &PlayerTPS::OnInterract)
      .Operation("TakeDamage", &PlayerTPS::TakeDamage)
      .Operation("GetHeal", &PlayerTPS::GetHeal)
      .Operation("Invincibility", &PlayerTPS::Invincibility)
      .Operation("PlayerCanAct", &PlayerTPS::PlayerCanAct)
      .Operation("Interract", &PlayerTPS::Interract)
      .Operation("GetXP", &PlayerTPS::GetXP)
      .Operation("TextCollectManager", &PlayerTPS::TextCollectManager)
      .Operation("InitHPTalents", &PlayerTPS::InitHPTalents);
}

namespace {

constexpr float kShakeAmplitude = 5.f, kShakeFrequency = 5.f, kShakeSeconds = 0.1f;
const Color kDamageColor{1.f, 0.f, 0.f, 1.f};
constexpr const char* kHealthTalent = "HealthTalent";
constexpr const char* kMissionKey = "CurrentMissionName";  // stored as written (no suffix)

// Prefers the rigidbody on the controller's object and falls back to the player's own object when
// no controller is linked. The result can be null, so callers test it.
Rigidbody* MotorBody(const PlayerTPS& p) {
  const PlayerControllerTPS* c = p.controller.Get();
  return (c ? c->gameObject() : p.gameObject()).GetComponent<Rigidbody>();
}

// Follows game, HUD and panel object in turn and gives null at the first missing link, so callers
// need only one test.
MissionUI* MissionPanel() {
  Game* g = OVBehaviour::game();
  MenuGame* hud = g ? g->menuGame.Get() : nullptr;
  GameObject* panel = hud ? hud->missionUI.Get() : nullptr;
  return panel ? panel->GetComponent<MissionUI>() : nullptr;
}

}  // namespace

// ---- life cycle

void PlayerTPS::Awake() {
  Player::Awake();
  InitPan();
  // Has to run before the pools are filled below: it may raise baseExtraHP and baseShieldHP, and
  // the current values are copied from them.
  InitHPTalents();
  SetPlayer(this);
  GameObject& self = gameObject();
  // A controller or lock wired by the designer is kept; the lookup only fills an empty reference.
  if (!controller) controller = self.GetComponent<PlayerControllerTPS>();
  if (!checkLock) checkLock = self.GetComponent<CheckLock>();
  weaponManager = self.GetComponentInChildren<WeaponManager>(true);
  spellManager = self.GetComponentInChildren<SpellManager>(true);
  battleManager = self.GetComponent<BattleManager>();
  elementManager = self.GetComponent<ElementManager>();
  jumpManager = self.GetComponent<JumpManager>();
  coll = self.GetComponent<Collider>();
  character = self.GetComponentInChildren<CharacterTPS>(true);
  // The pools start full at the limits set above. With talent level 10 that means 10 extra health
  // and 3 shield.
  currentHP = baseHP;
  currentExtraHP = baseExtraHP;
  currentShieldHP = baseShieldHP;
  // Needs the controller lookup above, since MotorBody searches the controller's object first.
  if (Rigidbody* body = MotorBody(*this)) body->SetKinematic(false);
}

void PlayerTPS::Start() {
  if (MissionUI* panel = MissionPanel()) panel->StartLoad();
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->BarManager();
}

void PlayerTPS::InitPan() {
  // An existing gesture is reused, so a second one is added only when the object has none.
  PanGesture* gesture = gameObject().GetComponent<PanGesture>();
  if (!gesture) gesture = gameObject().AddComponent<PanGesture>();
  pan = gesture;
  if (!gesture) return;
  // Retargeting follows the finger from its first touch. (No touch markers are drawn by our gestures.)
  gesture->minimumDistance = 0.f;
  gesture->onStateChanged.AddListener(this, [this](PanGesture& g) {
    // Only the start of a pan passes, so one drag asks for a new target at most once, and then
    // only while playing in lock mode.
    if (g.state() != GestureState::Began) return;
    Game* gm = game();
    BattleManager* battle = battleManager.Get();
    if (gm && gm->state() == States::Playing && battle && battle->isInLockMode) battle->RaycastNewTarget();
  });
}

// ---- damage

void PlayerTPS::TakeDamage(float damage) {
  // Leaving here skips the shake, the sound and the flash as well, so a blocked hit gives no
  // feedback.
  if (invincible) return;
  // Between a portal and the destination nothing hurts: a death there would be hidden by the load.
  if (Game* g = game(); g && g->tripPending()) return;
  if (CamTPS* camera = cam<CamTPS>()) camera->CamShake(kShakeAmplitude, kShakeFrequency, kShakeSeconds);
  OVManager* ov = ovManager();
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr) {
    // Two draws in a fixed order: the clip number first, then the pitch.
    int clip = Random::Range(1, 3);
    float pitch = Random::Range(0.7f, 1.2f);
    // The integer range excludes its upper bound, so the clip is "Damaged1" or "Damaged2".
    sound->MultiSourceManager("HitSound", "Damaged" + std::to_string(clip), 1.f, pitch, false);
  }
  BlinkDamage(kDamageColor);
  // Each pool passes on only what it could not absorb. With shield 3, extra 2 and health 10, a hit
  // of 6 leaves 3 after the shield and 1 after the extra pool, so health drops to 9.
  if (currentShieldHP > 0.f) damage = TakeShieldDamage(damage);
  if (currentExtraHP > 0.f) damage = TakeExtraDamage(damage);
  currentHP -= damage;
  LabelManager* labels = LabelManager::Instance.Get();
  if (labels) labels->UpdateHP(baseHP, currentHP);
  // Exactly 0 health is already fatal; the steps below run only for a hit that ends at or under
  // it.
  if (currentHP > 0.f) return;
  if (PlayerControllerTPS* c = controller.Get()) c->canMove = false;
  if (Animator* a = animator()) a->SetBool("Dead", true);
  if (ElementManager* e = elementManager.Get()) e->ResetElement();
  if (Game* g = game()) g->Lose();  // acts only while playing, so only for the first fatal hit
}

// A negative rest is the damage the shield could not take. Shield 3 against 5 gives -2: the pool
// is stored as 0 and 2 is returned. A hit equal to the pool returns 0.
float PlayerTPS::TakeShieldDamage(float damage) {
  float rest = currentShieldHP - damage;
  currentShieldHP = std::max(rest, 0.f);
  // Set on every hit that reaches the shield, whether or not the pool runs out.
  if (CheckLock* lock = checkLock.Get()) lock->canShield = true;
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->UpdateShieldHP(baseShieldHP, currentShieldHP);
  return rest < 0.f ? -rest : 0.f;
}

// Same arithmetic as the shield: 4 extra health against 1 damage keeps 3 and returns 0, which
// leaves health untouched in TakeDamage.
float PlayerTPS::TakeExtraDamage(float damage) {
  float rest = currentExtraHP - damage;
  currentExtraHP = std::max(rest, 0.f);
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->UpdateExtraHP(baseExtraHP, currentExtraHP);
  return rest < 0.f ? -rest : 0.f;
}

// Healing beyond full health spills into the extra pool. With baseHP 10, health 8 and a heal of 5,
// the sum is 13: health becomes 10 and 3 go to extra health, capped at baseExtraHP. The shield is
// not refilled.
void PlayerTPS::GetHeal(float heal) {
  float sum = currentHP + heal;
  currentHP = std::min(baseHP, sum);
  if (baseExtraHP > 0.f && sum > baseHP) currentExtraHP = std::min(currentExtraHP + (sum - baseHP), baseExtraHP);
  if (LabelManager* labels = LabelManager::Instance.Get()) {
    labels->UpdateHP(baseHP, currentHP);
    labels->UpdateExtraHP(baseExtraHP, currentExtraHP);  // an extra pool of 0 shows an empty bar
  }
}

void PlayerTPS::Invincibility(float timer) {
  invincible = true;
  // Every grant clears the flag when it ends: of overlapping grants the earliest one wins.
  InvokeCallback(timer, [this] { invincible = false; });
}

void PlayerTPS::BlinkDamage(const Color& blinkColor) {
  for (MeshRenderer* r : RendererHelper::Get3DRenderers(gameObject())) {
    // Tweens left from an earlier hit are completed first, so quick successive hits do not run two
    // colour changes on the same material.
    RendererHelper::CompleteMaterialTweens(*r);
    RendererHelper::BlinkColor(*r, blinkColor, kBlinkSeconds, kBlinks);
  }
}

// ---- control

void PlayerTPS::PlayerCanAct(bool enable) {
  // Movement, motor physics, buttons and body constraints switch together. Clearing canMove alone
  // would leave the body free to be pushed, which is why the constraints below freeze it too.
  if (PlayerControllerTPS* c = controller.Get()) {
    c->canMove = enable;
    c->EnablePhysics(enable);
  }
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->InteractablesButtons(enable);
  if (Rigidbody* body = MotorBody(*this)) body->SetConstraints(enable ? kConstraintsNone : kFreezeAll);
}

// Changes the movement flag alone; physics, buttons and constraints stay as PlayerCanAct last set
// them.
void PlayerTPS::SetCanMove(bool canMove) {
  if (PlayerControllerTPS* c = controller.Get()) c->canMove = canMove;
}

// Reverses the "Dead" flag and the movement stop made by a fatal hit, then drops the cutscene
// camera. Health is not restored here; RefillHealth does that separately.
void PlayerTPS::RegainControl() {
  if (Animator* a = animator())
    if (a->HasParameter("Dead")) a->SetBool("Dead", false);
  PlayerCanAct(true);
  if (CamTPS* camera = cam<CamTPS>()) camera->SetCutsceneCamera(nullptr);
}

void PlayerTPS::PlaceAt(const Vector3& position, const Quaternion& rotation) {
  if (PlayerControllerTPS* c = controller.Get()) {
    c->_yVelocity = 0;  // arriving from a fall (the water recovery) starts at rest
    c->SetPosition(position);
    // The controller also re-aims the orbit camera behind the player, which the plain transform
    // fallback below does not do.
    c->SetRotation(rotation);
  } else {
    transform().SetPositionAndRotation(position, rotation);
  }
}

void PlayerTPS::ResetForMap() {
  if (Animator* a = animator()) a->Rebind();
  if (PlayerControllerTPS* c = controller.Get()) {
    c->_yVelocity = 0;
    // Movement stays off after the reset until PlayerCanAct, SetCanMove or RegainControl turns it
    // on again.
    c->canMove = false;
  }
  if (ElementManager* e = elementManager.Get()) e->ResetElement();
  if (WeaponManager* w = weaponManager.Get())
    if (DataManager* data = dataManager()) w->SwitchWeapon(data->GetEquipedWeapon());
}

// Refills health only; the extra and shield pools keep their current values.
void PlayerTPS::RefillHealth() {
  currentHP = baseHP;
  if (LabelManager* labels = LabelManager::Instance.Get()) labels->UpdateHP(baseHP, baseHP);
}

void PlayerTPS::KillLockedEnemies() {
  if (CheckLock* lock = checkLock.Get()) lock->KillAllEnemies();
}

void PlayerTPS::Interract() {
  PlayerControllerTPS* c = controller.Get();
  CharacterMotor* m = c ? c->motor() : nullptr;
  // A press in the air, or without a motor, is dropped and not remembered for the landing.
  if (m && m->isStableOnGround()) OnInterract.Invoke();
}

// ---- talents, progress, texts, mission

void PlayerTPS::InitHPTalents() {
  DataManager* data = dataManager();
  if (!data) return;
  int level = data->GetInt(kHealthTalent, 0);
  // Levels 1 to 4 give that many extra points and 5 to 9 give one more than the level, so 4 gives
  // 4, 5 gives 6 and 9 gives 10. Level 10 stays at 10 and adds 3 shield. Other levels leave the
  // current limits alone. Only limits change here, so a call after Awake does not fill the pools.
  if (level >= 1 && level <= 4) {
    baseExtraHP = float(level);
  } else if (level >= 5 && level <= 9) {
    baseExtraHP = float(level + 1);
  } else if (level == 10) {
    baseExtraHP = 10.f;
    baseShieldHP = 3.f;
  }
}

void PlayerTPS::GetXP(float addXP) {
  LabelManager* labels = LabelManager::Instance.Get();
  // The experience manager is reached through the labels; without either one the experience is not
  // added.
  if (ExperienceManager* xp = labels ? labels->experienceManager.Get() : nullptr) xp->RefreshExperience(addXP);
}

void PlayerTPS::TextCollectManager(const std::string& collectText) {
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  if (!vfx) return;
  // Texts destroyed from outside leave empty references behind; they take no place in the stack.
  std::erase_if(textCollectList, [](const Ref<TextCollectable>& t) { return !t; });
  GameObject* spawned =
      vfx->GetNPlayVfxCustomParent("TextCollect", transform().position(), Math::Identity(), &transform(), 1.f);
  if (!spawned) return;  // the service logged the missing effect
  TextCollectable* text = spawned->GetComponent<TextCollectable>();
  if (!text) text = spawned->AddComponent<TextCollectable>();
  if (!text) return;
  // The list does not hold the new text yet, so the first sits at height 5 and, with two already
  // listed, the third sits at 3.
  spawned->transform().SetLocalPosition({3.f, kTextStackTop - float(textCollectList.size()), 0.f});
  text->textToShow = collectText;
  textCollectList.emplace_back(text);
}

// Empty references are swept out in the same pass; a text that is not listed changes nothing else.
void PlayerTPS::RemoveCollectText(TextCollectable* text) {
  std::erase_if(textCollectList, [text](const Ref<TextCollectable>& t) { return !t || t.Get() == text; });
}

void PlayerTPS::SetMission(MissionSO* mission) {
  // The mission is recorded and its name stored before the panel is looked up, so both happen even
  // without a HUD. A null mission is accepted.
  currentMission = mission;
  if (DataManager* data = dataManager())
    data->store().SetString(kMissionKey, mission ? mission->name() : std::string());
  MissionUI* panel = MissionPanel();
  if (!panel) return;
  panel->RefreshMission();
  panel->Follow(mission);
}

// ---- parts

Animator* PlayerTPS::animator() const {
  // The animator linked on the character wins; the search through the children is only the
  // fallback.
  if (CharacterTPS* c = character.Get())
    if (c->animator) return c->animator.Get();
  return gameObject().GetComponentInChildren<Animator>(true);
}

}  // namespace fs
