#include "platform/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include "platform/backend/sdl/GlApi.h"
#include "platform/backend/sdl/GlShader.h"
#include "platform/backend/sdl/GlTextures.h"
#include "platform/backend/sdl/GlUiRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/CameraRig.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

namespace {

// ---- shaders (one source for GL 3.3 core and GLES 3.0)
//
// The software renderer (and a phone's GPU) spends most of a frame shading pixels, so light and fog
// are worked out per facet: every triangle's last corner is a vertex of its own carrying the
// facet's normal, and the colour it gets is used flat over the triangle (the other two corners are
// the mesh's shared vertices, so each vertex is shaded about twice, not six times). The plain
// shader's pixels only mix that colour with the fog (interpolated, so long floors fog evenly); the radial mask and the special materials (textures,
// dissolve, vortex; drawn from a buffer with three vertices per triangle and texture coordinates)
// use the variants below.

constexpr const char* kShapeVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aMvp0;  // per instance: the model-view-projection matrix by columns,
layout(location = 4) in vec4 aMvp1;
layout(location = 5) in vec4 aMvp2;
layout(location = 6) in vec4 aMvp3;
layout(location = 7) in vec4 aModel0;  // the model matrix's rows for world x and z (masks),
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec3 aNormal0;  // the normal matrix by columns,
layout(location = 10) in vec3 aNormal1;
layout(location = 11) in vec3 aNormal2;
layout(location = 12) in vec4 aColor;     // the colour,
layout(location = 13) in vec4 aEmission;  // the emission (rgb) and 1 for unlit (a)
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;  // a: 1 with fog
uniform vec2 uFogRange;
#ifdef SURFACE
out vec4 vColor;
out vec3 vLight;
out vec3 vEmission;
out vec2 vUv;
#else
flat out vec4 vColor;
#endif
out float vFog;  // interpolated: a long floor fogs along its length
#if defined(MASKED) || defined(SURFACE)
out vec2 vGround;
#endif
void main() {
  vec4 clip = mat4(aMvp0, aMvp1, aMvp2, aMvp3) * vec4(aPosition, 1.0);
  gl_Position = clip;
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  bool unlit = aEmission.a > 0.5;
  vec3 light = unlit ? vec3(1.0) : uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  vec3 emission = unlit ? vec3(0.0) : aEmission.rgb;
  // Fog by depth in front of the camera (the clip w).
  float range = max(uFogRange.y - uFogRange.x, 0.001);
  float fog = unlit ? 0.0 : clamp((clip.w - uFogRange.x) / range, 0.0, 1.0) * uFogColor.a;
  vFog = fog;
#if defined(MASKED) || defined(SURFACE)
  vec4 p = vec4(aPosition, 1.0);
  vGround = vec2(dot(aModel0, p), dot(aModel2, p));
#endif
#ifdef SURFACE
  vColor = aColor;
  vLight = light;
  vEmission = emission;
  vUv = aUv;
#else
  vColor = vec4(aColor.rgb * light + emission, aColor.a);
#endif
}
)";

// The radial mask: beyond the radius (on the ground plane) colour drains to a tinted luminance.
constexpr const char* kMaskFunction = R"(
uniform vec4 uMask;  // centre x, centre z, radius (0: off), softness
uniform vec3 uMaskColor;
vec3 Mask(vec3 c, vec2 ground) {
  if (uMask.z <= 0.0) return c;
  float outside = clamp((distance(ground, uMask.xy) - uMask.z) / max(uMask.w, 0.001) + 0.5, 0.0, 1.0);
  return mix(c, vec3(dot(c, vec3(0.3, 0.59, 0.11))) * uMaskColor, outside);
}
)";

constexpr const char* kLitFragment = R"(
flat in vec4 vColor;
in float vFog;
#ifdef MASKED
in vec2 vGround;
#endif
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
#ifdef MASKED
  fragColor = vec4(mix(Mask(vColor.rgb, vGround), uFogColor.rgb, vFog), vColor.a);
#else
  fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, vFog), vColor.a);
#endif
}
)";

