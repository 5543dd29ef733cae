/*
 * Casts the thunder spell from a table row chosen by the stored level. SpellLevel fires the bolt,
 * copies the row's chain values into the spell and, where the row has one, grows the dome. When
 * the bolt hits, it calls ThunderStrike, which strikes the next enemy and schedules itself from
 * there until the jumps or the targets run out. The chain's count and history live in the spell
 * object and are not reset, so one object serves one chain.
 */
#include "elements/ThunderSpell.h"

#include "elements/SpellServices.h"
#include "elements/ThunderBolt.h"
#include "elements/ThunderDamage.h"
#include "enemies/CheckLock.h"
#include "enemies/Enemy.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(ThunderSpell) { type.Base<Spell>().Field("onGoingAction", &ThunderSpell::onGoingAction); }

namespace {
// Row = level, columns in the order of ThunderLevel. Row 0: bolt size 3, speed 25, damage 5, stun
// 2; reach 50, 3 jumps; chain damage 5, stun 2; no dome, so its last three values are unused.
const ThunderLevel kLevels[6] = {
    {3.f, 25.f, 5.f, 2.f, 50.f, 3, 5.f, 2.f, false, 0.f, 0.f, 0.f},
    {4.f, 35.f, 7.5f, 3.f, 75.f, 5, 5.f, 3.f, false, 0.f, 0.f, 0.f},
    {4.f, 45.f, 10.f, 5.f, 75.f, 5, 5.f, 3.f, true, 10.f, 3.f, 2.f},
    {4.f, 45.f, 10.f, 5.f, 75.f, 6, 5.f, 3.f, true, 20.f, 5.f, 3.f},
    {4.f, 45.f, 10.f, 7.5f, 75.f, 8, 5.f, 3.f, true, 25.f, 10.f, 4.f},
    {4.f, 45.f, 10.f, 10.f, 75.f, 10, 5.f, 3.f, true, 25.f, 15.f, 6.f},
};
}  // namespace

const ThunderLevel* ThunderSpell::Level(int level) { return level >= 0 && level <= 5 ? &kLevels[level] : nullptr; }

void ThunderSpell::SetUpAndLaunch(Transform& player) {
  // Scheduled before the checks, so a spell object that casts nothing is removed as well.
  world().Destroy(&gameObject(), kLifetime);
  if (onGoingAction) return;
  const int level = spells::StoredLevel(kLevelKey);
  if (!Level(level)) {
    Log::Info("ThunderSpell: stored level " + std::to_string(level) + " casts nothing");
    return;
  }
  SpellLevel(level, player);
}

void ThunderSpell::SpellLevel(int level, Transform& player) {
  const ThunderLevel* l = Level(level);
  if (!l) return;
  _player = &player;
  ThunderBolt(player, l->boltSize, l->boltSpeed, l->boltDamage, l->boltStun);
  _distanceStrike = l->reach;
  _nbrBounceMax = l->jumps;
  _damageChain = l->chainDamage;
  _timeStunChain = l->chainStun;
  if (l->dome) AuraScale(l->domeSize, l->domeStun, l->domeDamage);
}

void ThunderSpell::ThunderBolt(Transform& player, float scale, float speed, float damage, float timeStun) {
  const Vector3 at = player.position() + Vec3::up * kBoltUp + player.forward() * kBoltAhead;
  GameObject* copy = spells::SpawnSpell("ThunderBolt", at, player.localRotation(), spells::Trash(), scale);
  spells::PlaySpellSound("ThunderCast", 0.8f, 1.0f);
  // The fs:: prefix is needed: inside this class, plain ThunderBolt names the method.
  fs::ThunderBolt* bolt = copy ? copy->GetComponent<fs::ThunderBolt>() : nullptr;
  if (!bolt) {
    if (copy) Log::Warning("ThunderSpell: the ThunderBolt template has no ThunderBolt");
    return;
  }
  bolt->thunderSpell = this;
  bolt->timeStun = timeStun;
  bolt->speed = speed;
  bolt->damage = damage;
  spells::PlayLoop("ThunderBolt", kLoopVolume, 1.f, bolt->transform(), kLoopDistance, std::to_string(GetInstanceID()));
}

