#pragma once
// MenuLose: the lose screen. Retry reloads the stored map with health refilled; continue, after a
// rewarded video, clears the enemies around, heals and resumes play where the player fell.
#include "core/AMenu.h"

namespace fs {

class Button;

class MenuLose : public AMenu {
 public:
  static constexpr float kReviveInvincibility = 3.f;  // seconds, after retry and after continue
  static constexpr float kContinueHeal = 1000.f;

  // ---- designer fields
  Ref<Button> bRetry, bContinue;

  // ---- life cycle
  void OnEnable() override;  // the continue button shows every time
  void Start() override;     // wires the buttons

  // ---- actions
  void Retry();         // Playing, 3 s of invincibility, then ReloadPlayer
  void ReloadPlayer();  // reloads the stored map; health back to its maximum (extra and shield kept)
  void Continue();      // a rewarded video; on success the player resumes where they fell
};

}  // namespace fs
