#pragma once
// GameEffects: what the game's core asks of the effects service (the game's vfxManager, which
// implements it), so that core needs nothing of the presentation folder.
#include <string>

#include "platform/math/Math.h"

namespace fs {

class Game;
class GameObject;
class Transform;

class GameEffects {
 public:
  GameEffects(const GameEffects&) = delete;
  GameEffects& operator=(const GameEffects&) = delete;

  // Spawns the effect of that name at a world pose under `parent`, `size` its uniform scale; none
  // (and one log line) when the name is missing.
  virtual GameObject* GetNPlayVfxCustomParent(const std::string& name, const Vector3& position,
                                              const Quaternion& rotation, Transform* parent, float size) = 0;

  // The effects service registered on the game, or null.
  static GameEffects* Of(const Game* game);

 protected:
  GameEffects() = default;
  ~GameEffects() = default;
};

}  // namespace fs
