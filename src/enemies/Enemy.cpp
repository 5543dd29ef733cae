#include "enemies/Enemy.h"

#include <algorithm>
#include <cmath>

#include "combat/TriggerDamageApply.h"
#include "core/Game.h"
#include "core/Map.h"
#include "enemies/CheckLock.h"
#include "enemies/FightBehaviour.h"
#include "enemies/HealthBar.h"
#include "enemies/RendererHelper.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/publisher/OVManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "player/CamTPS.h"
#include "player/PlayerTPS.h"
#include "presentation/SoundManager.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(Enemy) {
  type.Base<OVBehaviour>()
      .Field("autoInit", &Enemy::autoInit)
      .Field("isAlive", &Enemy::isAlive)
      .Field("isActivated", &Enemy::isActivated)
      .Field("isBossSpawn", &Enemy::isBossSpawn)
      .Field("hardLookAt", &Enemy::hardLookAt)
      .Field("onTopSafeDistance", &Enemy::onTopSafeDistance)
      .Field("hasHealthBar", &Enemy::hasHealthBar)
      .Field("hasTakeDamageAnim", &Enemy::hasTakeDamageAnim)
      .Field("animationTrigger", &Enemy::animationTrigger)
      .Field("animationFly", &Enemy::animationFly)
      .Field("enableWaterDeath", &Enemy::enableWaterDeath)
      .Field("enemyDeathEvent", &Enemy::enemyDeathEvent)
      .Field("health", &Enemy::health)
      .Field("healthBar", &Enemy::healthBar)
      .Field("speed", &Enemy::speed)
      .Field("fightBehaviour", &Enemy::fightBehaviour)
      .Operation("SetStunned", &Enemy::SetStunned)
      .Operation("SetInit", &Enemy::SetInit)
      .Operation("Die", &Enemy::Die)
      .Operation("StopStun", &Enemy::StopStun)
      .Operation("TakeDamage", &Enemy::TakeDamage)
      .Operation("SetThundered", &Enemy::SetThundered);
}

namespace {

constexpr Color kFlashColor{1.f, 0.f, 0.f, 1.f};
constexpr float kStunStarHeight = 5.f, kStunStarSize = 3.f;
constexpr float kDeathVolume = 0.75f;
constexpr float kPitchLow = 0.7f, kPitchHigh = 1.2f;

// A component of this name on the object: the check for game pieces that other folders provide.
bool HasComponentNamed(const GameObject& object, const char* typeName) {
  for (const auto& c : object.components())
    if (c && c->typeName() == typeName) return true;
  return false;
}

}  // namespace

// ---- life cycle

void Enemy::Start() {
  // Registration runs at the first activation, once the game's map is the map this enemy belongs to.
  GameObject& self = gameObject();
  Game* g = game();
  Map* m = g ? g->map.Get() : nullptr;
  if (m && !itemBreak && !HasComponentNamed(self, "BreakableItem") && !HasComponentNamed(self, "MissionObj"))
    m->RegisterEnemy(this);
  if (!itemBreak) animator = self.GetComponentInChildren<Animator>(true);
  rb = self.GetComponentInChildren<Rigidbody>(true);
  if (autoInit) Init();
  _baseHealth = health;
  if (!hasHealthBar) {
    if (HealthBar* bar = healthBar.Get()) bar->gameObject().SetActive(false);
  } else {
    healthBar = self.GetComponentInChildren<HealthBar>(true);
    if (HealthBar* bar = healthBar.Get()) bar->Setup(health);
  }
  if (isBossSpawn && g && g->trash) transform().SetParent(g->trash.Get());
  _post = transform().position();
}

void Enemy::Update() {
  Game* g = game();
  if (!g || g->state() != States::Playing) return;
  SetLookAt();
  CalculateInvicibility(Time::deltaTime());
}

void Enemy::OnTriggerEnter(Collider& other) {
  if (!isAlive || itemBreak || !HasComponentNamed(other.gameObject(), "WaterTP")) return;
  // Without water death (a boss, most creatures) a fall into the water would go on for ever: the
  // enemy would never die and a portal it guards would stay shut.
  if (enableWaterDeath)
    Die();
  else
    BackFromWater();
}

