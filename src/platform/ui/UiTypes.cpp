/*
 * Builds rotation maps and finds the screen-aligned box around a mapped rectangle.
 */
#include "platform/ui/UiTypes.h"

#include <algorithm>
#include <cmath>

namespace fs {

Affine2 Affine2::Rotation(float degrees) {
  float r = degrees * Math::Deg2Rad, cs = std::cos(r), sn = std::sin(r);
  return {cs, sn, -sn, cs, 0, 0};
}

Rect Affine2::MapBounds(const Rect& r) const {
  if (b == 0.f && c == 0.f) {
    // No rotation (nearly every widget): scale and move the corners directly.
    float x0 = a * r.x + tx, x1 = a * (r.x + r.width) + tx;
    float y0 = d * r.y + ty, y1 = d * (r.y + r.height) + ty;
    // A negative scale swaps the corners, hence the min and max: a = -1, x = 0 and width 10 give
    // x0 = 0 and x1 = -10, a box from -10 to 0.
    return Rect::MinMax({std::min(x0, x1), std::min(y0, y1)}, {std::max(x0, x1), std::max(y0, y1)});
  }
  Vector2 p[4] = {Apply(r.min()), Apply({r.x + r.width, r.y}), Apply(r.max()), Apply({r.x, r.y + r.height})};
  Vector2 lo = p[0], hi = p[0];
  for (auto& q : p) {
    lo = glm::min(lo, q);
    hi = glm::max(hi, q);
  }
  return Rect::MinMax(lo, hi);
}

}  // namespace fs
