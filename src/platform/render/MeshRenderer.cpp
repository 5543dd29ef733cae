#include "platform/render/MeshRenderer.h"

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderScene.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

FS_ENUM(fs::PrimitiveType, {"Cube", fs::PrimitiveType::Cube}, {"Sphere", fs::PrimitiveType::Sphere},
        {"Capsule", fs::PrimitiveType::Capsule}, {"Cylinder", fs::PrimitiveType::Cylinder},
        {"Cone", fs::PrimitiveType::Cone}, {"Plane", fs::PrimitiveType::Plane}, {"Quad", fs::PrimitiveType::Quad},
        {"Torus", fs::PrimitiveType::Torus});

namespace fs {

FS_COMPONENT(MeshRenderer) {
  type.Field("mesh", &MeshRenderer::mesh)
      .Field("meshFile", &MeshRenderer::meshFile)
      .Field("materials", &MeshRenderer::materials)
      .Property("color", &MeshRenderer::color, &MeshRenderer::SetColor)
      .Field("castShadow", &MeshRenderer::castShadow);
}

Material& MeshRenderer::material() {
  if (materials.empty()) materials.emplace_back();
  return materials.front();
}

Color MeshRenderer::color() const { return materials.empty() ? Color::White() : materials.front().color; }

void MeshRenderer::SetColor(Color c) { material().color = c; }

Matrix4 MeshRenderer::RenderMatrix() const {
  // The local chain from the nearest moving body down to this object, then the body's drawn pose.
  Matrix4 below(1.f);
  for (const Transform* t = &transform(); t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const auto* motor = o.GetComponent<CharacterMotor>(); motor && motor->enabled()) {
      return Math::TRS(motor->InterpolatedPosition(), motor->InterpolatedRotation(), t->lossyScale()) * below;
    }
    if (const auto* body = o.GetComponent<Rigidbody>(); body && body->enabled() && body->simulated()) {
      return Math::TRS(body->InterpolatedPosition(), body->InterpolatedRotation(), t->lossyScale()) * below;
    }
    below = Math::TRS(t->localPosition(), t->localRotation(), t->localScale()) * below;
  }
  return below;
}

const MeshData* MeshRenderer::FileMesh() const {
  if (meshFile != _loadedFile) {
    _loadedFile = meshFile;
    _fileMesh = MeshLibrary::Get(meshFile);
  }
  return _fileMesh;
}

void MeshRenderer::OnEnable() { world().GetModule<RenderScene>().Add(this); }

void MeshRenderer::OnDisable() {
  if (RenderScene* scene = world().FindModule<RenderScene>()) scene->Remove(this);
}

}  // namespace fs
