/*
 * Registers the designer fields, gives the first material a colour shortcut, and loads the file
 * mesh on demand. Enabling the component adds it to the world's RenderScene and disabling removes
 * it; in between, the scene reads its mesh and first material whenever it collects draw items.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/render/MeshLibrary.h"
#include "platform/render/RenderScene.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"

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

// Goes through material(), so setting a colour on an empty list first creates the one material
// that holds it.
void MeshRenderer::SetColor(Color c) { material().color = c; }

const MeshData* MeshRenderer::FileMesh() const {
  // Only a changed path asks the library again, so a path that gave null is not retried until
  // `meshFile` differs.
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
