#pragma once
// CanvasGroup: fades and locks a whole branch of widgets. Alpha multiplies into every graphic below;
// a group that is not interactable makes every control below unusable (by pointer and by key); a
// group that does not block raycasts lets pointers pass through its branch.
#include "platform/scene/Component.h"

namespace fs {

class CanvasGroup final : public Component {
 public:
  // ---- designer fields (alpha is tweened: set it directly or through SetAlpha)
  float alpha = 1.f;
  bool interactable = true;
  bool blocksRaycasts = true;

  void SetAlpha(float a);  // clamped to [0, 1]
};

}  // namespace fs
