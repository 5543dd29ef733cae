#pragma once
// RewardedPanel: the window's stand-in for a rewarded video: a small "Bonus" panel that asks the
// player to accept or decline the reward. It answers the publisher root's request exactly once.
#include <functional>

#include "platform/scene/Component.h"

namespace fs {

class Button;

class RewardedPanel : public Component {
 public:
  // ---- designer fields
  Ref<GameObject> panel;  // shown while a request waits
  Ref<Button> accept, decline;

  // ---- life cycle
  void Start() override;  // becomes the publisher root's prompt

  bool waiting() const { return bool(_answer); }

 private:
  void Answer(bool accepted);
  std::function<void(bool)> _answer;
};

}  // namespace fs
