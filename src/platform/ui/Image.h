#pragma once
// Image: a sprite in the widget's rectangle, tinted by its colour, optionally filled only in part.
// Fill geometry is given in the image's normalised square (uv: 0..1 on both axes, +v up), so a
// renderer draws it by clipping the sprite's quad and tests can ask which points are covered.
// Angles are degrees, counter-clockwise from +u (right); a clockwise fill has a negative sweep.
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/UiTypes.h"

namespace fs {

// The covered part of a radial fill: a sector around `center` (uv) from `startAngle` over `sweep`.
struct RadialFill {
  Vector2 center{0.5f, 0.5f};
  float startAngle = 0.f;
  float sweep = 0.f;
};

class Image : public Graphic {
 public:
  // ---- designer fields
  std::string sprite;  // sprite name ("" draws a plain rectangle in the colour)
  ImageType imageType = ImageType::Simple;
  FillMethod fillMethod = FillMethod::Radial360;
  int fillOrigin = 0;  // see FillMethod in UiTypes.h
  bool fillClockwise = true;
  float fillAmount = 1.f;

  // ---- presentation (tweenable)
  void SetSprite(std::string name) { sprite = std::move(name); }
  void SetFillAmount(float amount);  // clamped to [0, 1]
  bool filled() const { return imageType == ImageType::Filled; }

  // ---- fill geometry
  // The visible part of a horizontal or vertical fill (the whole square otherwise), in uv.
  Rect FilledRect() const;
  // The sector of a radial fill (for other fills: a full turn around the centre).
  RadialFill FillArc() const;
  bool radial() const;
  // Whether the uv point is drawn (always true for a simple image).
  bool IsFilledAt(const Vector2& uv) const;
};

}  // namespace fs