constexpr const char* kSurfaceFragment = R"(
in vec4 vColor;
in float vFog;
in vec2 vGround;
in vec3 vLight;
in vec3 vEmission;
in vec2 vUv;
uniform vec4 uFogColor;
uniform int uKind;     // 0 textured, 1 dissolve, 2 portal vortex
uniform int uHasMain;  // a main texture is bound
uniform sampler2D uMainTex;
uniform sampler2D uNoiseTex;
uniform vec4 uMainST;  // scale (xy) and offset (zw) of the main texture
uniform vec2 uCut;     // dissolve cutoff and edge width
uniform vec3 uEdgeColor;
uniform vec3 uSwirlColor;
uniform float uPhase;  // vortex turns so far (0..1)
out vec4 fragColor;
void main() {
  if (uKind == 2) {
    // Three arms winding in towards a bright core, turning with the phase; a soft round rim.
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float arms = 0.5 + 0.5 * sin(3.0 * atan(p.y, p.x) + 10.0 * r - uPhase * 6.2831853);
    float t = clamp(arms * (1.0 - r) + 1.0 - smoothstep(0.0, 0.35, r), 0.0, 1.0);
    float alpha = vColor.a * (1.0 - smoothstep(0.9, 1.0, r));
    if (alpha <= 0.003) discard;
    fragColor = vec4(mix(vColor.rgb, uSwirlColor, t), alpha);
    return;
  }
  vec4 base = vColor;
  if (uHasMain == 1) base *= texture(uMainTex, vUv * uMainST.xy + uMainST.zw);
  vec3 c = base.rgb * vLight + vEmission;
  if (uKind == 1) {
    // Noise kept inside (0.01, 0.99): a cutoff of 0 keeps every pixel, 1 removes every one.
    float n = texture(uNoiseTex, vUv).r * 0.98 + 0.01;
    if (n < uCut.x) discard;
    if (uCut.x > 0.0 && n < uCut.x + uCut.y) c = uEdgeColor;
  }
  fragColor = vec4(mix(Mask(c, vGround), uFogColor.rgb, vFog), base.a);
}
)";

constexpr const char* kSkyVertex = R"(
layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  // The gradient by the view direction at each corner of a fine grid: the pixels only copy it.
  vec4 p = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uEye);
  vColor = mix(uHorizon, uTop, sqrt(clamp(dir.y, 0.0, 1.0)));
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec3 vColor;
out vec4 fragColor;
void main() { fragColor = vec4(vColor, 1.0); }
)";