void Enemy::BackFromWater() {
  Transform& t = transform();
  t.SetPosition(_post);
  t.SetEulerAngles({0.f, t.eulerAngles().y, 0.f});
  if (Rigidbody* body = rb.Get()) {
    body->SetVelocity(Vec3::zero);
    body->SetAngularVelocity(Vec3::zero);
  }
}

// ---- intake

void Enemy::TakeDamage(float damage) {
  // The timer counts too: an invincibility set this frame holds before the next frame's recount.
  if (isInvincible || _invincibilityTimer > 0.f || !isAlive) return;
  if (stun) {
    StopStun();
    damage *= 2.f;
  }
  health -= damage;
  UpdateHealthGUI();
  if (health <= 0.f) Die();
}

void Enemy::SetThundered(float timeStun) {
  if (stun || !isAlive || itemBreak) return;
  stun = true;
  if (Animator* a = animator.Get()) a->SetBool("Stun", true);
  isActivated = false;
  FreezeRigidBody();
  Game* g = game();
  if (VfxManager* vfx = g ? g->vfxManager.Get() : nullptr) {
    Transform& t = transform();
    GameObject* star = vfx->GetNPlayVfxCustomParent("StunStar", t.position() + t.up() * kStunStarHeight,
                                                    Math::Identity(), &t, kStunStarSize);
    if (star) star->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
    _stunStar = star ? Ref<GameObject>(star) : Ref<GameObject>();
  }
  // An earlier end is not cancelled: it ends whatever stun is current when it fires.
  InvokeCallback(timeStun, [this] { StopStun(); });
}

void Enemy::StopStun() {
  if (!stun) return;
  stun = false;
  if (Animator* a = animator.Get()) a->SetBool("Stun", false);
  isActivated = true;
  UnfreezeRigidBody();
  if (GameObject* star = _stunStar.Get()) world().Destroy(star);
  _stunStar = {};
}

void Enemy::FeedBackDamage(const Vector3& dir, bool stunning) {
  if (health <= 0.f) return;
  if (hasTakeDamageAnim && stunning)
    Eject(dir, kFeedbackForward, kFeedbackUp);
  else
    RedFlash();
}

void Enemy::Eject(const Vector3& posForce, float forceForward, float upForce) {
  FightBehaviour* fight = fightBehaviour.Get();
  if (!fight || fight->enemyType == EnemyType::Boss) return;
  if (Rigidbody* body = rb.Get()) {
    body->SetVelocity(Vec3::zero);
    body->SetUseGravity(true);
    float mass = body->mass();
    body->AddForce(posForce * forceForward * mass + Vec3::up * upForce * mass, ForceMode::Impulse);
  }
  if (Animator* a = animator.Get()) {
    a->SetSpeed(1.f);
    if (!animationFly.empty()) a->SetTrigger(animationFly);
  }
  isActivated = false;
  InvokeCallback(kEjectSeconds, [this] {
    if (Rigidbody* body = rb.Get()) body->SetVelocity({0.f, body->velocity().y, 0.f});
    isActivated = true;
    if (Animator* a = animator.Get()) a->SetSpeed(1.f);
  });
  RedFlash();
}

void Enemy::SetInvincible(float duration, bool overrideCurrent) {
  _invincibilityTimer = overrideCurrent ? duration : std::max(_invincibilityTimer, duration);
}

void Enemy::SetStunned(bool state) { isActivated = state; }

void Enemy::Init() {
  isAlive = true;
  isActivated = true;
  isInvincible = false;
}

void Enemy::SetInit() {
  if (autoInit) Init();
}

void Enemy::Die() {
  if (!isAlive) return;
  SlowMotionOnDeath();
  DeathParameters();
  DeathSound();
}

// ---- death pieces

void Enemy::SlowMotionOnDeath() {
  Game* g = game();
  Map* m = g ? g->map.Get() : nullptr;
  CamTPS* camera = cam<CamTPS>();
  if (m && m->EnemiesLeft() == 1) {
    if (camera) camera->SlowMotion(&transform());
  } else if (Random::Range(0, 3) == 0) {
    if (camera) camera->MiniSlowMo(&transform());
  }
}

