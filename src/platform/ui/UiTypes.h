#pragma once
// Small value types of the widget tree: rectangles and 2D affine maps (layout frames), and the
// enumerations designers pick in widget fields.
#include "platform/math/Math.h"

namespace fs {

// An axis-aligned rectangle: x, y is the lower-left corner (+y up), width and height are its size.
struct Rect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const Rect&) const = default;

  Vector2 min() const { return {x, y}; }
  Vector2 max() const { return {x + width, y + height}; }
  Vector2 size() const { return {width, height}; }
  Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
  // Inside or on the edge.
  bool Contains(const Vector2& p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
  static Rect MinMax(const Vector2& lo, const Vector2& hi) { return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y}; }
};

// p' = (a c; b d) p + (tx, ty): scale, rotation and translation of a layout frame.
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vector2 Apply(const Vector2& p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vector2 ApplyVector(const Vector2& v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float Determinant() const { return a * d - b * c; }
  // Identity when the map is degenerate (a widget scaled to 0 hits nothing: callers check Determinant).
  Affine2 Inverse() const {
    float det = Determinant();
    if (det == 0.f) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  static Affine2 Translation(const Vector2& t) { return {1, 0, 0, 1, t.x, t.y}; }
  static Affine2 Scale(const Vector2& s) { return {s.x, 0, 0, s.y, 0, 0}; }
  static Affine2 Rotation(float degrees);
  // The bounding box of a rectangle mapped by this frame.
  Rect MapBounds(const Rect& r) const;
};

// ---- designer enumerations

enum class RenderMode { ScreenSpace, WorldSpace };
enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// Fill origins by method: Horizontal Left=0 Right=1; Vertical Bottom=0 Top=1;
// Radial90 BottomLeft=0 TopLeft=1 TopRight=2 BottomRight=3; Radial180 Bottom=0 Left=1 Top=2 Right=3;
// Radial360 Bottom=0 Right=1 Top=2 Left=3.
enum class TextAlignment {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};
enum class AxisOptions { Both, Horizontal, Vertical };
enum class LayoutDirection { Vertical, Horizontal };
enum class LayoutAlignment { Start, Center, End };
enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
enum class GestureState { Possible, Began, Changed, Ended };

}  // namespace fs
