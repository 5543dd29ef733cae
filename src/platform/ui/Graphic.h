#pragma once
// Graphic: the base of everything a widget draws (images, texts). It holds the colour, whether it
// catches pointers, and the tint a button puts on its target graphic. The final colour (what a
// renderer draws) is colour x tint, with alpha also multiplied by every canvas group above.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace fs {

class Graphic : public Component {
 public:
  // ---- designer fields
  Color color = Color::White();
  bool raycastTarget = true;  // catches pointers (also when fully transparent)

  // ---- colour (tweenable)
  void SetColor(const Color& c) { color = c; }
  float alpha() const { return color.a; }
  void SetAlpha(float a);  // clamped to [0, 1]
  const Color& tint() const { return _tint; }
  void SetTint(const Color& c) { _tint = c; }
  // Product of the alphas of the canvas groups on this object and above it.
  float GroupAlpha() const;
  Color FinalColor() const;

 private:
  Color _tint = Color::White();
};

}  // namespace fs
