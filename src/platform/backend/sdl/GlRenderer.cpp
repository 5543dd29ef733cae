/*
 * Draws a frame with OpenGL from a prepared draw list: first the cameras that render into
 * textures, then the main view, then the interface on top. Init has to run with a current context
 * before anything is drawn; it builds the common shaders, uploads the primitive meshes and creates
 * the shared buffers. Within a view the order is sky, shapes, shadows, particles, and the later
 * steps rely on the depth the shapes wrote. All shape instances of a view go into one buffer in
 * sorted order, and runs of alike items become single instanced draws. Shadows and particles share
 * one vertex list and one drawing routine.
 */
#include "platform/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "ShaderSources.h"
#include "platform/backend/sdl/GlApi.h"
#include "platform/backend/sdl/GlShader.h"
#include "platform/backend/sdl/GlTextures.h"
#include "platform/backend/sdl/GlUiRenderer.h"
#include "platform/render/DrawListBuilder.h"
#include "platform/render/Material.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"

namespace fs {

namespace {

// The shaders are in shaders/ (Shape.vert explains why light and fog are worked out per facet).
constexpr float kShadowAlpha = 0.35f;
// 12 floats for three matrix rows, 4 for colour, 3 for emission and 1 for unlit make 20.
// DrawShapes fills and reads the instance buffer with this layout, as five attributes of 4 floats.
constexpr size_t kInstanceFloats = 20;  // the model matrix's rows, colour, emission and unlit
constexpr size_t kVertexFloats = 8;     // position, normal, uv
constexpr int kSkyRows = 32, kSkyColumns = 4;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

// True for items that need texture coordinates or their own uniforms: they use the surface buffers
// and are drawn one by one instead of in batches.
bool UsesSurfaceShader(const Material& m) { return m.shader != MaterialShader::Standard || !m.mainTexture.empty(); }

// Mode 0 shows both sides, 1 hides front faces, and every other value hides back faces. Which side
// is the front depends on the glFrontFace call in DrawShapes.
void SetCull(int mode) {
  if (mode == 0) {
    glDisable(GL_CULL_FACE);
  } else {
    glEnable(GL_CULL_FACE);
    glCullFace(mode == 1 ? GL_FRONT : GL_BACK);
  }
}

}  // namespace

GlRenderer::GlRenderer(bool gles) : _gles(gles) {}

// Deletes GL objects, so the context has to be current still. Names that are zero were never
// created, as after a failed Init, and are skipped.
GlRenderer::~GlRenderer() {
  auto release = [](MeshBuffers& m) {
    for (unsigned* vao : {&m.vao, &m.surfaceVao})
      if (*vao) glDeleteVertexArrays(1, vao);
    for (unsigned* buffer : {&m.vbo, &m.ibo, &m.surfaceVbo})
      if (*buffer) glDeleteBuffers(1, buffer);
  };
  for (auto& levels : _meshes)
    for (MeshBuffers& m : levels) release(m);
  for (auto& [data, m] : _fileMeshes) release(m);
  if (_skyVao) glDeleteVertexArrays(1, &_skyVao);
  if (_skyVbo) glDeleteBuffers(1, &_skyVbo);
  if (_particleVao) glDeleteVertexArrays(1, &_particleVao);
  if (_particleVbo) glDeleteBuffers(1, &_particleVbo);
  if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
}

// Builds two versions of a mesh, an indexed one for plain shapes and an unindexed one for surface
// materials, each with its own vertex array. Needs _instanceVbo to exist, and leaves no vertex
// array bound.
GlRenderer::MeshBuffers GlRenderer::Upload(const MeshData& data) {
  MeshBuffers m;
  // Flat buffers: the shared vertices, then one vertex per triangle with the facet's normal (turned
  // to the side the mesh's own normals face) as the triangle's last corner.
  // Surface buffers: three vertices per triangle with the facet's normal and texture coordinates
  // projected along the facet's main axis, spanning the mesh's bounds once (so a texture or the
  // dissolve noise covers each side of a shape).
  std::vector<float> flat, surface;
  std::vector<uint32_t> indices;
  flat.reserve((data.vertices.size() + data.indices.size() / 3) * 6);
  for (const auto& v : data.vertices)
    flat.insert(flat.end(), {v.position.x, v.position.y, v.position.z, 0.f, 1.f, 0.f});
  surface.reserve(data.indices.size() * kVertexFloats);
  // A mesh that is flat along one axis has zero size there; the minimum keeps the division for the
  // texture coordinates finite.
  Vector3 size = glm::max(data.boundsMax - data.boundsMin, Vector3{1e-6f});
  for (size_t t = 0; t + 2 < data.indices.size(); t += 3) {
    uint32_t i[3] = {data.indices[t], data.indices[t + 1], data.indices[t + 2]};
    // Triangles that refer to vertices outside the mesh are dropped, so broken indices never reach
    // the GPU.
    if (i[0] >= data.vertices.size() || i[1] >= data.vertices.size() || i[2] >= data.vertices.size()) continue;
    const auto &a = data.vertices[i[0]], &b = data.vertices[i[1]], &c = data.vertices[i[2]];
    Vector3 n = Math::Cross(b.position - a.position, c.position - a.position);
    float len = Math::Magnitude(n);
    // The cross product's length is twice the triangle's area. A triangle with nearly none has no
    // usable direction and takes its first vertex's normal.
    n = len > 1e-12f ? n / len : a.normal;
    // Only the normal is flipped, not the winding, so lighting follows the mesh's normals while
    // culling still follows the index order.
    if (Math::Dot(n, a.normal + b.normal + c.normal) < 0.f) n = -n;
    // The index of the vertex appended next, at 6 floats each. A mesh with 8 vertices gives its
    // first triangle index 8, its second 9.
    auto own = uint32_t(flat.size() / 6);
    flat.insert(flat.end(), {c.position.x, c.position.y, c.position.z, n.x, n.y, n.z});
    indices.insert(indices.end(), {i[0], i[1], own});
    Vector3 an = glm::abs(n);
    int axis = an.x >= an.y && an.x >= an.z ? 0 : an.y >= an.z ? 1 : 2;
    // Picks the two axes across the facet: one facing x maps z and y, one facing y maps x and z,
    // one facing z maps x and y.
    int ua = axis == 0 ? 2 : 0, va = axis == 1 ? 2 : 1;
    for (const auto* v : {&a, &b, &c}) {
      Vector3 p = (v->position - data.boundsMin) / size;
      surface.insert(surface.end(), {v->position.x, v->position.y, v->position.z, n.x, n.y, n.z, p[ua], p[va]});
    }
  }
  // Enables attributes 3 to 7 and makes them advance once per instance. Their pointers are left to
  // DrawShapes, since the offset changes with every batch.
  auto instanceAttributes = [&] {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (GLuint a = 3; a < 8; ++a) {
      glEnableVertexAttribArray(a);
      glVertexAttribDivisor(a, 1);
    }
  };
  glGenVertexArrays(1, &m.vao);
  glGenBuffers(1, &m.vbo);
  glGenBuffers(1, &m.ibo);
  glBindVertexArray(m.vao);
  glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(flat.size() * sizeof(float)), flat.data(), GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * sizeof(uint32_t)), indices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 6 * sizeof(float), reinterpret_cast<void*>(3 * sizeof(float)));
  // Attribute 2 has no array in this vertex array, so the shader reads the context's constant
  // value, set here to zero.
  glVertexAttrib2f(2, 0.f, 0.f);
  instanceAttributes();
  m.count = static_cast<int>(indices.size());
  glGenVertexArrays(1, &m.surfaceVao);
  glGenBuffers(1, &m.surfaceVbo);
  glBindVertexArray(m.surfaceVao);
  glBindBuffer(GL_ARRAY_BUFFER, m.surfaceVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(surface.size() * sizeof(float)), surface.data(), GL_STATIC_DRAW);
  constexpr GLsizei stride = kVertexFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  instanceAttributes();
  m.surfaceCount = static_cast<int>(surface.size() / kVertexFloats);
  glBindVertexArray(0);
  return m;
}

