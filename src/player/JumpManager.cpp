/*
 * Picks the move for the current element, on the ground in Jump and in the air in SecondJump, and
 * runs the stomp, the glide and the wind currents. Most moves do not shift the body themselves:
 * they write a vertical speed or an internal velocity on PlayerControllerTPS, usually unground the
 * motor, and are ended by delayed callbacks or by FixedUpdate. The forward current differs, as it
 * tweens the transform while the player cannot act. Flags such as _stomp, _windJump, _tornado and
 * _tornadoRide tell FixedUpdate and later calls which move is running.
 */
#include "player/JumpManager.h"

#include <algorithm>

#include "combat/Weapon.h"
#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/ResourcesManager.h"
#include "elements/ElementManager.h"
#include "platform/animation/Animator.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/VirtualCamera.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/TweenTypes.h"
#include "platform/tween/Tweens.h"
#include "player/ButtonManagerTPS.h"
#include "player/CamTPS.h"
#include "player/CharacterTPS.h"
#include "player/PlayerControllerTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"

namespace fs {

namespace {
constexpr float kUngroundSeconds = 0.1f;  // the ground probe must not clear the new vertical speed
constexpr float kDiveBoostSeconds = 3.f;
constexpr float kDiveForce = 0.75f;  // share of the jump's vertical speed
constexpr float kAirMoveAnimatorSpeed = 1.5f;
constexpr float kElementJumpForce = 40.f;  // wind and water ground jumps
constexpr float kFrostJumpForce = 75.f;
constexpr float kGlideOpenSpeed = 50.f;
constexpr float kDoubleWaterJumpForce = 150.f;
constexpr float kFireDashSpeed = 75.f;
constexpr float kThunderDashSpeed = 150.f;
constexpr float kDashSeconds = 0.5f;
constexpr float kDashFov = 95.f;
constexpr float kFrostStompRise = 45.f;
constexpr int kPlayerLayer = 9, kEnemyLayer = 8;
const Vector3 kDeltaPlanePos{0.f, 3.3f, -3.35f};
const Vector3 kDeltaPlaneEuler{0.f, 180.f, 0.f};
const Vector3 kEffectUp{-90.f, 0.f, 0.f};
}  // namespace

FS_COMPONENT(JumpManager) {
  type.Base<OVBehaviour>()
      .Field("baseJumpForce", &JumpManager::baseJumpForce)
      .Field("spikeAttack", &JumpManager::spikeAttack)
      .Field("deltaPlane", &JumpManager::deltaPlane)
      .Operation("Jump", &JumpManager::Jump)
      .Operation("SecondJump", &JumpManager::SecondJump)
      .Operation("Stomp", &JumpManager::Stomp)
      .Operation("KillWindJump", &JumpManager::KillWindJump)
      .Operation("InitJumpTalent", &JumpManager::InitJumpTalent);
}

void JumpManager::Start() {
  _playerController = gameObject().GetComponent<PlayerControllerTPS>();
  _elementManager = gameObject().GetComponent<ElementManager>();
  InitJumpTalent();
}

// ---- parts

PlayerControllerTPS* JumpManager::controller() {
  // Looked up again while empty, so a call that comes before Start still finds the component.
  if (!_playerController) _playerController = gameObject().GetComponent<PlayerControllerTPS>();
  return _playerController.Get();
}

ElementManager* JumpManager::elements() {
  if (!_elementManager) _elementManager = gameObject().GetComponent<ElementManager>();
  return _elementManager.Get();
}

ElementType JumpManager::element() {
  ElementManager* e = elements();
  // Without an element manager the plain jumps are used.
  return e ? e->currentElementType : ElementType::none;
}

Animator* JumpManager::animator() {
  PlayerControllerTPS* c = controller();
  return c ? c->animator() : gameObject().GetComponentInChildren<Animator>(true);
}

void JumpManager::Trigger(const char* name) {
  if (Animator* a = animator()) a->SetTrigger(name);
}

void JumpManager::Unground() {
  // Needed with an upward speed set from the ground: for this short time the motor does not count
  // as grounded, so the speed is not cleared at once.
  if (PlayerControllerTPS* c = controller())
    if (CharacterMotor* m = c->motor()) m->ForceUnground(kUngroundSeconds);
}

void JumpManager::SetVerticalSpeed(float v) {
  if (PlayerControllerTPS* c = controller()) c->_yVelocity = v;
}

void JumpManager::SetJumpUsable(bool usable) {
  if (ButtonManagerTPS* buttons = ButtonManagerTPS::Instance.Get()) buttons->SetJumpUsable(usable);
}

void JumpManager::PlayJumpSound(const std::string& name, float volume, float minPitch, float maxPitch) {
  OVManager* ov = ovManager();
  SoundManager* sound = ov ? ov->soundManager.Get() : nullptr;
  // Drawn even when silent (or a fixed pitch): the same run either way.
  const float pitch = minPitch == maxPitch ? minPitch : Random::Range(minPitch, maxPitch);
  if (sound) sound->MultiSourceManager("Footstep", name, volume, pitch, false);
}

GameObject* JumpManager::Effect(const std::string& name, const Vector3& at, const Vector3& euler, float scale,
                                Transform* parent) {
  Game* g = game();
  VfxManager* vfx = g ? g->vfxManager.Get() : nullptr;
  // Null means there is no game or effects manager, so callers test the result before they
  // schedule its removal.
  if (!vfx) return nullptr;
  return vfx->GetNPlayVfxCustomParent(name, at, Math::Euler(euler), parent, scale);
}

void JumpManager::SpendElement() {
  if (ElementManager* e = elements()) e->ResetElement();
  PlayerTPS* p = gameObject().GetComponent<PlayerTPS>();
  // The children are searched only when there is no PlayerTPS on the object. A player whose
  // weaponManager is unset gets no repositioning.
  if (WeaponManager* w = p ? p->weaponManager.Get() : gameObject().GetComponentInChildren<WeaponManager>(true))
    w->ReplacePosWeapons();
}

void JumpManager::SpikeOn(bool on) {
  if (Weapon* spike = spikeAttack.Get()) spike->SetDamageWindow(on, false);
}

// ---- life cycle

void JumpManager::FixedUpdate() {
  PlayerControllerTPS* c = controller();
  CharacterMotor* m = c ? c->motor() : nullptr;
  // Without a motor this is false, so neither the stomp landing nor the end of a glide can fire.
  const bool grounded = m && m->isStableOnGround();

  // Stomp landing: the burst at once, the bounce 0.1 s later, a new stomp 1 s after the bounce.
  if (_stomp && grounded) {
    // Cleared first, so the landing runs once although the body is still grounded in the next
    // steps.
    _stomp = false;
    Weapon* spike = spikeAttack.Get();
    Effect("GroundStomp", spike ? spike->transform().position() : transform().position(), Vec3::zero, 2.5f);
    PlayJumpSound("Stomp", 1.f, 1.f, 1.f);
    if (_canExplode) Effect("MagicExplosion", transform().position(), Vec3::zero, 7.5f);
    if (CamTPS* rig = cam<CamTPS>()) rig->CamShake(5, 5, 0.1f);
    // Counted from the landing: the spike stops hurting and the bounce starts at 0.1 s, the
    // Bouncing flag drops at 0.4 s, and a new stomp is allowed at 1.1 s. The damage window thus
    // stays open a moment after impact.
    InvokeCallback(0.1f, [this] {
      SpikeOn(false);
      Unground();
      SetVerticalSpeed(kStompBounce);
      InvokeCallback(0.3f, [this] {
        if (Animator* a = animator()) a->SetBool("Bouncing", false);
      });
      InvokeCallback(1.f, [this] { _onceStomp = false; });
    });
  }

  // Glide: a slow sink unless stomping or lifted; landing ends it.
  if (_windJump) {
    // Written at every fixed step, so gravity cannot build up during the glide. A stomp and a
    // tornado lift set their own vertical speed, which this line would overwrite.
    if (!_stomp && !_tornado) SetVerticalSpeed(kGlideSink);
    if (grounded) KillWindJump();
  }
}

// ---- ground jumps

void JumpManager::Jump() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  // Movement is given back before any element's move, whatever had blocked it.
  c->canMove = true;
  switch (element()) {
    case ElementType::none: BaseJump(); break;
    case ElementType::fire: FireJump(); break;
    case ElementType::wind: WindJump(); break;
    case ElementType::water: WaterJump(); break;
    case ElementType::thunder: ThunderDash(); break;
    case ElementType::frost: FrostJump(); break;
  }
}

