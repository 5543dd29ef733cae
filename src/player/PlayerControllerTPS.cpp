/*
 * Turns stick input into the character's walking, facing and falling. Update reads the stick into
 * moveInput, runs the sprint timer and feeds the walking blend. The class hands itself to the
 * motor as its controller, and there UpdateRotation picks the facing, UpdateVelocity builds the
 * speed and AfterCharacterUpdate handles the landing. These share _currentVelocity, which
 * UpdateVelocity stores and both the facing and the blend read. Stored talents overwrite the speed
 * and jump fields once the progress store can be read.
 */
#include "player/PlayerControllerTPS.h"

#include <algorithm>

#include "combat/BattleManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/CharacterMotorSystem.h"
#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Joystick.h"
#include "player/ButtonManagerTPS.h"
#include "player/CamTPS.h"
#include "player/EdgeHanger.h"
#include "player/JoystickManagerTPS.h"
#include "player/JumpManager.h"
#include "player/PlayerCameraController.h"

namespace fs {

namespace {
constexpr float kDiveBoost = 1.5f;        // speed factor while the dive boost runs
constexpr float kTurnRate = 720.f;        // degrees per second towards the walking direction
constexpr float kBlendRate = 4.f;         // walking blend: share of the way per second
constexpr float kSprintBaseSpeed = 25.f;  // walking speed of the sprint talents
constexpr float kTalentJumpForce = 50.f;
}  // namespace

FS_COMPONENT(PlayerControllerTPS) {
  type.Base<OVBehaviour>()
      .Field("baseMoveSpeed", &PlayerControllerTPS::baseMoveSpeed)
      .Field("jumpForce", &PlayerControllerTPS::jumpForce)
      .Field("gravity", &PlayerControllerTPS::gravity)
      .Field("sprintSpeed", &PlayerControllerTPS::sprintSpeed)
      .Field("triggerSprint", &PlayerControllerTPS::triggerSprint)
      .Operation("OnJumpInput", &PlayerControllerTPS::OnJumpInput)
      .Operation("StopSprint", &PlayerControllerTPS::StopSprint);
}

// ---- life cycle

void PlayerControllerTPS::Awake() {
  OVBehaviour::Awake();
  _motor = gameObject().GetComponent<CharacterMotor>();
  if (!_motor) _motor = gameObject().AddComponent<CharacterMotor>();
  if (_motor) _motor->SetController(this);
  _jumpManager = gameObject().GetComponent<JumpManager>();
  _battleManager = gameObject().GetComponent<BattleManager>();
  canMove = true;
  InitSpeedTalent();
  InitJumpTalent();
  // Without a progress store both calls above read level 0 and change nothing, so the flag stays
  // false and Start tries again.
  _talentsApplied = dataManager() != nullptr;
}

void PlayerControllerTPS::Start() {
  // The scene's components wake in no fixed order: a progress store that woke after this
  // component is read now, so a stored talent is never missed.
  if (!_talentsApplied && dataManager()) {
    InitSpeedTalent();
    InitJumpTalent();
    _talentsApplied = true;
  }
}

void PlayerControllerTPS::Update() {
  Game* g = game();
  const States state = g ? g->state() : States::None;
  // Outside play and the win state, or with cantStick set, the stick counts as centred; the sprint
  // timer is then left as it stands.
  if ((state != States::Playing && state != States::Win) || cantStick) {
    moveInput = {0.f, 0.f};
  } else {
    JoystickManagerTPS* joysticks = JoystickManagerTPS::Instance.Get();
    Joystick* stick = joysticks ? joysticks->moveJoystick.Get() : nullptr;
    moveInput = stick ? stick->direction() : Vector2{0.f, 0.f};
    if (canSprint) {
      if (glm::dot(moveInput, moveInput) < 1e-10f) {
        timerSprint = 0;
      } else {
        timerSprint += Time::deltaTime();
        // The bonus starts only after an unbroken push longer than triggerSprint. Releasing the
        // stick zeroes the timer, so the next push starts at 25 again.
        baseMoveSpeed = timerSprint > triggerSprint ? sprintSpeed + kSprintBaseSpeed : kSprintBaseSpeed;
      }
    }
  }

  // Walking blend, measured against the visual model (the first child).
  const float length = Math::Magnitude(_currentVelocity);
  const Vector3 dir = length > 1e-5f ? _currentVelocity / length : Vector3{0.f};
  const float m = Math::Magnitude(moveInput);
  const Transform* body = transform().childCount() > 0 ? transform().children()[0] : &transform();
  // Sideways share in x, forward share in y, both scaled by the stick: a half push while moving
  // straight along the model's forward gives (0, 0.5). With the stick released the target is zero,
  // even if a dash or a fall still moves the body.
  const Vector2 target{Math::Clamp(m * Math::Dot(dir, body->right()), -1.f, 1.f),
                       Math::Clamp(m * Math::Dot(dir, body->forward()), -1.f, 1.f)};
  // The clamp keeps a frame longer than a quarter second from overshooting the target.
  const float t = Math::Clamp(kBlendRate * Time::deltaTime(), 0.f, 1.f);
  moveAnimatorParam += (target - moveAnimatorParam) * t;
  if (Animator* a = animator()) {
    // Parameter ids belong to one animator controller, so they are looked up again whenever it
    // changes.
    if (_paramsFor != a->controller.handle()) {
      _paramsFor = a->controller.handle();
      _speedX = a->ParameterId("SpeedX");
      _speedY = a->ParameterId("SpeedY");
    }
    a->SetFloat(_speedX, moveAnimatorParam.x);
    a->SetFloat(_speedY, moveAnimatorParam.y);
  }

  // Letting the stick fall below a tenth of its travel ends the dive boost early; -1 lies before
  // any game time.
  if (Time::time() < diveBoostEndTime && glm::dot(moveInput, moveInput) < 0.01f) diveBoostEndTime = -1;
}

// ---- parts

CharacterMotor* PlayerControllerTPS::motor() const { return _motor.Get(); }

Animator* PlayerControllerTPS::animator() {
  if (!_animator) _animator = gameObject().GetComponentInChildren<Animator>(true);
  return _animator.Get();
}

BattleManager* PlayerControllerTPS::battleManager() {
  if (!_battleManager) _battleManager = gameObject().GetComponent<BattleManager>();
  return _battleManager.Get();
}

// Flattened to the ground plane, so the camera's pitch neither slows the walk nor tilts it.
Vector3 PlayerControllerTPS::CameraForward() const {
  Cam* c = cam();
  Camera* camera = c ? c->ovCamera.Get() : nullptr;
  Vector3 f = camera ? camera->transform().forward() : Vec3::forward;
  f.y = 0.f;
  // A camera looking straight down has no heading: the world's forward stands in for it.
  return Math::SqrMagnitude(f) > 1e-8f ? Math::Normalized(f) : Vec3::forward;
}

// ---- placement

void PlayerControllerTPS::SetPosition(const Vector3& position) {
  EdgeHanger::ReleaseAny();  // a placement ends any hang and any ride
  if (JumpManager* jumps = _jumpManager.Get()) jumps->EndTornadoRide();
  if (CharacterMotor* m = _motor.Get())
    m->SetPosition(position);
  else
    transform().SetPosition(position);
}

void PlayerControllerTPS::SetRotation(const Quaternion& rotation) {
  if (CharacterMotor* m = _motor.Get())
    m->SetRotation(rotation);
  else
    transform().SetRotation(rotation);
  // Kept in step with the motor, as in LookAt; unlike there, the camera is swung behind the new
  // facing too.
  _currentRotation = rotation;
  if (CamTPS* c = cam<CamTPS>())
    if (PlayerCameraController* orbit = c->playerCameraScript.Get())
      orbit->SetForward(Math::Rotate(rotation, Vec3::forward));
}

void PlayerControllerTPS::LookAt(const Vector3& target, float /*speed*/) {
  Vector3 to = target - transform().position();
  to.y = 0.f;
  if (Math::SqrMagnitude(to) < 1e-8f) return;  // standing on the target: any facing would do
  const Quaternion q = Math::LookRotation(to);
  if (CharacterMotor* m = _motor.Get())
    m->SetRotation(q);
  else
    transform().SetRotation(q);
  _currentRotation = q;
}

// The motor takes over the transform's position before it is registered, so a body moved while
// physics was off resumes where it now stands.
void PlayerControllerTPS::EnablePhysics(bool enable) {
  CharacterMotor* m = _motor.Get();
  if (!m) return;
  m->SetEnabled(enable);
  transform().SetLocalScale(Vec3::one);
  m->SetPosition(transform().position());
  auto& motors = world().GetModule<CharacterMotorSystem>();
  if (enable)
    motors.Register(*m);
  else
    motors.Unregister(*m);
}

// ---- input

void PlayerControllerTPS::OnJumpInput() {
  // Hanging from a ledge, the press climbs (the hang keeps the jump button usable).
  if (EdgeHanger* hang = EdgeHanger::Current()) {
    // Tested before canMove, so a climb works even while movement is locked.
    hang->Climb();
    return;
  }
  if (!canMove) return;
  JumpManager* jumps = _jumpManager.Get();
  CharacterMotor* m = _motor.Get();
  if (!jumps || !m) return;
  // In the air the press counts only while canDive holds; AfterCharacterUpdate gives it back on
  // landing.
  if (m->isStableOnGround())
    jumps->Jump();
  else if (canDive)
    jumps->SecondJump();
}

void PlayerControllerTPS::StopSprint() {
  // Without the sprint talent the walking speed must stay untouched, or levels 1 to 3 would jump
  // to 25.
  if (!canSprint) return;
  timerSprint = 0;
  baseMoveSpeed = kSprintBaseSpeed;
}

// ---- talents

void PlayerControllerTPS::InitSpeedTalent() {
  DataManager* data = dataManager();
  const int level = data ? data->GetInt("SpeedTalent", 0) : 0;
  // Levels 1 to 3 walk at 21 to 23. Level 0 and values outside the table keep the designer's
  // speed.
  if (level >= 1 && level <= 3) {
    baseMoveSpeed = static_cast<float>(level + 20);
  } else if (level == 4) {
    baseMoveSpeed = kSprintBaseSpeed;
  } else if (level >= 5 && level <= 9) {
    baseMoveSpeed = kSprintBaseSpeed;
    canSprint = true;
    // A bonus on top of 25, not a full speed: level 7 walks at 25 and sprints at 32.
    sprintSpeed = static_cast<float>(level);
    triggerSprint = 5;
  } else if (level == 10) {
    baseMoveSpeed = kSprintBaseSpeed;
    canSprint = true;
    sprintSpeed = 10;
    triggerSprint = 3;
  }
}

void PlayerControllerTPS::InitJumpTalent() {
  DataManager* data = dataManager();
  if (data && data->GetInt("JumpTalent", 0) > 4) jumpForce = kTalentJumpForce;
}

// ---- motor controller

void PlayerControllerTPS::UpdateRotation(Quaternion& rotation, float deltaTime) {
  BattleManager* battle = battleManager();
  Transform* locked = battle ? battle->lockedTarget.Get() : nullptr;
  if (locked) {
    Vector3 to = locked->position() - transform().position();
    to.y = 0.f;
    // The lock turns the body at once, without the turn rate. A target straight above or below
    // gives no heading, so the old facing stays.
    if (Math::SqrMagnitude(to) > 1e-8f) rotation = Math::LookRotation(to);
    if (Animator* a = animator()) a->SetInt("StrafeDirection", StrafeDirection(moveInput));
    _faced = true;
  } else {
    if (_faced) {
      // The lock ended: no strafing is left behind in the animator.
      if (Animator* a = animator()) a->SetInt("StrafeDirection", 0);
      _faced = false;
    }
    Vector3 flat{_currentVelocity.x, 0.f, _currentVelocity.z};
    if (Math::SqrMagnitude(flat) > 0.01f) {
      const Quaternion wanted = Math::LookRotation(Math::Normalized(flat));
      // The step is a share of the remaining angle: with 90 degrees to go and a step of 0.02 s,
      // 0.02 * 720 / 90 = 0.16, a turn of 14.4 degrees. Tiny angles are taken whole, which avoids
      // dividing by almost zero.
      const float angle = Math::Angle(rotation, wanted);
      if (angle < 1e-3f)
        rotation = wanted;
      else
        rotation = Math::Slerp(rotation, wanted, std::min(1.f, deltaTime * kTurnRate / angle));
    }
  }
  _currentRotation = rotation;
}

void PlayerControllerTPS::UpdateVelocity(Vector3& velocity, float deltaTime) {
  CharacterMotor* m = _motor.Get();
  // Standing wipes the vertical speed, so a jump must also unground the motor or its impulse is
  // lost here.
  if (m && m->isStableOnGround())
    _yVelocity = 0;
  else
    _yVelocity -= gravity * deltaTime;
  const Vector3 heading = Math::Rotate(Math::LookRotation(CameraForward()), Vector3{moveInput.x, 0.f, moveInput.y});
  Vector3 horizontal{0.f};
  // The stick's length is kept, so a half push at speed 20 under the dive boost gives 0.5 * 20 *
  // 1.5 = 15. A false canMove stops only this part; gravity and _internalVelocity still act.
  if (canMove) horizontal = heading * baseMoveSpeed * (Time::time() < diveBoostEndTime ? kDiveBoost : 1.f);
  velocity = horizontal + Vector3{0.f, _yVelocity, 0.f} + _internalVelocity;
  _currentVelocity = velocity;
}

void PlayerControllerTPS::AfterCharacterUpdate(float) {
  CharacterMotor* m = _motor.Get();
  const bool grounded = m && m->isStableOnGround();
  Animator* a = animator();
  if (a) a->SetBool("Grounded", grounded);
  // True only on the first grounded step after canDive was cleared, so the button and animator
  // speed are restored once per landing.
  if (!canDive && grounded) {
    canDive = true;
    if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->SetJumpUsable(true);
    if (a) a->SetSpeed(1.f);
  }
}

int PlayerControllerTPS::StrafeDirection(const Vector2& input) {
  // A stick at (0.5, 0) gives 2 and one at (-0.5, 0) gives 4; centred, or pulled back to -0.7 or
  // beyond, it gives 0.
  if (input.x > 0.f && input.y > -0.7f && input.y <= 0.4f) return 2;
  if (input.x < 0.f && input.y > -0.7f && input.y < 0.7f) return 4;
  return 0;
}

}  // namespace fs
