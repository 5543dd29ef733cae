#pragma once
// RawImage: shows a texture in the widget's rectangle, tinted by its colour: the render texture a
// camera draws into (`Camera::targetTexture` of the same name: chest stage, item preview, star
// row) or, failing that, a texture by name (see TextureLibrary). `uvRect` picks the part shown.
// Without a texture of that name it draws a plain rectangle in its colour.
#include <string>

#include "platform/math/Math.h"
#include "platform/ui/Graphic.h"

namespace fs {

class RawImage final : public Graphic {
 public:
  // ---- designer fields
  std::string texture;
  Vector4 uvRect{0.f, 0.f, 1.f, 1.f};  // x, y, width, height in uv

  // ---- presentation
  void SetTexture(std::string name) { texture = std::move(name); }
};

}  // namespace fs