void JumpManager::BaseJump() {
  if (!controller()) return;
  // Uses the field, so a bought jump force also lifts the fire jump, which comes through here. The
  // wind, water and frost jumps use fixed speeds and are not changed by the talent.
  SetVerticalSpeed(baseJumpForce);
  Unground();
  PlayJumpSound("NormalJump", 0.5f, 0.8f, 1.1f);
  Trigger("Jump");
}

void JumpManager::FireJump() {
  BaseJump();
  PlayJumpSound("FireJump", 1.f, 0.8f, 1.3f);
  ResourcesManager* r = resourcesManager();
  Game* g = game();
  if (r)
    r->InstantiateSpell("NovaFire", transform().position() + Vector3{0.f, 0.5f, 0.f}, Math::Euler(kEffectUp),
                        g ? g->trash.Get() : nullptr, 1.f);
}

void JumpManager::WindJump() {
  if (!controller()) return;
  SetVerticalSpeed(kElementJumpForce);
  Unground();
  PlayJumpSound("NormalJump", 0.5f, 0.8f, 1.1f);
  Trigger("Jump");
}

void JumpManager::WaterJump() {
  if (!controller()) return;
  // The effect stays at the take-off spot, without a parent, and is removed after 2 seconds.
  if (GameObject* geyser = Effect("SimpleGeyser", transform().position(), kEffectUp, 5.f)) world().Destroy(geyser, 2.f);
  SetVerticalSpeed(kElementJumpForce);
  Unground();
  PlayJumpSound("WaterJump", 1.f, 0.8f, 1.1f);
  Trigger("Jump");
}

