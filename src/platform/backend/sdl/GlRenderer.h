#pragma once
// GlRenderer: draws a frame of the world with OpenGL 3.3 core (or GLES 3.0: same shaders, another
// header): the sky gradient, the primitive shapes of every mesh renderer the main camera sees (one
// directional light, ambient, fog; flat-shaded facets), soft blob shadows, the particles as
// camera-facing quads, and then the widget trees on top. Needs a current GL context.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/RenderScene.h"

namespace fs {

class World;
class GlShader;
class GlUiRenderer;

struct RenderStats {
  int drawCalls = 0;
  int shapes = 0;
  int particles = 0;
  int widgets = 0;
};

class GlRenderer {
 public:
  explicit GlRenderer(bool gles = false);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Compiles the shaders and uploads the meshes and the font atlas; false (with `error`) on failure.
  bool Init(std::string& error);
  // Draws the world into the current framebuffer of `width` x `height` pixels.
  void Render(World& world, int width, int height);
  // A line of text drawn over everything at the top left (the frame-time overlay); "" for none.
  void SetOverlay(std::string text);
  const RenderStats& stats() const { return _stats; }

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;
    int count = 0;
  };
  void DrawSky(World& world, const Matrix4& viewProj, const Vector3& eye);
  void DrawShapes(World& world, const Matrix4& viewProj, const Vector3& eye);
  void DrawShadows(World& world, const Matrix4& viewProj);
  void DrawParticles(World& world, const Matrix4& viewProj, const Matrix4& view);
  void DrawSoftQuads(const Matrix4& viewProj, float softness);

  bool _gles;
  std::unique_ptr<GlShader> _lit, _sky, _particle;
  std::unique_ptr<GlUiRenderer> _ui;
  MeshBuffers _meshes[static_cast<int>(PrimitiveType::Count)];
  unsigned _emptyVao = 0;
  unsigned _particleVao = 0, _particleVbo = 0;
  std::vector<float> _particleVerts;
  unsigned _instanceVbo = 0;
  std::vector<float> _instances;
  std::vector<DrawItem> _items;
  std::string _overlay;
  RenderStats _stats;
};

}  // namespace fs
