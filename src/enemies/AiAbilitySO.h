#pragma once
// AiAbilitySO: what an enemy does when its turn to attack comes: a shared asset listed in the
// enemy's fight configuration. The caster is the casting enemy's node; the Enemy is found on it or
// below. An asset keeps the state of its latest cast: enemies that need their own state each get
// their own asset.
#include <functional>
#include <string>
#include <vector>

#include "enemies/AbilityTypes.h"
#include "platform/math/Math.h"
#include "platform/resources/Asset.h"
#include "platform/scene/Ref.h"

namespace fs {

class Enemy;
class Transform;

class AiAbilitySO : public Asset {
 public:
  bool hasActiveTimer = false;  // lasts activeTime seconds, then KillAbility
  float activeTime = 0;
  bool overlappable = true;  // kept for designers

  virtual void UseAbility(Transform& caster);
  virtual void KillAbility(Transform& caster);

  static Enemy* CasterEnemy(Transform& caster);

  // ---- timed waits (on the tweening clock, so they follow the game's time scale)
  // Runs `action` after `time` seconds.
  static void CastSpellAfter(std::function<void()> action, float time);
  // Nothing when n is 0; otherwise logs "Something ! ", runs `action` at once and again n - 1 times,
  // `waitTime` seconds apart.
  static void CastSpellRepeatN(std::function<void()> action, int n, float waitTime);

  // ---- fire points
  // The points a volley uses: the main fire point or the caster's own node (Main), the listed star
  // points (Selected, in list order, repeats kept), or every star point (All). Indexes outside the
  // star points are skipped with a warning naming `who`.
  static std::vector<Ref<Transform>> VolleyPoints(Enemy& caster, FirePointType mode, MainPointType main,
                                                  const std::vector<int>& indexes, const std::string& who);
  // Runs `create` on each point for `caster`: at once (DirectCast) or the j-th j / 7 s after the first
  // (CircularCast). Points gone or put away by their turn are skipped; once the caster is dead or
  // gone, nothing more is made.
  static void Volley(const Ref<Enemy>& caster, const std::vector<Ref<Transform>>& points, FireDirectionMode mode,
                     const std::function<void(Transform&)>& create);
  // The point, unless it is gone or inactive in the hierarchy (then null).
  static Transform* LivePoint(const Ref<Transform>& point);
  // Fires the animator trigger of the caster, if it has an animator.
  static void FireTrigger(Enemy& caster, const std::string& trigger);

  static constexpr float kSweepShotsPerSecond = 7.f;
};

// The melee swing: fires the caster's animator trigger; the attack clip's events do the rest
// (AiAnimatorTrigger).
class AiMeleeAttackSO : public AiAbilitySO {
 public:
  std::string meleeAttackAnimationTrigger;

  void UseAbility(Transform& caster) override;
};

}  // namespace fs