void JumpManager::FrostJump() {
  if (!controller()) return;
  if (GameObject* burst = Effect("IceMuzzle", transform().position(), kEffectUp, 25.f)) world().Destroy(burst, 2.f);
  SetVerticalSpeed(kFrostJumpForce);
  Unground();
  PlayJumpSound("WaterJump", 1.f, 0.8f, 1.1f);
  Trigger("Jump");
}

// ---- air moves

void JumpManager::SecondJump() {
  // The same split as in Jump. Thunder uses one dash for both, so dashes from the ground and from
  // the air add to the same count.
  switch (element()) {
    case ElementType::none: BaseSecondJump(); break;
    case ElementType::fire: FireDash(); break;
    case ElementType::wind: WindDelta(); break;
    case ElementType::water: DoubleWaterJump(); break;
    case ElementType::thunder: ThunderDash(); break;
    case ElementType::frost: FrostStomp(); break;
  }
}

void JumpManager::BaseSecondJump() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  // Closes the air move: the dive flag and the button are both switched off, and this method does
  // not switch them back on.
  c->canDive = false;
  SetJumpUsable(false);
  c->diveBoostEndTime = Time::time() + kDiveBoostSeconds;
  // Replaces the current vertical speed instead of adding to it, so the height gained does not
  // depend on how fast the player was falling. With a jump force of 60 the new speed is 45.
  c->_yVelocity = baseJumpForce * kDiveForce;
  PlayJumpSound("NormalJump", 0.5f, 1.2f, 1.5f);
  if (Animator* a = animator()) {
    a->SetTrigger("Dive");
    a->SetSpeed(kAirMoveAnimatorSpeed);
  }
}