// Returns false with the reason in `error` if a common shader or the interface cannot be set up.
// The special shaders are left to Lazy, whose failures do not stop the renderer.
bool GlRenderer::Init(std::string& error) {
  // The programs nearly every frame uses; the masked and the special-material ones are built the
  // first time a frame needs them.
  _lit = std::make_unique<GlShader>();
  _sky = std::make_unique<GlShader>();
  _particle = std::make_unique<GlShader>();
  if (!_lit->Build("lit", "", shaders::kShapeVert, shaders::kLitFrag, _gles, error) ||
      !_sky->Build("sky", "", shaders::kSkyVert, shaders::kSkyFrag, _gles, error) ||
      !_particle->Build("particle", "", shaders::kParticleVert, shaders::kParticleFrag, _gles, error))
    return false;
  // Comes before the uploads because each vertex array made there refers to this buffer.
  glGenBuffers(1, &_instanceVbo);
  for (int i = 0; i < static_cast<int>(PrimitiveType::Count); ++i)
    for (int d = 0; d < PrimitiveMesh::kDetailLevels; ++d)
      _meshes[i][d] = Upload(PrimitiveMesh::Build(static_cast<PrimitiveType>(i), d));
  // The sky grid covers the screen (normalised device coordinates), as triangles.
  std::vector<float> sky;
  for (int r = 0; r < kSkyRows; ++r) {
    for (int c = 0; c < kSkyColumns; ++c) {
      float x0 = -1.f + 2.f * float(c) / kSkyColumns, x1 = -1.f + 2.f * float(c + 1) / kSkyColumns;
      float y0 = -1.f + 2.f * float(r) / kSkyRows, y1 = -1.f + 2.f * float(r + 1) / kSkyRows;
      // Two triangles per cell, six points of two floats. The 32 by 4 grid gives 768 vertices; its
      // first row runs from y = -1 to -0.9375.
      sky.insert(sky.end(), {x0, y0, x1, y0, x1, y1, x0, y0, x1, y1, x0, y1});
    }
  }
  _skyCount = int(sky.size() / 2);
  glGenVertexArrays(1, &_skyVao);
  glGenBuffers(1, &_skyVbo);
  glBindVertexArray(_skyVao);
  glBindBuffer(GL_ARRAY_BUFFER, _skyVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(sky.size() * sizeof(float)), sky.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
  glGenVertexArrays(1, &_particleVao);
  glGenBuffers(1, &_particleVbo);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  // Position 3, corner 2 and colour 4 make 9 floats, the layout that DrawShadows and DrawParticles
  // append and DrawSoftQuads counts by.
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  _textures = std::make_unique<GlTextures>();
  // The textures are created first because the interface renderer is handed a plain pointer to
  // them.
  _ui = std::make_unique<GlUiRenderer>(_gles, _textures.get());
  return _ui->Init(error, _cacheFolder);
}

void GlRenderer::SetOverlay(std::string text) { _overlay = std::move(text); }

// Primitives come from the table made in Init, with the detail level clamped to its range. File
// meshes are uploaded on first use and kept until the destructor, keyed by address, so the data
// behind an address must not change meanwhile.
const GlRenderer::MeshBuffers& GlRenderer::Buffers(const DrawItem& item) {
  if (!item.file)
    return _meshes[static_cast<int>(item.mesh)][std::clamp(item.detail, 0, PrimitiveMesh::kDetailLevels - 1)];
  auto it = _fileMeshes.find(item.file);
  if (it == _fileMeshes.end()) it = _fileMeshes.emplace(item.file, Upload(*item.file)).first;
  return it->second;
}

// Builds a shader the first time it is asked for. A failed build is remembered in the slot, so it
// is neither compiled nor logged again each frame; callers get null and must handle it.
GlShader* GlRenderer::Lazy(LazyShader& slot, std::string_view name, std::string_view defines, std::string_view vertex,
                           std::string_view fragmentHead, std::string_view fragment) {
  if (slot.shader || slot.failed) return slot.shader.get();
  slot.shader = std::make_unique<GlShader>();
  std::string error;
  if (!slot.shader->Build(name, defines, vertex, std::string(fragmentHead) + std::string(fragment), _gles, error)) {
    Log::Error("renderer: " + error);  // once: the shapes it draws are left out (or drawn unmasked)
    slot.shader.reset();
    slot.failed = true;
  }
  return slot.shader.get();
}

// The usual entry: refreshes the draw list from the world and draws it. Draw can also be given a
// list made elsewhere.
void GlRenderer::Render(World& world, int width, int height) {
  world.GetModule<DrawListBuilder>().Build(_list);
  Draw(world, _list, width, height);
}

void GlRenderer::Draw(World& world, const DrawList& list, int width, int height) {
  _stats = {};
  RenderSettings defaults;
  const RenderSettings& settings = list.settings ? *list.settings : defaults;
  GLint screen = 0;
  // The caller's framebuffer need not be 0, so its binding is remembered here and restored after
  // the secondary views.
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  // glClear is limited by the scissor box, so one left enabled would clear only part of each
  // target.
  glDisable(GL_SCISSOR_TEST);
  // Secondary views first: each camera with a target texture draws into it.
  for (const ViewDraw& view : list.targets) {
    GlTextures::Target* target = _textures->EnsureTarget(view.targetTexture, view.targetWidth, view.targetHeight);
    if (!target) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    // glClear also obeys the depth mask; with writes off, the old depth values would stay and hide
    // new shapes.
    glDepthMask(GL_TRUE);
    const Color& bg = view.background;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawView(list, view, settings, false);
    target->drawn = true;
    ++_stats.views;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
  glViewport(0, 0, width, height);
  // With no main camera the screen is still cleared, to the horizon colour, and the interface is
  // drawn over it.
  Color clear = list.hasMain ? list.main.background : settings.skyHorizon;
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  Matrix4 mainViewProj = list.main.projection * list.main.view;
  if (list.hasMain) DrawView(list, list.main, settings, true);
  glDisable(GL_CULL_FACE);
  // The main view's matrix is passed only when there is a main camera; otherwise the interface
  // gets null.
  _stats.widgets = _ui->Render(world, width, height, _overlay, list.hasMain ? &mainViewProj : nullptr);
  _stats.drawCalls += _ui->drawCalls();
}

// Draws one camera's view into the bound framebuffer. Only the main view asks for the sky; the
// others keep their clear colour as background.
void GlRenderer::DrawView(const DrawList& list, const ViewDraw& view, const RenderSettings& s, bool sky) {
  Matrix4 viewProj = view.projection * view.view;
  // The sky first over the whole screen (its pixels only copy a colour, and no depth test is
  // cheaper than testing the whole screen after the shapes), then the shapes over it.
  if (sky) DrawSky(s, viewProj, view.eye);
  DrawShapes(view, s, viewProj, list.time);
  DrawShadows(list.shadows, view.cullingMask, viewProj);
  DrawParticles(list.particles, view.cullingMask, viewProj, view.view);
}

// Covers the screen without testing or writing depth, so the shapes drawn next see only the
// cleared depth. The inverse matrix lets the shader turn screen positions back into world space.
void GlRenderer::DrawSky(const RenderSettings& s, const Matrix4& viewProj, const Vector3& eye) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  _sky->Use();
  Matrix4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(_sky->Uniform(ShaderUniform::InvViewProj), 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(_sky->Uniform(ShaderUniform::Eye), 1, &eye.x);
  Vector3 top = Rgb(s.skyTop), horizon = Rgb(s.skyHorizon);
  glUniform3fv(_sky->Uniform(ShaderUniform::Top), 1, &top.x);
  glUniform3fv(_sky->Uniform(ShaderUniform::Horizon), 1, &horizon.x);
  glBindVertexArray(_skyVao);
  glDrawArrays(GL_TRIANGLES, 0, _skyCount);
  // Depth writes are switched on again because the opaque shapes that follow need them.
  glDepthMask(GL_TRUE);
  ++_stats.drawCalls;
}

// Binds the shader and sets what is common to a whole view. These values belong to the program, so
// DrawShapes calls this whenever it switches to another shader.
void GlRenderer::SetShapeUniforms(const GlShader& shader, const RenderSettings& s, const Matrix4& viewProj) {
  shader.Use();
  glUniformMatrix4fv(shader.Uniform(ShaderUniform::ViewProj), 1, GL_FALSE, &viewProj[0][0]);
  Vector3 light = s.lightDirection(), lightColor = Rgb(s.lightColor) * s.lightIntensity, ambient = Rgb(s.ambientColor);
  glUniform3fv(shader.Uniform(ShaderUniform::LightDir), 1, &light.x);
  glUniform3fv(shader.Uniform(ShaderUniform::LightColor), 1, &lightColor.x);
  glUniform3fv(shader.Uniform(ShaderUniform::Ambient), 1, &ambient.x);
  // The fourth component is not an opacity but the fog switch: 1 for on, 0 for off.
  glUniform4f(shader.Uniform(ShaderUniform::FogColor), s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fog ? 1.f : 0.f);
  glUniform2f(shader.Uniform(ShaderUniform::FogRange), s.fogStart, s.fogEnd);
  // Without a mask, or with a radius that is infinite or not a number, the shader gets radius 0,
  // never a value that would spoil its arithmetic.
  float radius = s.masked() && std::isfinite(s.maskRadius) ? s.maskRadius : 0.f;
  glUniform4f(shader.Uniform(ShaderUniform::Mask), s.maskCenter.x, s.maskCenter.z, radius, s.maskSoftness);
  glUniform3f(shader.Uniform(ShaderUniform::MaskColor), s.maskColor.r, s.maskColor.g, s.maskColor.b);
}

// Sorts the view's items, uploads all their instance data at once, then walks the list and draws
// each run of compatible items. Expects opaque items before transparent ones, since the first
// transparent item ends the sorted part.
void GlRenderer::DrawShapes(const ViewDraw& view, const RenderSettings& s, const Matrix4& viewProj, double now) {
  // Sorted as a copy, so the caller's draw list keeps its order.
  _items.assign(view.items.begin(), view.items.end());
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // The shapes' front faces wind clockwise on screen (left-handed space, +Z into the screen).
  glFrontFace(GL_CW);
  // Opaque plain shapes grouped by depth slab, then mesh and face mode (one instanced draw each),
  // near to far inside a group; then the opaque special materials; then the transparent ones as
  // collected (far to near).
  auto firstTransparent =
      std::find_if(_items.begin(), _items.end(), [](const DrawItem& i) { return i.material->transparent; });
  float nearest = 1e30f, farthest = -1e30f;
  for (auto it = _items.begin(); it != firstTransparent; ++it) {
    nearest = std::min(nearest, it->depth);
    farthest = std::max(farthest, it->depth);
  }
  // A quarter of the opaque depth range: depths from 10 to 50 give slabs of 10, and depth 25 falls
  // in slab 1. The minimum avoids dividing by zero when all shapes are equally far away.
  float slab = std::max((farthest - nearest) / 4.f, 1e-3f);
  // Comparing the slab before the mesh keeps a rough near-to-far order, so near shapes can hide
  // far ones before those are shaded, while alike meshes in a slab still end up side by side.
  auto key = [&](const DrawItem& i) {
    bool special = UsesSurfaceShader(*i.material);
    int meshKey = i.file ? int(PrimitiveType::Count) : int(i.mesh);
    // Special materials all use slab 0 but sort after the plain ones, because false comes before
    // true.
    return std::tuple(special, special ? 0 : int((i.depth - nearest) / slab), meshKey, i.detail,
                      reinterpret_cast<uintptr_t>(i.file), i.material->cull);
  };
  std::stable_sort(_items.begin(), firstTransparent, [&](const DrawItem& a, const DrawItem& b) {
    auto ka = key(a), kb = key(b);
    return ka != kb ? ka < kb : a.depth < b.depth;
  });
  _instances.clear();
  _instances.reserve(_items.size() * kInstanceFloats);
  for (const DrawItem& item : _items) {
    const Material& m = *item.material;
    // The model matrix's rows: the shader finds the clip position with the view's matrix and the
    // normal from the same rows.
    const Matrix4& w = item.model;
    // The matrix is stored by columns, so w[column][row] with a fixed row collects one row. The
    // fourth row of a model matrix is constant and is not sent.
    for (int row = 0; row < 3; ++row) _instances.insert(_instances.end(), {w[0][row], w[1][row], w[2][row], w[3][row]});
    Vector3 e = m.emission ? Rgb(m.emissionColor) : Vector3{0.f};
    bool unlit = m.unlit || m.shader == MaterialShader::PortalVortex;
    // Opaque items always get alpha 1, whatever their colour says.
    _instances.insert(_instances.end(), {m.color.r, m.color.g, m.color.b, m.transparent ? m.color.a : 1.f, e.x, e.y,
                                         e.z, unlit ? 1.f : 0.f});
  }
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  // Item n of the sorted list starts at float n * 20, so the items must not be reordered after
  // this upload.
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(float)), _instances.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  const GlShader* current = nullptr;
  const GlShader* masked = s.masked() ? Lazy(_litMasked, "lit masked", "#define MASKED 1\n", shaders::kShapeVert,
                                             shaders::kMaskGlsl, shaders::kLitFrag)
                                      : nullptr;
  // If the masked variant could not be built, plain shapes are drawn unmasked instead of
  // vanishing.
  const GlShader& plain = masked ? *masked : *_lit;
  // Skips the uniforms when the shader is already active. `current` starts as null in every call,
  // so each view sets its own matrix at least once per shader.
  auto use = [&](const GlShader& shader) {
    if (current == &shader) return;
    current = &shader;
    SetShapeUniforms(shader, s, viewProj);
  };
  bool blending = false;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  for (size_t begin = 0; begin < _items.size();) {
    const DrawItem& first = _items[begin];
    const Material& m = *first.material;
    bool special = UsesSurfaceShader(m);
    size_t end = begin + 1;
    // Extends the batch over neighbours with the same mesh, detail, transparency and cull mode.
    // Transparent items batch only with direct neighbours too, which keeps their far-to-near
    // order. Special items stay single because their settings are uniforms.
    while (!special && end < _items.size() && _items[end].mesh == first.mesh && _items[end].file == first.file &&
           _items[end].detail == first.detail && _items[end].material->transparent == m.transparent &&
           _items[end].material->cull == m.cull && !UsesSurfaceShader(*_items[end].material))
      ++end;
    if (m.transparent != blending) {
      blending = m.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      // Transparent shapes still test depth but do not write it, so they cannot cut out what is
      // blended later.
      glDepthMask(blending ? GL_FALSE : GL_TRUE);
    }
    // Any other special item, such as a Standard material with a texture, uses kind 0.
    int kind = m.shader == MaterialShader::Dissolve ? 1 : m.shader == MaterialShader::PortalVortex ? 2 : 0;
    GlShader* surface = nullptr;
    if (special) {
      static constexpr const char* kDefines[] = {"#define SURFACE 1\n#define KIND 0\n",
                                                 "#define SURFACE 1\n#define KIND 1\n",
                                                 "#define SURFACE 1\n#define KIND 2\n"};
      static constexpr const char* kNames[] = {"textured surface", "dissolve", "portal vortex"};
      surface = Lazy(_surfaces[kind], kNames[kind], kDefines[kind], shaders::kShapeVert, shaders::kMaskGlsl,
                     shaders::kSurfaceFrag);
    }
    if (special && !surface) {  // its error is in the log
      begin = end;
      continue;
    }
    SetCull(m.cull);
    if (special) {
      use(*surface);
      unsigned mainTex = _textures->Texture(m.mainTexture);
      unsigned noiseTex = _textures->Texture(m.noiseTexture.empty() ? "Noise" : m.noiseTexture);
      // A named noise texture that cannot be had is replaced by the default one.
      if (!noiseTex) noiseTex = _textures->Texture("Noise");
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, mainTex);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, noiseTex);
      // Unit 0 is made active again so that later texture binds do not land on the noise unit.
      glActiveTexture(GL_TEXTURE0);
      glUniform1i(surface->Uniform(ShaderUniform::MainTex), 0);
      glUniform1i(surface->Uniform(ShaderUniform::NoiseTex), 1);
      glUniform1i(surface->Uniform(ShaderUniform::HasMain), mainTex ? 1 : 0);
      glUniform4f(surface->Uniform(ShaderUniform::MainST), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                  m.textureOffset.y);
      float cutoff = std::isfinite(m.cutoff) ? m.cutoff : 0.f, width = std::isfinite(m.edgeWidth) ? m.edgeWidth : 0.f;
      glUniform2f(surface->Uniform(ShaderUniform::Cut), cutoff, std::max(width, 0.f));
      glUniform3f(surface->Uniform(ShaderUniform::EdgeColor), m.edgeColor.r, m.edgeColor.g, m.edgeColor.b);
      glUniform3f(surface->Uniform(ShaderUniform::SwirlColor), m.swirlColor.r, m.swirlColor.g, m.swirlColor.b);
      // Worked out in double and cut to its fraction, so the swirl stays smooth after long running
      // times: time 10.5 at speed 0.5 is 5.25 turns, phase 0.25. A negative speed works too, since
      // -0.25 gives 0.75.
      double turns = std::isfinite(m.swirlSpeed) ? now * double(m.swirlSpeed) : 0.0;
      glUniform1f(surface->Uniform(ShaderUniform::Phase), float(turns - std::floor(turns)));
    } else {
      use(plain);
    }
    // May upload a file mesh on first use, which changes the bound vertex array and buffer, so
    // both are bound after it.
    const MeshBuffers& buffers = Buffers(first);
    glBindVertexArray(special ? buffers.surfaceVao : buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    // OpenGL 3.3 has no base-instance draw, so the attribute pointers are moved to the batch's
    // first item. A batch starting at item 3 begins at float 60, byte 240, with its colour at byte
    // 288.
    const size_t base = begin * kInstanceFloats;
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>((base + offset) * sizeof(float)));
    };
    for (GLuint a = 0; a < 5; ++a) attribute(3 + a, 4, a * 4);  // model rows, colour, emission
    if (special)
      glDrawArraysInstanced(GL_TRIANGLES, 0, buffers.surfaceCount, GLsizei(end - begin));
    else
      glDrawElementsInstanced(GL_TRIANGLES, buffers.count, GL_UNSIGNED_INT, nullptr, GLsizei(end - begin));
    ++_stats.drawCalls;
    begin = end;
  }
  _stats.shapes += static_cast<int>(_items.size());
  // Put back for the steps that follow and for the next clear, which needs depth writes on.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void GlRenderer::DrawShadows(const std::vector<ShadowDraw>& shadows, int layers, const Matrix4& viewProj) {
  // A soft dark disc on the ground under every shape that casts one (the scene found the ground).
  _particleVerts.clear();
  for (const ShadowDraw& shadow : shadows) {
    // A disc is drawn only if the camera's mask has its layer's bit; & 31 keeps the shift within
    // 32 bits.
    if (!(layers & (1 << (shadow.layer & 31)))) continue;
    const Vector3& g = shadow.ground;
    // Raised slightly, since a disc exactly level with the ground would flicker against it in the
    // depth test.
    float y = g.y + 0.05f, radius = shadow.radius;
    const Vector2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Vector2& c : corners) {
      _particleVerts.insert(_particleVerts.end(),
                            {g.x + c.x * radius, y, g.z + c.y * radius, c.x, c.y, 0.f, 0.f, 0.f, kShadowAlpha});
    }
  }
  DrawSoftQuads(viewProj, 0.2f);
}

