#pragma once
// FocusFrame: the visible focus of keyboard and pad players: a ring laid over the focused button.
// Put it on an always-active widget of a top-most canvas; its first child is the ring (shown only
// while a button has the focus). The widget system moves and sizes it over the focused button.
#include "platform/math/Math.h"
#include "platform/scene/Component.h"
#include "platform/ui/UiTypes.h"

namespace fs {

class FocusFrame final : public Component {
 public:
  // ---- designer fields
  float margin = 8.f;  // canvas units the ring stands out around the button

  // ---- life cycle
  void OnEnable() override;  // registers with the widget system
  void OnDisable() override;

  // ---- presentation
  // Lays the ring over `screenRect` (pixels), or hides it.
  void Follow(const Rect& screenRect);
  void Hide();
  bool shown() const;
};

}  // namespace fs
