/*
 * Gives enemy abilities their common tools: finding the caster, waiting, choosing fire points and
 * firing a volley from them. A patterned ability first asks VolleyPoints for a list of handles,
 * then passes it to Volley, which calls the given `create` at once or spreads the calls out
 * through CastSpellAfter. Since time can pass between choosing a point and using it, points and
 * caster are held as weak handles and checked again at the moment of each shot. The melee attack
 * needs none of this and just sets an animator trigger.
 */
#include "enemies/AiAbilitySO.h"

#include "enemies/Enemy.h"
#include "enemies/FightBehaviour.h"
#include "platform/animation/Animator.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_ASSET(AiAbilitySO) {
  type.Field("hasActiveTimer", &AiAbilitySO::hasActiveTimer)
      .Field("activeTime", &AiAbilitySO::activeTime)
      .Field("overlappable", &AiAbilitySO::overlappable);
}

FS_ASSET(AiMeleeAttackSO) {
  type.Base<AiAbilitySO>().Field("meleeAttackAnimationTrigger", &AiMeleeAttackSO::meleeAttackAnimationTrigger);
}

// Empty defaults: an ability with nothing to undo, like the melee attack, overrides UseAbility
// alone.
void AiAbilitySO::UseAbility(Transform&) {}
void AiAbilitySO::KillAbility(Transform&) {}

Enemy* AiAbilitySO::CasterEnemy(Transform& caster) { return caster.gameObject().GetComponentInChildren<Enemy>(true); }

void AiAbilitySO::CastSpellAfter(std::function<void()> action, float time) {
  // A tween of a private counter: no target, so the wait outlives the caster; what the action
  // touches it reaches through weak handles.
  Tweens::Value(0.f, time, time).SetEase(Ease::Linear).OnComplete(std::move(action));
}

// Each run schedules the next with n reduced by one. With n = 3 and waitTime = 2 the action runs
// at 0, 2 and 4 s, and the log line appears each time. A negative n does nothing, like 0.
void AiAbilitySO::CastSpellRepeatN(std::function<void()> action, int n, float waitTime) {
  if (n <= 0) return;
  Log::Info("Something ! ");
  action();
  if (n == 1) return;
  CastSpellAfter([action, n, waitTime] { CastSpellRepeatN(action, n - 1, waitTime); }, waitTime);
}

std::vector<Ref<Transform>> AiAbilitySO::VolleyPoints(Enemy& caster, FirePointType mode, MainPointType main,
                                                      const std::vector<int>& indexes, const std::string& who) {
  std::vector<Ref<Transform>> out;
  FightBehaviour* fight = caster.fightBehaviour.Get();
  if (mode == FirePointType::Main) {
    // The caster's own node needs no fight configuration, which is why the check for one comes
    // after this branch.
    if (main == MainPointType::CasterPos)
      out.emplace_back(&caster.transform());
    else if (Transform* p = fight ? fight->mainFirePoint.Get() : nullptr)
      out.emplace_back(p);
    else
      Log::Warning(who + ": " + caster.name() + " has no main fire point; nothing is fired");
    return out;
  }
  if (!fight) {
    Log::Warning(who + ": " + caster.name() + " has no fight configuration; nothing is fired");
    return out;
  }
  const auto& stars = fight->starFirePoints;
  if (mode == FirePointType::All) {
    for (const Ref<Transform>& p : stars)
      if (p) out.push_back(p);
    return out;
  }
  for (int i : indexes) {
    // A skipped index leaves no gap in a sweep. With five star points, the list {0, 7, 2} yields
    // two points, and the second fires 1/7 s after the first, not 2/7 s.
    if (i < 0 || i >= static_cast<int>(stars.size())) {
      Log::Warning(who + ": fire point " + std::to_string(i) + " is not among the " + std::to_string(stars.size()) +
                   " star points of " + caster.name() + "; skipped");
      continue;
    }
    // An empty slot in the star list is dropped without a warning.
    if (stars[static_cast<size_t>(i)]) out.push_back(stars[static_cast<size_t>(i)]);
  }
  return out;
}

Transform* AiAbilitySO::LivePoint(const Ref<Transform>& point) {
  // A point that is gone or put away (its map unloaded, its caster removed) fires nothing.
  Transform* p = point.Get();
  return p && p->gameObject().activeInHierarchy() ? p : nullptr;
}

void AiAbilitySO::Volley(const Ref<Enemy>& caster, const std::vector<Ref<Transform>>& points, FireDirectionMode mode,
                         const std::function<void(Transform&)>& create) {
  auto alive = [](const Ref<Enemy>& c) { return c && c->isAlive; };
  for (size_t j = 0; j < points.size(); ++j) {
    Ref<Transform> point = points[j];
    // The first point fires inside this call even in a sweep; only later ones wait, so point 3
    // fires after 3/7 s, about 0.43 s. A point that has gone by then keeps its slot, and the
    // others are not moved up.
    if (mode == FireDirectionMode::DirectCast || j == 0) {
      if (Transform* p = LivePoint(point); p && alive(caster)) create(*p);
      continue;
    }
    // Everything is captured by value because the caller's point list and `create` may be gone
    // when the wait ends.
    CastSpellAfter(
        [caster, point, create, alive] {
          if (Transform* p = LivePoint(point); p && alive(caster)) create(*p);
        },
        static_cast<float>(j) / kSweepShotsPerSecond);
  }
}

void AiAbilitySO::FireTrigger(Enemy& caster, const std::string& trigger) {
  if (Animator* a = caster.animator.Get()) a->SetTrigger(trigger);
}

void AiMeleeAttackSO::UseAbility(Transform& caster) {
  Enemy* enemy = CasterEnemy(caster);
  if (Animator* a = enemy ? enemy->animator.Get() : nullptr) a->SetTrigger(meleeAttackAnimationTrigger);
}

}  // namespace fs