void JumpManager::FireDash() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->canDive = false;
  SetJumpUsable(false);
  PlayJumpSound("FireDash", 4.f, 0.8f, 1.3f);
  // The dash is the velocity a forward impulse of 75 gives the body, held for the dash's half
  // second through the motor (gravity goes on), so it collides and replays like every other move.
  c->_internalVelocity = transform().forward() * kFireDashSpeed;
  if (Animator* a = animator()) {
    a->SetTrigger("Dive");
    a->SetSpeed(kAirMoveAnimatorSpeed);
  }
  // The controller is fetched again when the dash ends rather than kept from the start.
  // Unhindered, 75 for half a second carries the player about 37.5 units. The element is spent
  // here, at the end, so it stays current during the dash.
  InvokeCallback(kDashSeconds, [this] {
    if (PlayerControllerTPS* pc = controller()) pc->_internalVelocity = Vec3::zero;
    SpendElement();
  });
}

void JumpManager::WindDelta() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->canDive = false;
  SetJumpUsable(false);
  Effect("TornadoJump", transform().position() + Vector3{0.f, 5.f, 0.f}, Vec3::zero, 1.f);
  SetVerticalSpeed(kGlideOpenSpeed);
  Unground();
  if (Animator* a = animator()) {
    a->SetBool("Delta", true);
    a->SetTrigger("Spin");
  }
  InstantiateDeltaplane();
  // The glide starts half a second late on purpose of the order: with _windJump set at once,
  // FixedUpdate would replace the opening rise of 50 with the slow sink in its next step.
  // KillWindJump undoes the move speed set here.
  InvokeCallback(0.5f, [this] {
    _windJump = true;
    if (PlayerControllerTPS* pc = controller()) pc->baseMoveSpeed = kGlideSpeed;
  });
}

void JumpManager::DoubleWaterJump() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->canDive = false;
  SetJumpUsable(false);
  if (GameObject* geyser = Effect("SimpleGeyser", transform().position(), kEffectUp, 20.f))
    world().Destroy(geyser, 3.f);
  if (GameObject* spray = Effect("WaterSpray", transform().position(), Vector3{-260.f, 0.f, 0.f}, 1.f, &transform())) {
    // The spray is a child of the player, so its angle is set as a local one and turns with the
    // body.
    spray->transform().SetLocalRotation(Math::Euler(Vector3{-260.f, 0.f, 0.f}));
    world().Destroy(spray, 2.f);
  }
  SetVerticalSpeed(kDoubleWaterJumpForce);
  Unground();
  PlayJumpSound("WaterPropulsion", 1.f, 0.8f, 1.1f);
  Trigger("Jump");
  if (ElementManager* e = elements()) e->ResetElement();
}

void JumpManager::ThunderDash() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  if (CamTPS* rig = cam<CamTPS>()) rig->DoFov(rig->playerVCam.Get(), kDashFov, kDashSeconds);
  // Counted at the start of the dash; StopDashThunder compares the count with the limit when the
  // dash ends.
  if (ElementManager* e = elements()) {
    e->nbrDash += 1;
    e->RefreshTextThunder();
  }
  // Off only while the dash lasts. StopDashThunder switches it on again, and since canDive is not
  // touched here, further dashes can follow until the limit.
  SetJumpUsable(false);
  Unground();
  c->_internalVelocity = transform().forward() * kThunderDashSpeed;
  PlayJumpSound("ThunderDash", 1.f, 0.8f, 1.3f);
  // Lets the player pass through enemies. It acts on the two whole layers, not on this body alone,
  // so StopDashThunder has to turn it off again.
  Physics::IgnoreLayerCollision(kPlayerLayer, kEnemyLayer, true);
  if (Animator* a = animator()) {
    a->SetTrigger("Dash");
    a->SetSpeed(kAirMoveAnimatorSpeed);
  }
  // CastDashThunder: the bolt around the dashing player.
  Ref<GameObject> spell;
  if (ResourcesManager* r = resourcesManager())
    if (GameObject* s =
            r->InstantiateSpell("DashThunder", transform().position(), transform().rotation(), &transform(), 5.f)) {
      s->transform().SetLocalRotation(Math::Euler(Vector3{0.f, 180.f, 0.f}));
      s->transform().SetLocalPosition({0.f, 2.4f, 0.f});
      spell = Ref<GameObject>(s);
    }
  // The bolt is held by a Ref, so if it is gone before the half second is over, the end step just
  // skips it.
  InvokeCallback(kDashSeconds, [this, spell] { StopDashThunder(spell); });
}

