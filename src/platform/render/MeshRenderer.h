#pragma once
// MeshRenderer: draws a primitive shape (or a static mesh from a file) at its object's pose (the interpolated pose of a
// physics body or character motor at or above it, so motion between fixed steps is smooth: see DrawListBuilder) with a
// list of materials. The materials are this renderer's own instances; the first one shades the shape. In content,
// "color" is a short form for the first material's colour. `meshFile` names a mesh in the content folder (see
// MeshLibrary); when set it replaces `mesh`, and a file that does not load draws nothing (with one error the first
// time).
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/Material.h"
#include "platform/render/PrimitiveMesh.h"
#include "platform/scene/Component.h"

namespace fs {

class MeshRenderer final : public Component {
 public:
  // ---- designer fields
  PrimitiveType mesh = PrimitiveType::Cube;
  std::string meshFile;             // resource path of a static mesh ("" draws `mesh`)
  std::vector<Material> materials;  // empty: one white material
  bool castShadow = false;          // a soft blob shadow on the ground below it

  // ---- materials (per-renderer instances)
  Material& material();  // the first, made when there is none
  const Material* firstMaterial() const { return materials.empty() ? nullptr : &materials.front(); }
  Color color() const;
  void SetColor(Color c);

  // ---- drawing (DrawListBuilder works out where it is drawn)
  // The loaded static mesh (null when `meshFile` is "" or does not load; loads on first use).
  const MeshData* FileMesh() const;

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;

 private:
  mutable std::string _loadedFile;
  mutable const MeshData* _fileMesh = nullptr;
};

}  // namespace fs
