#pragma once
// GlRenderer: draws a frame of the world with OpenGL 3.3 core (or GLES 3.0: same shaders, another
// header). First every camera with a target texture draws into its render texture, then the main
// camera draws to the screen: the sky gradient, the shapes of every mesh renderer it sees (one
// directional light, ambient and fog worked out per facet; textured, dissolving and vortex
// materials in a second shader; the radial mask), soft blob shadows, the particles as
// camera-facing quads, and then the widget trees on top. Needs a current GL context.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/math/Math.h"
#include "platform/render/DrawList.h"

namespace fs {

class World;
class GlShader;
class GlTextures;
class GlUiRenderer;
class RenderSettings;

struct RenderStats {
  int drawCalls = 0;
  int shapes = 0;
  int particles = 0;
  int widgets = 0;
  int views = 0;  // render textures drawn
};

class GlRenderer {
 public:
  explicit GlRenderer(bool gles = false);
  ~GlRenderer();
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Where the font atlas is cached between runs (the game's data folder); "" (the default) keeps
  // no cache. Set before Init.
  void SetCacheFolder(std::string folder) { _cacheFolder = std::move(folder); }
  // Compiles the shaders and uploads the meshes and the font atlas; false (with `error`) on failure.
  bool Init(std::string& error);
  // Draws the world into the current framebuffer of `width` x `height` pixels: fills the frame's
  // draw list on the scene side (DrawListBuilder), then draws it and the widget trees.
  void Render(World& world, int width, int height);
  // Draws `list` (the 3D part reads nothing else), then the world's widget trees.
  void Draw(World& world, const DrawList& list, int width, int height);
  // A line of text drawn over everything at the top left (the frame-time overlay); "" for none.
  void SetOverlay(std::string text);
  const RenderStats& stats() const { return _stats; }

 private:
  struct MeshBuffers {
    unsigned vao = 0, vbo = 0, ibo = 0;  // flat facets (indexed)
    int count = 0;
    unsigned surfaceVao = 0, surfaceVbo = 0;  // three vertices a triangle, with texture coordinates
    int surfaceCount = 0;
  };
  // A program built the first time it is needed (the fragment source is `fragmentHead` then
  // `fragment`); null (with one error logged) when it does not build.
  struct LazyShader {
    std::unique_ptr<GlShader> shader;
    bool failed = false;
  };
  GlShader* Lazy(LazyShader& slot, std::string_view name, std::string_view defines, std::string_view vertex,
                 std::string_view fragmentHead, std::string_view fragment);
  void DrawView(const DrawList& list, const ViewDraw& view, const RenderSettings& s, bool sky);
  void DrawSky(const RenderSettings& s, const Matrix4& viewProj, const Vector3& eye);
  void DrawShapes(const ViewDraw& view, const RenderSettings& s, const Matrix4& viewProj, double time);
  void DrawShadows(const std::vector<ShadowDraw>& shadows, int layers, const Matrix4& viewProj);
  void DrawParticles(const std::vector<ParticleDraw>& particles, int layers, const Matrix4& viewProj,
                     const Matrix4& view);
  void DrawSoftQuads(const Matrix4& viewProj, float softness);
  const MeshBuffers& Buffers(const DrawItem& item);
  MeshBuffers Upload(const MeshData& data);
  void SetShapeUniforms(const GlShader& shader, const RenderSettings& s, const Matrix4& viewProj);

  bool _gles;
  std::unique_ptr<GlShader> _lit, _sky, _particle;
  LazyShader _litMasked, _surfaces[3];  // textured, dissolve, vortex
  std::unique_ptr<GlTextures> _textures;
  std::unique_ptr<GlUiRenderer> _ui;
  MeshBuffers _meshes[static_cast<int>(PrimitiveType::Count)][PrimitiveMesh::kDetailLevels];
  std::unordered_map<const MeshData*, MeshBuffers> _fileMeshes;
  unsigned _skyVao = 0, _skyVbo = 0;
  int _skyCount = 0;
  unsigned _particleVao = 0, _particleVbo = 0;
  std::vector<float> _particleVerts;
  unsigned _instanceVbo = 0;
  std::vector<float> _instances;
  std::vector<DrawItem> _items;
  DrawList _list;
  std::string _overlay;
  std::string _cacheFolder;
  RenderStats _stats;
};

}  // namespace fs