void JumpManager::StopDashThunder(Ref<GameObject> spell) {
  if (PlayerControllerTPS* c = controller()) c->_internalVelocity = Vec3::zero;
  SetJumpUsable(true);
  Physics::IgnoreLayerCollision(kPlayerLayer, kEnemyLayer, false);
  if (GameObject* s = spell.Get()) world().Destroy(s);
  ElementManager* e = elements();
  // The dash that reaches the limit still runs to its end before the element is spent.
  if (e && e->nbrDash >= kThunderDashes) SpendElement();
}

void JumpManager::FrostStomp() {
  PlayerControllerTPS* c = controller();
  if (!c) return;
  // The element is spent up front, unlike in the fire dash, where it goes at the end. The rest of
  // this move runs on its own callbacks and does not read the element again.
  SpendElement();
  c->cantStick = true;
  Trigger("IceBlock");
  const Vector3 at = transform().position() - Vector3{0.f, 0.5f, 0.f};
  Game* g = game();
  ResourcesManager* r = resourcesManager();
  GameObject* block =
      r ? r->InstantiateSpell("IceBlock", at, Math::Identity(), g ? g->trash.Get() : nullptr, 1.f) : nullptr;
  Ref<GameObject> blockRef;
  if (block) {
    blockRef = Ref<GameObject>(block);
    // Frozen in place while it grows, so the block does not fall before the slam releases it.
    if (Rigidbody* body = block->GetComponent<Rigidbody>()) body->SetConstraints(RigidbodyConstraints::kFreezeAll);
    block->transform().SetLocalScale(Vector3{0.1f});
    // The block grows around the player: it must not push the capsule it starts inside.
    if (Collider* own = gameObject().GetComponent<CapsuleCollider>())
      for (Collider* part : block->GetComponentsInChildren<Collider>(true)) Physics::IgnoreCollision(*own, *part);
  }
  Effect("FrostSpawn", at, Vec3::zero, 5.f);
  if (CamTPS* rig = cam<CamTPS>()) rig->DoFov(rig->playerVCam.Get(), kDashFov, 1.f);
  SetVerticalSpeed(kFrostStompRise);
  Unground();
  // Counted from the start of the move: the slam comes at 0.5 s, the block is pushed down at 0.525
  // s, cantStick clears at 1.0 s and the block is removed at 3.5 s. It does not set _stomp, so the
  // burst and bounce in FixedUpdate are not part of this move.
  auto slam = [this, blockRef] {
    SetVerticalSpeed(-kStompSpeed - speedStomp);
    if (GameObject* b = blockRef.Get()) world().Destroy(b, 3.f);
    InvokeCallback(0.025f, [this, blockRef] {
      if (GameObject* b = blockRef.Get())
        if (Rigidbody* body = b->GetComponent<Rigidbody>()) {
          // Frees the position but keeps the rotation locked, so the impulse drives the block down
          // without tipping it over.
          body->SetConstraints(RigidbodyConstraints::kFreezeRotation);
          body->AddForce(Vector3{0.f, -50.f, 0.f}, ForceMode::Impulse);
        }
      if (CamTPS* rig = cam<CamTPS>()) rig->CamShake(3, 3, 0.1f);
    });
    InvokeCallback(0.5f, [this] {
      if (PlayerControllerTPS* pc = controller()) pc->cantStick = false;
    });
  };
  if (block) {
    // Grows from 0.1 to 2 in half a second, and its completion starts the slam, so growth and fall
    // cannot drift apart.
    Tweens::Scale(block->transform(), 2.f, 0.5f).OnComplete(slam);
  } else {
    // Without the block the slam keeps its timing.
    InvokeCallback(0.5f, slam);
  }
}