void ThunderSpell::AuraScale(float scaleDome, float timeStun, float damage) {
  GameObject* dome =
      spells::SpawnSpell("ThunderAuraSpell", transform().position(), Math::Identity(), spells::Trash(), kDomeStartSize);
  if (!dome) return;
  if (ThunderDamage* td = dome->GetComponent<ThunderDamage>()) {
    td->timeStun = timeStun;
    td->damage = damage;
  } else {
    Log::Warning("ThunderSpell: the ThunderAuraSpell template has no ThunderDamage");
  }
  dome->transform().SetLocalEulerAngles({-90.f, 0.f, 0.f});
  // The dome may be gone before the tween's end callback runs, so the callback holds a Ref and
  // looks again.
  Ref<GameObject> keep(dome);
  Tweens::Scale(dome->transform(), scaleDome, kDomeSeconds).OnComplete([keep] {
    if (GameObject* d = keep.Get()) d->world().Destroy(d);
  });
  spells::PlaySpellSoundAt("ThunderDome", 1.f);
}

// ---- chain

void ThunderSpell::ThunderStrike(Enemy& originStrike) {
  // With 3 jumps allowed, the calls see counts 0, 1 and 2 and go on; a fourth sees 3 and ends the
  // chain.
  if (_currentNbrBounce >= _nbrBounceMax) return;
  ++_currentNbrBounce;
  // Recorded before the search, so that Striked2TimeAgo rules out the origin itself as a target.
  _alreadyStriked.emplace_back(&originStrike);
  Enemy* target = FindStrikeTarget(originStrike);
  if (!target) return;
  const Vector3 from = originStrike.transform().position() + Vec3::up * kChainUp;
  const Vector3 to = target->transform().position();
  if (GameObject* arc = spells::SpawnSpell("ChainThunderStrike", from, Math::Identity(), spells::Trash(), kChainSize)) {
    const float length = Math::Magnitude(to - from);
    // Coinciding points give no direction to look along, so the arc then keeps its spawn pose.
    if (length > 1e-5f) {
      arc->transform().LookAt(to);
      // The arc is authored one unit long along its forward axis: it reaches the target.
      arc->transform().SetLocalScale(Vector3(kChainSize, kChainSize, length));
    }
  }
  spells::Effect("ThunderStrike", to, Math::Identity(), kChainEffectSize);
  // Damage may remove the enemy; the Ref is read again before the stun and once more when the next
  // jump starts.
  Ref<Enemy> next(target);
  target->TakeDamage(_damageChain);
  if (Enemy* t = next.Get()) t->SetThundered(_timeStunChain);
  InvokeCallback(kJumpSeconds, [this, next] {
    spells::PlaySpellSound("ThunderDash", 0.8f, 1.3f);
    if (Enemy* t = next.Get()) ThunderStrike(*t);
  });
}

// A missing player, PlayerTPS or lock gives an empty list, which ends the chain.
std::vector<Enemy*> ThunderSpell::MakeEnemyList(const Enemy& originStrike) const {
  std::vector<Enemy*> out;
  Transform* p = _player.Get();
  PlayerTPS* pt = p ? p->gameObject().GetComponent<PlayerTPS>() : nullptr;
  CheckLock* lock = pt ? pt->checkLock.Get() : nullptr;
  if (!lock) return out;
  const Vector3 origin = originStrike.transform().position();
  for (Enemy* e : lock->EnemiesInRange()) {
    if (!e->isAlive) continue;
    if (Math::Magnitude(e->transform().position() - origin) >= _distanceStrike) continue;
    if (!Striked2TimeAgo(*e)) continue;
    out.push_back(e);
  }
  return out;
}

Enemy* ThunderSpell::FindStrikeTarget(const Enemy& originStrike) const {
  const Vector3 origin = originStrike.transform().position();
  Enemy* best = nullptr;
  float bestDistance = 0.f;
  for (Enemy* e : MakeEnemyList(originStrike)) {
    const float d = Math::Magnitude(e->transform().position() - origin);
    if (!best || d < bestDistance) best = e, bestDistance = d;
  }
  return best;
}

// Compares the index p of the enemy's latest entry with the last index n - 1. For starting points
// A, B, C (n = 3), A has p = 0 and 3 - 1 - 0 = 2, so it may be struck again; B gives 1 and C gives
// 0, so both are refused.
bool ThunderSpell::Striked2TimeAgo(const Enemy& e) const {
  const int n = static_cast<int>(_alreadyStriked.size());
  int p = -1;
  for (int i = n - 1; i >= 0; --i)
    if (_alreadyStriked[static_cast<size_t>(i)].Get() == &e) {
      p = i;
      break;
    }
  if (p < 0) return true;
  if (n - 1 - p < 2) return false;
  Log::Info("AlreadyStrikedCount " + std::to_string(n) + "- Index" + std::to_string(p) + "=" + std::to_string(n - p));
  return true;
}

}  // namespace fs
