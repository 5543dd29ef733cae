#include "world/WaterMove.h"

#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"

namespace fs {

FS_COMPONENT(WaterMove) { type.Field("ScrollX", &WaterMove::ScrollX).Field("ScrollY", &WaterMove::ScrollY); }

void WaterMove::Update() {
  MeshRenderer* mesh = gameObject().GetComponent<MeshRenderer>();
  if (!mesh) return;
  const float t = Time::time();
  // Kept within one texture width so that the offset never loses precision.
  mesh->material().textureOffset = Vector2(Math::Repeat(ScrollX * t, 1.f), Math::Repeat(ScrollY * t, 1.f));
}

}  // namespace fs