// ---- stomp

void JumpManager::Stomp() {
  // Blocks a second stomp from the press until the landing sequence in FixedUpdate clears the
  // flag, a good second after touching down.
  if (_onceStomp) return;
  PlayerControllerTPS* c = controller();
  if (!c) return;
  c->canMove = true;
  _onceStomp = true;
  SpikeOn(true);
  // Arms the landing check in FixedUpdate and also keeps a running glide from replacing the fall
  // speed.
  _stomp = true;
  if (Animator* a = animator()) {
    a->SetTrigger("Stomp");
    a->SetBool("Bouncing", true);
  }
  PlayJumpSound("StompFromHigh", 1.f, 1.f, 1.f);
  // The talent adds to the base speed: with 50 bought, the player falls 50 faster than
  // kStompSpeed.
  c->_yVelocity = -kStompSpeed - speedStomp;
}

// ---- glide

void JumpManager::InstantiateDeltaplane() {
  CharacterTPS* body = gameObject().GetComponentInChildren<CharacterTPS>(true);
  Transform* spine = body ? body->spine.Get() : nullptr;
  const GameObject* model = deltaPlane.Get();
  if (model) {
    // Hung on the spine so that the glider follows the body's animation; without a spine it hangs
    // on the player's own transform. The local offset is the same in both cases.
    GameObject* glider = world().Instantiate(*model, spine ? spine : &transform());
    glider->transform().SetLocalPosition(kDeltaPlanePos);
    glider->transform().SetLocalRotation(Math::Euler(kDeltaPlaneEuler));
    _currentDeltaPlane = Ref<GameObject>(glider);
  } else {
    Log::Warning("JumpManager on '" + gameObject().name() + "': no glider model (deltaPlane)");
  }
  Effect("PoofSpawn", transform().position() + Vector3{0.f, 5.f, 0.f}, Vec3::zero, 5.f);
  PlayJumpSound("DeltaplaneOpen", 1.f, 1.f, 1.f);
  // The callback keeps this very glider. If it is closed within the half second, the Ref is empty
  // and the loop does not start.
  Ref<GameObject> glider = _currentDeltaPlane;
  InvokeCallback(0.5f, [this, glider] {
    GameObject* g = glider.Get();
    OVManager* ov = ovManager();
    SoundManager* sound = ov ? ov->soundManager.Get() : nullptr;
    // The instance id given here is the one DestroyDeltaPlane appends to the sound's name to stop
    // the loop, so the two must stay in step.
    if (g && sound)
      sound->PlayEffect("DeltaplaneLoop", 1.f, 1.f, &g->transform(), 150.f, true, std::to_string(g->GetInstanceID()),
                        0.03f);
  });
}

void JumpManager::DestroyDeltaPlane() {
  if (GameObject* g = _currentDeltaPlane.Get()) {
    // The loop plays on a source under the glider: stop it before the source goes with it.
    OVManager* ov = ovManager();
    if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr)
      sound->StopEffect("DeltaplaneLoop" + std::to_string(g->GetInstanceID()));
    world().Destroy(g);
  }
  _currentDeltaPlane = {};
}

void JumpManager::KillWindJump() {
  // Cleared first, so FixedUpdate stops writing the sink speed. Nothing checks that a glide was
  // running: a call at another time still resets the element and plays the closing sound.
  _windJump = false;
  if (PlayerControllerTPS* c = controller()) {
    // The plain walking speed is put back before the talent is applied, so the glide speed is not
    // left behind when no talent changes it.
    c->baseMoveSpeed = kWalkSpeed;
    c->InitSpeedTalent();  // a bought walking speed comes back (talent 0 keeps 20)
  }
  if (ElementManager* e = elements()) e->ResetElement();
  if (Animator* a = animator()) a->SetBool("Delta", false);
  PlayJumpSound("DeltaplaneClose", 1.f, 1.f, 1.f);
  DestroyDeltaPlane();
}

