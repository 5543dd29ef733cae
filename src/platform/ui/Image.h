#pragma once
// Image: a sprite in the widget's rectangle, tinted by its colour, optionally filled only in part.
// Fill geometry is given in the image's normalised square (uv: 0..1 on both axes, +v up), so a
// renderer draws it by clipping the sprite's quad and tests can ask which points are covered.
// Angles are degrees, counter-clockwise from +u (right); a clockwise fill has a negative sweep.
// A sliced image (9-slice) keeps its sprite's border (`border`: left, bottom, right, top insets in
// sprite pixels, drawn as as many canvas units) at its size and stretches only the middle, so a
// panel's frame and corners look the same at any size; `fillCenter` false leaves the middle out.
// A sprite is a PNG in the content's Sprites/ folder; a name without one is drawn as a rounded
// panel in the colour (sliced: with the border as its corner radius).
#include <string>

#include "platform/math/Math.h"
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
  Vector4 border{0.f, 0.f, 0.f, 0.f};  // sliced: left, bottom, right, top (sprite pixels)
  bool fillCenter = true;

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

  // ---- 9-slice geometry
  // For a sliced image in `rect` (local units) with a sprite of `spriteSize` pixels: the four
  // column edges `xs` and row edges `ys` (local units, left/bottom first) and the matching sprite uv
  // edges. Borders wider than the rectangle are scaled down together so the two sides meet.
  void SliceGrid(const Rect& rect, const Vector2& spriteSize, float xs[4], float ys[4], float us[4], float vs[4]) const;
};

}  // namespace fs