constexpr const char* kParticleVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vCorner;
out vec4 vColor;
void main() {
  vCorner = aCorner;
  vColor = aColor;
  gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

constexpr const char* kParticleFragment = R"(
in vec2 vCorner;
in vec4 vColor;
uniform float uSoft;
out vec4 fragColor;
void main() {
  // A soft round sprite (a shadow blob uses the same shape, darker and softer).
  float r = length(vCorner);
  float a = vColor.a * (1.0 - smoothstep(uSoft, 1.0, r));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
)";

constexpr float kShadowAlpha = 0.35f;
constexpr size_t kInstanceFloats = 41;  // clip and model matrices, normal matrix, colour, emission and unlit
constexpr size_t kVertexFloats = 8;     // position, normal, uv
constexpr int kSkyRows = 32, kSkyColumns = 4;

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

bool UsesSurfaceShader(const Material& m) { return m.shader != MaterialShader::Standard || !m.mainTexture.empty(); }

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
  for (const auto& v : data.vertices) flat.insert(flat.end(), {v.position.x, v.position.y, v.position.z, 0.f, 1.f, 0.f});
  surface.reserve(data.indices.size() * kVertexFloats);
  Vector3 size = glm::max(data.boundsMax - data.boundsMin, Vector3{1e-6f});
  for (size_t t = 0; t + 2 < data.indices.size(); t += 3) {
    uint32_t i[3] = {data.indices[t], data.indices[t + 1], data.indices[t + 2]};
    if (i[0] >= data.vertices.size() || i[1] >= data.vertices.size() || i[2] >= data.vertices.size()) continue;
    const auto &a = data.vertices[i[0]], &b = data.vertices[i[1]], &c = data.vertices[i[2]];
    Vector3 n = Math::Cross(b.position - a.position, c.position - a.position);
    float len = Math::Magnitude(n);
    n = len > 1e-12f ? n / len : a.normal;
    if (Math::Dot(n, a.normal + b.normal + c.normal) < 0.f) n = -n;
    auto own = uint32_t(flat.size() / 6);
    flat.insert(flat.end(), {c.position.x, c.position.y, c.position.z, n.x, n.y, n.z});
    indices.insert(indices.end(), {i[0], i[1], own});
    Vector3 an = glm::abs(n);
    int axis = an.x >= an.y && an.x >= an.z ? 0 : an.y >= an.z ? 1 : 2;
    int ua = axis == 0 ? 2 : 0, va = axis == 1 ? 2 : 1;
    for (const auto* v : {&a, &b, &c}) {
      Vector3 p = (v->position - data.boundsMin) / size;
      surface.insert(surface.end(), {v->position.x, v->position.y, v->position.z, n.x, n.y, n.z, p[ua], p[va]});
    }
  }
  auto instanceAttributes = [&] {
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (GLuint a = 3; a < 14; ++a) {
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

bool GlRenderer::Init(std::string& error) {
  std::string mask = kMaskFunction;
  _lit = std::make_unique<GlShader>();
  _litMasked = std::make_unique<GlShader>();
  _surface = std::make_unique<GlShader>();
  _sky = std::make_unique<GlShader>();
  _particle = std::make_unique<GlShader>();
  if (!_lit->Build("lit", kShapeVertex, kLitFragment, _gles, error) ||
      !_litMasked->Build("lit masked", std::string("#define MASKED 1\n") + kShapeVertex,
                         "#define MASKED 1\n" + mask + kLitFragment, _gles, error) ||
      !_surface->Build("surface", std::string("#define SURFACE 1\n") + kShapeVertex, mask + kSurfaceFragment, _gles,
                       error) ||
      !_sky->Build("sky", kSkyVertex, kSkyFragment, _gles, error) ||
      !_particle->Build("particle", kParticleVertex, kParticleFragment, _gles, error))
    return false;
  glGenBuffers(1, &_instanceVbo);
  for (int i = 0; i < static_cast<int>(PrimitiveType::Count); ++i)
    for (int d = 0; d < PrimitiveMesh::kDetailLevels; ++d) _meshes[i][d] = Upload(PrimitiveMesh::Build(static_cast<PrimitiveType>(i), d));
  // The sky grid covers the screen (normalised device coordinates), as triangles.
  std::vector<float> sky;
  for (int r = 0; r < kSkyRows; ++r) {
    for (int c = 0; c < kSkyColumns; ++c) {
      float x0 = -1.f + 2.f * float(c) / kSkyColumns, x1 = -1.f + 2.f * float(c + 1) / kSkyColumns;
      float y0 = -1.f + 2.f * float(r) / kSkyRows, y1 = -1.f + 2.f * float(r + 1) / kSkyRows;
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
  constexpr GLsizei stride = 9 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(3 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(5 * sizeof(float)));
  glBindVertexArray(0);
  _textures = std::make_unique<GlTextures>();
  _ui = std::make_unique<GlUiRenderer>(_gles, _textures.get());
  return _ui->Init(error);
}

void GlRenderer::SetOverlay(std::string text) { _overlay = std::move(text); }

const GlRenderer::MeshBuffers& GlRenderer::Buffers(const DrawItem& item) {
  if (!item.file) return _meshes[static_cast<int>(item.mesh)][std::clamp(item.detail, 0, PrimitiveMesh::kDetailLevels - 1)];
  auto it = _fileMeshes.find(item.file);
  if (it == _fileMeshes.end()) it = _fileMeshes.emplace(item.file, Upload(*item.file)).first;
  return it->second;
}

void GlRenderer::Render(World& world, int width, int height) {
  _stats = {};
  RenderSettings defaults;
  RenderScene& scene = world.GetModule<RenderScene>();
  const RenderSettings* settings = scene.settings();
  if (!settings) settings = &defaults;
  GLint screen = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screen);
  glDisable(GL_SCISSOR_TEST);
  // Secondary views first: each camera with a target texture draws into it.
  for (const Ref<Camera>& ref : world.GetModule<CameraRig>().cameras()) {
    Camera* c = ref.Get();
    if (!c || !c->isActiveAndEnabled() || c->targetTexture.empty()) continue;
    Vector2 size = c->pixelSize();
    GlTextures::Target* target = _textures->EnsureTarget(c->targetTexture, int(size.x), int(size.y));
    if (!target) continue;
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glViewport(0, 0, target->width, target->height);
    glDepthMask(GL_TRUE);
    const Color& bg = c->backgroundColor;
    glClearColor(bg.r, bg.g, bg.b, bg.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawView(world, *c, *settings, false);
    target->drawn = true;
    ++_stats.views;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screen));
  glViewport(0, 0, width, height);
  Camera* camera = Camera::main();
  Color clear = camera ? camera->backgroundColor : settings->skyHorizon;
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) DrawView(world, *camera, *settings, true);
  glDisable(GL_CULL_FACE);
  _stats.widgets = _ui->Render(world, width, height, _overlay);
  _stats.drawCalls += _ui->drawCalls();
}

void GlRenderer::DrawView(World& world, const Camera& camera, const RenderSettings& s, bool sky) {
  Matrix4 view = camera.worldToCameraMatrix();
  Matrix4 viewProj = camera.projectionMatrix() * view;
  // The sky first over the whole screen (its pixels only copy a colour, and no depth test is
  // cheaper than testing the whole screen after the shapes), then the shapes over it.
  if (sky) DrawSky(s, viewProj, camera.position());
  DrawShapes(world, camera, s, viewProj);
  DrawShadows(world, camera.cullingMask, viewProj);
  DrawParticles(world, camera.cullingMask, viewProj, view);
}

void GlRenderer::DrawSky(const RenderSettings& s, const Matrix4& viewProj, const Vector3& eye) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  _sky->Use();
  Matrix4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(_sky->Uniform("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(_sky->Uniform("uEye"), 1, &eye.x);
  Vector3 top = Rgb(s.skyTop), horizon = Rgb(s.skyHorizon);
  glUniform3fv(_sky->Uniform("uTop"), 1, &top.x);
  glUniform3fv(_sky->Uniform("uHorizon"), 1, &horizon.x);
  glBindVertexArray(_skyVao);
  glDrawArrays(GL_TRIANGLES, 0, _skyCount);
  glDepthMask(GL_TRUE);
  ++_stats.drawCalls;
}

void GlRenderer::SetShapeUniforms(const GlShader& shader, const RenderSettings& s) {
  shader.Use();
  Vector3 light = s.lightDirection(), lightColor = Rgb(s.lightColor) * s.lightIntensity, ambient = Rgb(s.ambientColor);
  glUniform3fv(shader.Uniform("uLightDir"), 1, &light.x);
  glUniform3fv(shader.Uniform("uLightColor"), 1, &lightColor.x);
  glUniform3fv(shader.Uniform("uAmbient"), 1, &ambient.x);
  glUniform4f(shader.Uniform("uFogColor"), s.fogColor.r, s.fogColor.g, s.fogColor.b, s.fog ? 1.f : 0.f);
  glUniform2f(shader.Uniform("uFogRange"), s.fogStart, s.fogEnd);
  float radius = s.masked() && std::isfinite(s.maskRadius) ? s.maskRadius : 0.f;
  glUniform4f(shader.Uniform("uMask"), s.maskCenter.x, s.maskCenter.z, radius, s.maskSoftness);
  glUniform3f(shader.Uniform("uMaskColor"), s.maskColor.r, s.maskColor.g, s.maskColor.b);
}

void GlRenderer::DrawShapes(World& world, const Camera& camera, const RenderSettings& s, const Matrix4& viewProj) {
  RenderScene& scene = world.GetModule<RenderScene>();
  scene.Collect(camera, _items);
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
  float slab = std::max((farthest - nearest) / 4.f, 1e-3f);
  auto key = [&](const DrawItem& i) {
    bool special = UsesSurfaceShader(*i.material);
    int meshKey = i.file ? int(PrimitiveType::Count) : int(i.mesh);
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
    Matrix4 mvp = viewProj * item.model;
    _instances.insert(_instances.end(), &mvp[0][0], &mvp[0][0] + 16);
    // Rows 0 and 2 of the model matrix: world x and z of a point (the radial mask).
    const Matrix4& w = item.model;
    _instances.insert(_instances.end(), {w[0][0], w[1][0], w[2][0], w[3][0], w[0][2], w[1][2], w[2][2], w[3][2]});
    glm::mat3 m3(item.model);
    glm::mat3 normal = std::fabs(glm::determinant(m3)) > 1e-12f ? glm::transpose(glm::inverse(m3)) : m3;
    _instances.insert(_instances.end(), &normal[0][0], &normal[0][0] + 9);
    Vector3 e = m.emission ? Rgb(m.emissionColor) : Vector3{0.f};
    bool unlit = m.unlit || m.shader == MaterialShader::PortalVortex;
    _instances.insert(_instances.end(), {m.color.r, m.color.g, m.color.b, m.transparent ? m.color.a : 1.f, e.x, e.y,
                                         e.z, unlit ? 1.f : 0.f});
  }
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(float)), _instances.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  const GlShader* current = nullptr;
  const GlShader& plain = s.masked() ? *_litMasked : *_lit;
  auto use = [&](const GlShader& shader) {
    if (current == &shader) return;
    current = &shader;
    SetShapeUniforms(shader, s);
  };
  bool blending = false;
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  double now = Time::time();
  for (size_t begin = 0; begin < _items.size();) {
    const DrawItem& first = _items[begin];
    const Material& m = *first.material;
    bool special = UsesSurfaceShader(m);
    size_t end = begin + 1;
    while (!special && end < _items.size() && _items[end].mesh == first.mesh && _items[end].file == first.file &&
           _items[end].detail == first.detail &&
           _items[end].material->transparent == m.transparent && _items[end].material->cull == m.cull &&
           !UsesSurfaceShader(*_items[end].material))
      ++end;
    if (m.transparent != blending) {
      blending = m.transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
      } else {
        glDisable(GL_BLEND);
      }
      glDepthMask(blending ? GL_FALSE : GL_TRUE);
    }
    SetCull(m.cull);
    if (special) {
      use(*_surface);
      int kind = m.shader == MaterialShader::Dissolve ? 1 : m.shader == MaterialShader::PortalVortex ? 2 : 0;
      glUniform1i(_surface->Uniform("uKind"), kind);
      unsigned mainTex = _textures->Texture(m.mainTexture);
      unsigned noiseTex = _textures->Texture(m.noiseTexture.empty() ? "Noise" : m.noiseTexture);
      if (!noiseTex) noiseTex = _textures->Texture("Noise");
      glActiveTexture(GL_TEXTURE0);
      glBindTexture(GL_TEXTURE_2D, mainTex);
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, noiseTex);
      glActiveTexture(GL_TEXTURE0);
      glUniform1i(_surface->Uniform("uMainTex"), 0);
      glUniform1i(_surface->Uniform("uNoiseTex"), 1);
      glUniform1i(_surface->Uniform("uHasMain"), mainTex ? 1 : 0);
      glUniform4f(_surface->Uniform("uMainST"), m.textureScale.x, m.textureScale.y, m.textureOffset.x,
                  m.textureOffset.y);
      float cutoff = std::isfinite(m.cutoff) ? m.cutoff : 0.f, width = std::isfinite(m.edgeWidth) ? m.edgeWidth : 0.f;
      glUniform2f(_surface->Uniform("uCut"), cutoff, std::max(width, 0.f));
      glUniform3f(_surface->Uniform("uEdgeColor"), m.edgeColor.r, m.edgeColor.g, m.edgeColor.b);
      glUniform3f(_surface->Uniform("uSwirlColor"), m.swirlColor.r, m.swirlColor.g, m.swirlColor.b);
      double turns = std::isfinite(m.swirlSpeed) ? now * double(m.swirlSpeed) : 0.0;
      glUniform1f(_surface->Uniform("uPhase"), float(turns - std::floor(turns)));
    } else {
      use(plain);
    }
    const MeshBuffers& buffers = Buffers(first);
    glBindVertexArray(special ? buffers.surfaceVao : buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    const size_t base = begin * kInstanceFloats;
    auto attribute = [&](GLuint index, GLint size, size_t offset) {
      glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>((base + offset) * sizeof(float)));
    };
    for (GLuint a = 0; a < 6; ++a) attribute(3 + a, 4, a * 4);  // clip matrix, model rows
    for (GLuint a = 0; a < 3; ++a) attribute(9 + a, 3, 24 + a * 3);
    attribute(12, 4, 33);
    attribute(13, 4, 37);
    if (special)
      glDrawArraysInstanced(GL_TRIANGLES, 0, buffers.surfaceCount, GLsizei(end - begin));
    else
      glDrawElementsInstanced(GL_TRIANGLES, buffers.count, GL_UNSIGNED_INT, nullptr, GLsizei(end - begin));
    ++_stats.drawCalls;
    begin = end;
  }
  _stats.shapes += static_cast<int>(_items.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glDisable(GL_CULL_FACE);
  glBindVertexArray(0);
}

void GlRenderer::DrawShadows(World& world, int layers, const Matrix4& viewProj) {
  // A soft dark disc on the ground under every shape that casts one: the first surface below it
  // that does not belong to the shape's own object.
  _particleVerts.clear();
  for (const Ref<MeshRenderer>& ref : world.GetModule<RenderScene>().renderers()) {
    MeshRenderer* r = ref.Get();
    if (!r || !r->castShadow || !(layers & (1 << (r->gameObject().layer() & 31)))) continue;
    Matrix4 model = r->RenderMatrix();
    Vector3 centre{model[3]};
    float radius = 0.6f * std::max(Math::Magnitude(Vector3{model[0]}), Math::Magnitude(Vector3{model[2]}));
    float ground = -1e9f;
    for (const RaycastHit& hit : Physics::RaycastAll(centre, Vec3::down, 50.f)) {
      if (!hit.collider || hit.collider->transform().root() == r->transform().root()) continue;
      ground = std::max(ground, hit.point.y);
    }
    if (ground < -1e8f) continue;
    float y = ground + 0.05f;
    const Vector2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    for (const Vector2& c : corners) {
      _particleVerts.insert(_particleVerts.end(), {centre.x + c.x * radius, y, centre.z + c.y * radius, c.x, c.y, 0.f,
                                                   0.f, 0.f, kShadowAlpha});
    }
  }
  DrawSoftQuads(viewProj, 0.2f);
}

void GlRenderer::DrawParticles(World& world, int layers, const Matrix4& viewProj, const Matrix4& view) {
  // Camera-facing quads: the camera's right and up axes in world space span each one.
  Vector3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
  _particleVerts.clear();
  for (const Ref<ParticleSystem>& ref : world.GetModule<RenderScene>().particles()) {
    ParticleSystem* ps = ref.Get();
    if (!ps || !(layers & (1 << (ps->gameObject().layer() & 31)))) continue;
    for (const Particle& p : ps->particles()) {
      float h = ps->SizeOf(p) * 0.5f;
      Color c = ps->ColorOf(p);
      const Vector2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
      for (const Vector2& k : corners) {
        Vector3 v = p.position + (right * k.x + up * k.y) * h;
        _particleVerts.insert(_particleVerts.end(), {v.x, v.y, v.z, k.x, k.y, c.r, c.g, c.b, c.a});
      }
      ++_stats.particles;
    }
  }
  DrawSoftQuads(viewProj, 0.6f);
}

// The quads gathered in _particleVerts (position, corner, colour), blended over the scene without
// writing depth; `softness` fades each quad towards its edges.
void GlRenderer::DrawSoftQuads(const Matrix4& viewProj, float softness) {
  if (_particleVerts.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  _particle->Use();
  glUniformMatrix4fv(_particle->Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  glUniform1f(_particle->Uniform("uSoft"), softness);
  glBindVertexArray(_particleVao);
  glBindBuffer(GL_ARRAY_BUFFER, _particleVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_particleVerts.size() * sizeof(float)), _particleVerts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(_particleVerts.size() / 9));
  ++_stats.drawCalls;
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

}  // namespace fs
