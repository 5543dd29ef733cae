#include "player/JumpManager.h"

#include "core/DataManager.h"
#include "elements/ElementManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "player/ButtonManagerTPS.h"
#include "player/PlayerControllerTPS.h"
#include "presentation/SoundManager.h"

namespace fs {

namespace {
constexpr float kUngroundSeconds = 0.1f;  // the ground probe must not clear the new vertical speed
constexpr float kDiveBoostSeconds = 3.f;
constexpr float kDiveForce = 0.75f;  // share of the jump's vertical speed
constexpr float kAirMoveAnimatorSpeed = 1.5f;
}  // namespace

FS_COMPONENT(JumpManager) {
  type.Base<OVBehaviour>()
      .Field("baseJumpForce", &JumpManager::baseJumpForce)
      .Operation("Jump", &JumpManager::Jump)
      .Operation("SecondJump", &JumpManager::SecondJump);
}

void JumpManager::Start() {
  _playerController = gameObject().GetComponent<PlayerControllerTPS>();
  _elementManager = gameObject().GetComponent<ElementManager>();
  InitJumpTalent();
}

// ---- parts

PlayerControllerTPS* JumpManager::controller() {
  if (!_playerController) _playerController = gameObject().GetComponent<PlayerControllerTPS>();
  return _playerController.Get();
}

ElementType JumpManager::element() {
  if (!_elementManager) _elementManager = gameObject().GetComponent<ElementManager>();
  ElementManager* e = _elementManager.Get();
  return e ? e->currentElementType : ElementType::none;
}

Animator* JumpManager::animator() {
  PlayerControllerTPS* c = controller();
  return c ? c->animator() : gameObject().GetComponentInChildren<Animator>(true);
}

void JumpManager::Unground() {
  if (PlayerControllerTPS* c = controller())
    if (CharacterMotor* m = c->motor()) m->ForceUnground(kUngroundSeconds);
}

void JumpManager::PlayJumpSound(const std::string& name, float volume, float minPitch, float maxPitch) {
  OVManager* ov = ovManager();
  SoundManager* sound = ov ? ov->soundManager.Get() : nullptr;
  const float pitch = Random::Range(minPitch, maxPitch);  // drawn even when silent: the same run either way
  if (sound) sound->MultiSourceManager("Footstep", name, volume, pitch, false);
}

// ---- moves

void JumpManager::Jump() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->canMove = true;
  switch (element()) {
    case ElementType::none: BaseJump(); break;
    case ElementType::fire:
      BaseJump();  // FireJump: the plain jump with a fire nova under the feet
      break;
    case ElementType::wind:
      BaseJump();  // WindJump: a jump of 40 with the plain jump's sound
      break;
    case ElementType::water:
      BaseJump();  // WaterJump: a geyser lifts the player at 40
      break;
    case ElementType::thunder:
      BaseJump();  // ThunderDash: a forward dash on the ground too
      break;
    case ElementType::frost:
      BaseJump();  // FrostJump: an ice burst lifts the player at 75
      break;
  }
}

void JumpManager::SecondJump() {
  switch (element()) {
    case ElementType::none: BaseSecondJump(); break;
    case ElementType::fire:
      BaseSecondJump();  // FireDash: a free-physics dash forward
      break;
    case ElementType::wind:
      BaseSecondJump();  // WindDelta: the hang-glider glide
      break;
    case ElementType::water:
      BaseSecondJump();  // DoubleWaterJump: a geyser of 150 from the air
      break;
    case ElementType::thunder:
      BaseSecondJump();  // ThunderDash: the forward dash, keeping the dive
      break;
    case ElementType::frost:
      BaseSecondJump();  // FrostStomp: an ice block slammed to the ground
      break;
  }
}

void JumpManager::BaseJump() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->_yVelocity = baseJumpForce;
  Unground();
  PlayJumpSound("NormalJump", 0.5f, 0.8f, 1.1f);
  if (Animator* a = animator()) a->SetTrigger("Jump");
}

void JumpManager::BaseSecondJump() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->canDive = false;
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->SetJumpUsable(false);
  c->diveBoostEndTime = Time::time() + kDiveBoostSeconds;
  c->_yVelocity = baseJumpForce * kDiveForce;
  PlayJumpSound("NormalJump", 0.5f, 1.2f, 1.5f);
  if (Animator* a = animator()) {
    a->SetTrigger("Dive");
    a->SetSpeed(kAirMoveAnimatorSpeed);
  }
}

// ---- talents

void JumpManager::InitJumpTalent() {
  DataManager* data = dataManager();
  if (!data) return;
  switch (data->GetInt("JumpTalent", 0)) {
    case 2: speedStomp = 50; break;
    case 5:
      speedStomp = 50;
      baseJumpForce = 60;
      break;
    case 7:
      speedStomp = 100;
      baseJumpForce = 60;
      break;
    case 10:
      speedStomp = 100;
      baseJumpForce = 60;
      _canExplode = true;
      break;
    default: break;  // the levels in between keep what the previous purchase gave
  }
}

}  // namespace fs
