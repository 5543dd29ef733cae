/*
 * Answers geometry questions about partly filled and 9-sliced sprites without drawing anything.
 * Straight fills are described by FilledRect and radial ones by FillArc, and IsFilledAt tests a
 * point against whichever of the two applies. SliceGrid is independent of the fill and turns the
 * border into matching position and uv edges. The methods here other than SetFillAmount only read
 * the designer fields.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/Registry.h"
#include "platform/ui/UiEnums.h"

namespace fs {

FS_COMPONENT(Image) {
  type.Base<Graphic>()
      .Field("sprite", &Image::sprite)
      .Field("type", &Image::imageType)
      .Field("fillMethod", &Image::fillMethod)
      .Field("fillOrigin", &Image::fillOrigin)
      .Field("fillClockwise", &Image::fillClockwise)
      .Field("fillAmount", &Image::fillAmount)
      .Field("border", &Image::border)
      .Field("fillCenter", &Image::fillCenter)
      .Setter("fillAmount", &Image::fillAmount)
      .Operation("SetSprite", &Image::SetSprite);
}

void Image::SetFillAmount(float amount) { fillAmount = Math::Clamp01(amount); }

bool Image::radial() const {
  return filled() && (fillMethod == FillMethod::Radial90 || fillMethod == FillMethod::Radial180 ||
                      fillMethod == FillMethod::Radial360);
}

Rect Image::FilledRect() const {
  if (!filled()) return {0, 0, 1, 1};
  // The field is public and can be written without SetFillAmount, so the amount is clamped again
  // here.
  float f = Math::Clamp01(fillAmount);
  switch (fillMethod) {
    // Origin 1 anchors the fill at the far side and other values at the near side: 0.25 from
    // origin 1 covers x from 0.75 to 1.
    case FillMethod::Horizontal: return fillOrigin == 1 ? Rect{1.f - f, 0, f, 1} : Rect{0, 0, f, 1};
    case FillMethod::Vertical: return fillOrigin == 1 ? Rect{0, 1.f - f, 1, f} : Rect{0, 0, 1, f};
    default: return {0, 0, 1, 1};
  }
}

RadialFill Image::FillArc() const {
  RadialFill r;
  if (!radial()) {
    r.sweep = 360.f;
    return r;
  }
  float f = Math::Clamp01(fillAmount);
  // Masking keeps the index inside the four-entry tables: 5 becomes 1 and -1 becomes 3.
  int o = fillOrigin & 3;
  switch (fillMethod) {
    case FillMethod::Radial90: {
      // The sector turns around a corner; q0 is where its quarter starts counter-clockwise.
      static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
      static const float q0[4] = {0.f, 270.f, 180.f, 90.f};
      r.center = corners[o];
      // A clockwise fill starts at the far end of the quarter and runs back. With origin 0 and
      // half the amount it starts at 90 and sweeps -45, covering 90 down to 45 degrees.
      r.startAngle = fillClockwise ? q0[o] + 90.f : q0[o];
      r.sweep = 90.f * f;
      break;
    }
    case FillMethod::Radial180: {
      // Around the middle of an edge; h0 is where its half starts counter-clockwise.
      static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
      static const float h0[4] = {0.f, 270.f, 180.f, 90.f};
      r.center = edges[o];
      r.startAngle = fillClockwise ? h0[o] + 180.f : h0[o];
      r.sweep = 180.f * f;
      break;
    }
    default: {
      // A full turn starts at the same angle in both directions, so only the sign of the sweep
      // differs, and the centre keeps its default in the middle.
      static const float starts[4] = {270.f, 0.f, 90.f, 180.f};  // bottom, right, top, left
      r.startAngle = starts[o];
      r.sweep = 360.f * f;
      break;
    }
  }
  r.startAngle = Math::NormalizeAngle(r.startAngle);
  if (fillClockwise) r.sweep = -r.sweep;
  return r;
}

bool Image::IsFilledAt(const Vector2& uv) const {
  if (!filled()) return true;
  if (!radial()) return FilledRect().Contains(uv);
  RadialFill r = FillArc();
  float span = std::fabs(r.sweep);
  if (span <= 0.f) return false;
  if (span >= 360.f) return true;
  Vector2 v = uv - r.center;
  // The centre itself has no angle, so it counts as filled for a partial sweep.
  if (v.x == 0.f && v.y == 0.f) return true;
  float angle = std::atan2(v.y, v.x) * Math::Rad2Deg;
  // Distance travelled from the start in the fill's own direction, wrapped into one turn. With
  // start 90 and sweep -45, a point at 60 degrees gives 30 and is covered, while one at 100 gives
  // 350 and is not.
  float along = r.sweep < 0.f ? Math::Repeat(r.startAngle - angle, 360.f) : Math::Repeat(angle - r.startAngle, 360.f);
  return along <= span;
}

void Image::SliceGrid(const Rect& rect, const Vector2& spriteSize, float xs[4], float ys[4], float us[4],
                      float vs[4]) const {
  // Negative, infinite or NaN borders count as no border.
  auto inset = [](float v) { return std::isfinite(v) && v > 0.f ? v : 0.f; };
  float l = inset(border.x), b = inset(border.y), r = inset(border.z), t = inset(border.w);
  // At least one pixel, because the uv edges divide by these sizes. Left and bottom are limited
  // first and win a conflict: 80 and 50 on a 100-pixel sprite become 80 and 20.
  float sw = std::max(spriteSize.x, 1.f), sh = std::max(spriteSize.y, 1.f);
  // The sprite's own borders cannot overlap either.
  l = std::min(l, sw), r = std::min(r, sw - l), b = std::min(b, sh), t = std::min(t, sh - b);
  float w = std::max(rect.width, 0.f), h = std::max(rect.height, 0.f);
  // Each axis shrinks on its own: borders of 30 and 30 in a width of 30 get factor 0.5 and meet at
  // 15.
  float kx = l + r > w && l + r > 0.f ? w / (l + r) : 1.f, ky = b + t > h && b + t > 0.f ? h / (b + t) : 1.f;
  xs[0] = rect.x, xs[1] = rect.x + l * kx, xs[2] = rect.x + w - r * kx, xs[3] = rect.x + w;
  ys[0] = rect.y, ys[1] = rect.y + b * ky, ys[2] = rect.y + h - t * ky, ys[3] = rect.y + h;
  // The uv edges use the unshrunk borders, so a squeezed corner still shows its whole part of the
  // sprite.
  us[0] = 0.f, us[1] = l / sw, us[2] = 1.f - r / sw, us[3] = 1.f;
  vs[0] = 0.f, vs[1] = b / sh, vs[2] = 1.f - t / sh, vs[3] = 1.f;
}

}  // namespace fs
