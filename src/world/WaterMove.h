#pragma once
// WaterMove: a surface whose texture scrolls (surf, streams): the first material of the object's mesh
// moves its texture offset by (ScrollX, ScrollY) texture widths per second of game time.
#include "platform/scene/Component.h"

namespace fs {

class WaterMove : public Component {
 public:
  // ---- designer fields
  float ScrollX = 0.f;
  float ScrollY = 0.f;

  void Update() override;
};

}  // namespace fs
