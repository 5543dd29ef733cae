// What the look tests share. A Look opens a 540x960 window on the offscreen driver, or says in
// `skip` why no GL context can be made (the test then skips), and shoots the world into a
// LookFrame; where the environment variable it was made with names a folder, each frame is also
// written there as <name>.png, for a look. A LookFrame counts pixels: those that differ from
// another frame's, and those a colour test picks, on the whole frame or in a rectangle.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/OffscreenGl.h"

namespace fs {

struct LookFrame {
  std::vector<uint8_t> rgba;  // rows from the top, four bytes a pixel
  int width = 0, height = 0;

  // Pixels whose absolute differences from `other`'s, summed over the first `channels` channels
  // (red, green, blue), are above `threshold`.
  int Differences(const LookFrame& other, int threshold = 60, int channels = 3) const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size() && i + 3 < other.rgba.size(); i += 4) {
      int d = 0;
      for (int c = 0; c < channels; ++c) d += std::abs(int(rgba[i + size_t(c)]) - int(other.rgba[i + size_t(c)]));
      n += d > threshold;
    }
    return n;
  }
  // Pixels whose red, green and blue `pick(r, g, b)` accepts, on the whole frame.
  template <class Pick>
  int Count(Pick pick) const {
    int n = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) n += pick(int(rgba[i]), int(rgba[i + 1]), int(rgba[i + 2]));
    return n;
  }
  // The same in the columns [x0, x1) of the rows [y0, y1).
  template <class Pick>
  int CountIn(int x0, int y0, int x1, int y1, Pick pick) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        const size_t i = (size_t(y) * size_t(width) + size_t(x)) * 4;
        n += pick(int(rgba[i]), int(rgba[i + 1]), int(rgba[i + 2]));
      }
    return n;
  }
};

struct Look {
  OffscreenGl gl;
  std::string skip;  // why there is no window, when there is none
  const char* keepIn;

  explicit Look(const char* keepInVariable) : keepIn(keepInVariable) {
    std::string error;
    if (!gl.Open(540, 960, error)) skip = "no GL context on the offscreen driver: " + error;
  }
  LookFrame Shoot(World& world, const std::string& name) {
    LookFrame f;
    gl.Shoot(world, f.rgba, keepIn, name);
    f.width = gl.width();
    f.height = gl.height();
    return f;
  }
  // A stage or game run: its world.
  template <class Run>
    requires requires(Run& r) { r.world; }
  LookFrame Shoot(Run& run, const std::string& name) {
    return Shoot(run.world, name);
  }
};

}  // namespace fs