void GlRenderer::DrawParticles(const std::vector<ParticleDraw>& particles, int layers, const Matrix4& viewProj,
                               const Matrix4& view) {
  // Camera-facing quads: the camera's right and up axes in world space span each one.
  Vector3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
  _particleVerts.clear();
  for (const ParticleDraw& p : particles) {
    if (!(layers & (1 << (p.layer & 31)))) continue;
    // The corners run from -1 to 1, so half the size is the right factor: a particle of size 2
    // reaches 1 unit each way from its centre.
    float h = p.size * 0.5f;
    const Color& c = p.color;
    const Vector2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Vector2& k : corners) {
      Vector3 v = p.position + (right * k.x + up * k.y) * h;
      _particleVerts.insert(_particleVerts.end(), {v.x, v.y, v.z, k.x, k.y, c.r, c.g, c.b, c.a});
    }
    ++_stats.particles;
  }
  DrawSoftQuads(viewProj, 0.6f);
}

// The quads gathered in _particleVerts (position, corner, colour), blended over the scene without
// writing depth; `softness` fades each quad towards its edges.
void GlRenderer::DrawSoftQuads(const Matrix4& viewProj, float softness) {
  // Nothing to draw, so neither the GL state nor the draw count changes.
  if (_particleVerts.empty()) return;
  glEnable(GL_DEPTH_TEST);
  // Overlapping quads must all blend, so none may hide another through the depth buffer; shapes in
  // front still cover them.
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  _particle->Use();
  glUniformMatrix4fv(_particle->Uniform(ShaderUniform::ViewProj), 1, GL_FALSE, &viewProj[0][0]);
  glUniform1f(_particle->Uniform(ShaderUniform::Soft), softness);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_particleVerts.size() * sizeof(float)), _particleVerts.data(),
               GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(_particleVerts.size() / 9));
  ++_stats.drawCalls;
  // Depth writes are turned on again because the next view's clear and opaque shapes depend on
  // them.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace fs