void Enemy::DeathParameters() {
  gameObject().SetTag("Player");
  // A blow under way ends with its author: the swing's end event may never come now.
  for (TriggerDamageApply* v : gameObject().GetComponentsInChildren<TriggerDamageApply>(true)) v->DeActivateCollider();
  if (Animator* a = animator.Get()) a->SetSpeed(1.f);
  isAlive = false;
  isActivated = false;
  enemyDeathEvent.Invoke();
  enemyDeath.Invoke();
  Game* g = game();
  if (Map* m = g ? g->map.Get() : nullptr) m->CheckEnemiesCleared();
  if (Animator* a = animator.Get()) a->SetBool("Die", true);
  PlayerTPS* p = player<PlayerTPS>();
  if (CheckLock* lock = p ? p->checkLock.Get() : nullptr) lock->ManageList(this, false);
  target = {};
}

void Enemy::DeathSound() {
  // Two draws in a fixed order: the clip number, then the pitch.
  int clip = Random::Range(1, 4);
  float pitch = Random::Range(kPitchLow, kPitchHigh);
  OVManager* ov = ovManager();
  if (SoundManager* sound = ov ? ov->soundManager.Get() : nullptr)
    sound->MultiSourceManager("Enemies", "EnemyDeath" + std::to_string(clip), kDeathVolume, pitch, false);
}

// ---- helpers

void Enemy::FreezeRigidBody() {
  if (Rigidbody* body = rb.Get()) body->SetUseGravity(false);
}

void Enemy::UnfreezeRigidBody() {
  if (Rigidbody* body = rb.Get()) body->SetUseGravity(true);
}

void Enemy::UpdateHealthGUI() {
  if (!hasHealthBar) return;
  if (HealthBar* bar = healthBar.Get()) bar->UpdateBar(_baseHealth, health);
}

bool Enemy::CheckOnTop() const {
  const Transform* t = target.Get();
  if (!t) return false;
  Vector3 up = Math::Normalized(transform().up());
  Vector3 fromTarget = Math::Normalized(transform().position() - t->position());
  return std::fabs(Math::Dot(up, fromTarget)) > onTopSafeDistance;
}

void Enemy::CalculateInvicibility(float deltaTime) {
  if (_invincibilityTimer > 0.f) {
    isInvincible = true;
    _invincibilityTimer -= deltaTime;
  } else {
    isInvincible = false;
  }
}

void Enemy::SetLookAt() {
  const Transform* t = target.Get();
  if (!isAlive || !isActivated || !t || !hardLookAt || stun || CheckOnTop()) return;
  Vector3 p = t->position();
  Vector3 own = transform().position();
  Vector3 flat{p.x - own.x, 0.f, p.z - own.z};
  if (Math::SqrMagnitude(flat) < 1e-10f) return;  // straight above or below: no heading to take
  transform().SetRotation(Math::LookRotation(flat));
}

void Enemy::RedFlash() {
  // The flashes are kept and completed by handle: killing by target searched every running tween of
  // the game once per renderer, per hit (50 blasts on a pack took most of a second).
  // A flash that has not run yet is the same flash: a blast catching the body again in the same frame
  // (or a hit that flashes and knocks back) leaves it be instead of completing and restarting it,
  // unless the body's parts may have changed since.
  if (!_flashTweens.empty() && _flashHierarchy == Transform::hierarchyChanges() &&
      std::all_of(_flashTweens.begin(), _flashTweens.end(),
                  [](const Tween& t) { return t.active() && t.elapsed() == 0.f && t.completedLoops() == 0; }))
    return;
  for (const Tween& t : _flashTweens) t.Complete();
  _flashTweens.clear();
  _flashHierarchy = Transform::hierarchyChanges();
  std::vector<Tween> started;
  for (MeshRenderer* r : RendererHelper::Get3DRenderers(gameObject())) {
    RendererHelper::BlinkColor(*r, kFlashColor, kFlashSeconds, kFlashBlinks, started);
    _flashTweens.insert(_flashTweens.end(), started.begin(), started.end());
    started.clear();
  }
}

bool Enemy::CountsAsAlive() const { return isAlive || (!started() && !gameObject().activeInHierarchy()); }

Vector3 Enemy::PushFrom(const Vector3& from) const {
  Vector3 d = transform().position() - from;
  d.y = 0.f;
  if (Math::Magnitude(d) < 1e-5f) return Vec3::zero;
  return Math::Normalized(d);
}

}  // namespace fs