// ---- wind currents

void JumpManager::TornadoWind(WindDir windDir, Transform* goalPoint) {
  if (windDir == WindDir::up) {
    // An upward current lifts only a gliding player, and only one lift runs at a time.
    if (!_windJump || _tornado) return;
    _tornado = true;
    SetVerticalSpeed(kTornadoLift);
    Unground();
    // For this second FixedUpdate leaves the vertical speed alone; after it, the slow sink takes
    // over again.
    InvokeCallback(1.f, [this] { _tornado = false; });
    const int n = Random::Range(1, 3);
    PlayJumpSound("JumpTornado" + std::to_string(n), 1.f, 0.8f, 1.2f);
    return;
  }
  // A current entered during a ride would start a second move of the same body: the first one ends it.
  if (_tornadoRide) return;
  if (!goalPoint) {
    Log::Warning("JumpManager: a forward current without a goal point");
    return;
  }
  PlayJumpSound("TornadoJumpBoost", 1.f, 0.8f, 1.1f);
  if (_windJump) KillWindJump();
  // KillWindJump already removes the glider of a running glide. This also catches one that
  // WindDelta has just opened, in the half second before it sets _windJump.
  DestroyDeltaPlane();
  InstantiateDeltaplane();
  if (Animator* a = animator()) {
    a->SetTrigger("Spin");
    a->SetBool("Delta", true);
  }
  PlayerTPS* p = gameObject().GetComponent<PlayerTPS>();
  if (p) p->PlayerCanAct(false);
  _tornadoRide = true;
  // The goal is read once and the time is fixed, so a goal twice as far away is reached at twice
  // the average speed.
  Tweens::Move(transform(), goalPoint->position(), kTornadoRideSeconds).OnComplete([this] {
    _tornadoRide = false;
    if (PlayerTPS* pl = gameObject().GetComponent<PlayerTPS>()) pl->PlayerCanAct(true);
    if (Animator* a = animator()) a->SetBool("Delta", false);
    DestroyDeltaPlane();
  });
}

// Cuts a ride short and repeats the closing steps of its completion: flag, control, Delta and
// glider. A step added to one belongs in the other as well. Without a ride it does nothing.
void JumpManager::EndTornadoRide() {
  if (!_tornadoRide) return;
  _tornadoRide = false;
  Tweens::Kill(&transform(), TweenKind::Position);  // without its completion: that is done here
  if (PlayerTPS* p = gameObject().GetComponent<PlayerTPS>()) p->PlayerCanAct(true);
  if (Animator* a = animator()) a->SetBool("Delta", false);
  DestroyDeltaPlane();
}

// ---- talents

void JumpManager::InitJumpTalent() {
  struct Row {
    int level;
    float speedStomp, baseJumpForce;  // jump force 0: unchanged
    bool explode;
  };
  // Cumulative: each row holds everything bought up to its level, so a restart gives what buying did.
  static constexpr Row kRows[] = {{2, 50, 0, false}, {5, 50, 60, false}, {7, 100, 60, false}, {10, 100, 60, true}};
  DataManager* data = dataManager();
  if (!data) return;
  const int level = data->GetInt("JumpTalent", 0);
  const Row* row = nullptr;
  // The rows rise by level, so the last match is the highest one reached. Level 6 matches rows 2
  // and 5 and takes the latter: stomp speed 50, jump force 60. Level 3 gets stomp speed 50 and
  // keeps its jump force, and level 1 matches none and changes nothing.
  for (const Row& r : kRows)
    if (r.level <= level) row = &r;
  if (!row) return;
  // Assigned, not added, so running this again after a purchase or a restart gives the same
  // values.
  speedStomp = row->speedStomp;
  if (row->baseJumpForce > 0.f) baseJumpForce = row->baseJumpForce;
  if (row->explode) _canExplode = true;
}

}  // namespace fs
