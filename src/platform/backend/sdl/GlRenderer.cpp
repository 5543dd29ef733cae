#include "platform/backend/sdl/GlRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/GlApi.h"
#include "platform/backend/sdl/GlShader.h"
#include "platform/backend/sdl/GlUiRenderer.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RaycastHit.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSettings.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

namespace {

// ---- shaders (one source for GL 3.3 core and GLES 3.0)

constexpr const char* kLitVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aModel0;  // per instance: the model matrix by columns,
layout(location = 3) in vec4 aModel1;
layout(location = 4) in vec4 aModel2;
layout(location = 5) in vec4 aModel3;
layout(location = 6) in vec4 aColor;     // the colour,
layout(location = 7) in vec4 aEmission;  // the emission (rgb) and 1 for unlit (a)
uniform mat4 uViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vEmission;
void main() {
  mat4 model = mat4(aModel0, aModel1, aModel2, aModel3);
  vec4 world = model * vec4(aPosition, 1.0);
  vWorld = world.xyz;
  // Only the side matters (the shading normal comes from the facet): the model's own 3x3 keeps it.
  vNormal = mat3(model) * aNormal;
  vColor = aColor;
  vEmission = aEmission;
  gl_Position = uViewProj * world;
}
)";

constexpr const char* kLitFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vEmission;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec3 uEye;
uniform vec4 uFogColor;
uniform vec2 uFogRange;
out vec4 fragColor;
void main() {
  vec3 c = vColor.rgb;
  if (vEmission.a < 0.5) {
    // Flat facets: the face normal from the screen-space derivatives, turned to the mesh's side.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, vNormal) < 0.0) n = -n;
    float diffuse = max(dot(n, -uLightDir), 0.0);
    c = c * (uAmbient + uLightColor * diffuse) + vEmission.rgb;
    float d = distance(vWorld, uEye);
    float f = clamp((d - uFogRange.x) / max(uFogRange.y - uFogRange.x, 0.001), 0.0, 1.0) * uFogColor.a;
    c = mix(c, uFogColor.rgb, f);
  }
  fragColor = vec4(c, vColor.a);
}
)";

constexpr const char* kSkyVertex = R"(
out vec2 vNdc;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vNdc = p;
  gl_Position = vec4(p, 0.9999, 1.0);
}
)";

constexpr const char* kSkyFragment = R"(
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 fragColor;
void main() {
  vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uEye);
  float t = sqrt(clamp(dir.y, 0.0, 1.0));
  fragColor = vec4(mix(uHorizon, uTop, t), 1.0);
}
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
constexpr size_t kInstanceFloats = 24;  // model matrix, colour, emission and unlit

Vector3 Rgb(const Color& c) { return {c.r, c.g, c.b}; }

}  // namespace

GlRenderer::GlRenderer(bool gles) : _gles(gles) {}

GlRenderer::~GlRenderer() {
  for (MeshBuffers& m : _meshes) {
    if (m.vao) glDeleteVertexArrays(1, &m.vao);
    if (m.vbo) glDeleteBuffers(1, &m.vbo);
    if (m.ibo) glDeleteBuffers(1, &m.ibo);
  }
  if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
  if (_particleVao) glDeleteVertexArrays(1, &_particleVao);
  if (_particleVbo) glDeleteBuffers(1, &_particleVbo);
  if (_instanceVbo) glDeleteBuffers(1, &_instanceVbo);
}

bool GlRenderer::Init(std::string& error) {
  _lit = std::make_unique<GlShader>();
  _sky = std::make_unique<GlShader>();
  _particle = std::make_unique<GlShader>();
  if (!_lit->Build("lit", kLitVertex, kLitFragment, _gles, error) ||
      !_sky->Build("sky", kSkyVertex, kSkyFragment, _gles, error) ||
      !_particle->Build("particle", kParticleVertex, kParticleFragment, _gles, error))
    return false;
  for (int i = 0; i < static_cast<int>(PrimitiveType::Count); ++i) {
    MeshData data = PrimitiveMesh::Build(static_cast<PrimitiveType>(i));
    MeshBuffers& m = _meshes[i];
    glGenVertexArrays(1, &m.vao);
    glGenBuffers(1, &m.vbo);
    glGenBuffers(1, &m.ibo);
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.vertices.size() * sizeof(MeshData::Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(data.indices.size() * sizeof(uint32_t)), data.indices.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshData::Vertex),
                          reinterpret_cast<void*>(offsetof(MeshData::Vertex, normal)));
    m.count = static_cast<int>(data.indices.size());
  }
  glGenBuffers(1, &_instanceVbo);
  glGenVertexArrays(1, &_emptyVao);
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
  _ui = std::make_unique<GlUiRenderer>(_gles);
  return _ui->Init(error);
}

void GlRenderer::SetOverlay(std::string text) { _overlay = std::move(text); }

void GlRenderer::Render(World& world, int width, int height) {
  _stats = {};
  glViewport(0, 0, width, height);
  RenderSettings defaults;
  RenderScene& scene = world.GetModule<RenderScene>();
  const RenderSettings* settings = scene.settings();
  if (!settings) settings = &defaults;
  Camera* camera = Camera::main();
  Color clear = camera ? camera->backgroundColor : settings->skyHorizon;
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glClearColor(clear.r, clear.g, clear.b, 1.f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (camera) {
    Matrix4 view = camera->worldToCameraMatrix();
    Matrix4 viewProj = camera->projectionMatrix() * view;
    Vector3 eye = camera->position();
    // Opaque shapes near to far first, the sky after them where nothing covers it: with the depth
    // test rejecting hidden pixels early, each pixel is shaded about once (the software renderer
    // spends most of a frame shading).
    DrawShapes(world, viewProj, eye);
    DrawSky(world, viewProj, eye);
    DrawShadows(world, viewProj);
    DrawParticles(world, viewProj, view);
  }
  _stats.widgets = _ui->Render(world, width, height, _overlay);
  _stats.drawCalls += _stats.widgets;
}

void GlRenderer::DrawSky(World& world, const Matrix4& viewProj, const Vector3& eye) {
  RenderSettings defaults;
  const RenderSettings* s = world.GetModule<RenderScene>().settings();
  if (!s) s = &defaults;
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  _sky->Use();
  Matrix4 inv = glm::inverse(viewProj);
  glUniformMatrix4fv(_sky->Uniform("uInvViewProj"), 1, GL_FALSE, &inv[0][0]);
  glUniform3fv(_sky->Uniform("uEye"), 1, &eye.x);
  Vector3 top = Rgb(s->skyTop), horizon = Rgb(s->skyHorizon);
  glUniform3fv(_sky->Uniform("uTop"), 1, &top.x);
  glUniform3fv(_sky->Uniform("uHorizon"), 1, &horizon.x);
  glBindVertexArray(_emptyVao);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  ++_stats.drawCalls;
}

void GlRenderer::DrawShapes(World& world, const Matrix4& viewProj, const Vector3& eye) {
  RenderScene& scene = world.GetModule<RenderScene>();
  RenderSettings defaults;
  const RenderSettings* s = scene.settings();
  if (!s) s = &defaults;
  Camera* camera = Camera::main();
  scene.Collect(*camera, _items);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_CULL_FACE);
  _lit->Use();
  glUniformMatrix4fv(_lit->Uniform("uViewProj"), 1, GL_FALSE, &viewProj[0][0]);
  Vector3 light = s->lightDirection(), lightColor = Rgb(s->lightColor) * s->lightIntensity, ambient = Rgb(s->ambientColor);
  glUniform3fv(_lit->Uniform("uLightDir"), 1, &light.x);
  glUniform3fv(_lit->Uniform("uLightColor"), 1, &lightColor.x);
  glUniform3fv(_lit->Uniform("uAmbient"), 1, &ambient.x);
  glUniform3fv(_lit->Uniform("uEye"), 1, &eye.x);
  glUniform4f(_lit->Uniform("uFogColor"), s->fogColor.r, s->fogColor.g, s->fogColor.b, s->fog ? 1.f : 0.f);
  glUniform2f(_lit->Uniform("uFogRange"), s->fogStart, s->fogEnd);
  // Opaque shapes near to far (hidden pixels are rejected before shading), transparent ones as
  // collected (far to near); each run of one mesh is one instanced draw from a buffer of all this
  // frame's instances.
  auto firstTransparent = std::find_if(_items.begin(), _items.end(), [](const DrawItem& i) { return i.material->transparent; });
  std::stable_sort(_items.begin(), firstTransparent, [](const DrawItem& a, const DrawItem& b) { return a.depth < b.depth; });
  _instances.clear();
  for (const DrawItem& item : _items) {
    const Material& m = *item.material;
    const float* model = &item.model[0][0];
    _instances.insert(_instances.end(), model, model + 16);
    Vector3 e = m.emission ? Rgb(m.emissionColor) : Vector3{0.f};
    _instances.insert(_instances.end(), {m.color.r, m.color.g, m.color.b, m.transparent ? m.color.a : 1.f, e.x, e.y, e.z,
                                         m.unlit ? 1.f : 0.f});
  }
  glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_instances.size() * sizeof(float)), _instances.data(), GL_STREAM_DRAW);
  constexpr GLsizei stride = kInstanceFloats * sizeof(float);
  bool blending = false;
  glDisable(GL_BLEND);
  for (size_t begin = 0; begin < _items.size();) {
    size_t end = begin + 1;
    bool transparent = _items[begin].material->transparent;
    while (end < _items.size() && _items[end].mesh == _items[begin].mesh &&
           _items[end].material->transparent == transparent)
      ++end;
    if (transparent != blending) {
      blending = transparent;
      if (blending) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
      }
    }
    const MeshBuffers& buffers = _meshes[static_cast<int>(_items[begin].mesh)];
    glBindVertexArray(buffers.vao);
    glBindBuffer(GL_ARRAY_BUFFER, _instanceVbo);
    for (GLuint a = 0; a < 6; ++a) {
      glEnableVertexAttribArray(2 + a);
      glVertexAttribPointer(2 + a, 4, GL_FLOAT, GL_FALSE, stride,
                            reinterpret_cast<void*>((begin * kInstanceFloats + a * 4) * sizeof(float)));
      glVertexAttribDivisor(2 + a, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, buffers.count, GL_UNSIGNED_INT, nullptr, GLsizei(end - begin));
    ++_stats.drawCalls;
    begin = end;
  }
  _stats.shapes = static_cast<int>(_items.size());
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::DrawShadows(World& world, const Matrix4& viewProj) {
  // A soft dark disc on the ground under every shape that casts one: the first surface below it
  // that does not belong to the shape's own object.
  _particleVerts.clear();
  for (const Ref<MeshRenderer>& ref : world.GetModule<RenderScene>().renderers()) {
    MeshRenderer* r = ref.Get();
    if (!r || !r->castShadow) continue;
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

void GlRenderer::DrawParticles(World& world, const Matrix4& viewProj, const Matrix4& view) {
  // Camera-facing quads: the camera's right and up axes in world space span each one.
  Vector3 right{view[0][0], view[1][0], view[2][0]}, up{view[0][1], view[1][1], view[2][1]};
  _particleVerts.clear();
  for (const Ref<ParticleSystem>& ref : world.GetModule<RenderScene>().particles()) {
    ParticleSystem* ps = ref.Get();
    if (!ps) continue;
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

}  // namespace fs

namespace fs {

// The quads gathered in _particleVerts (position, corner, colour), blended over the scene without
// writing depth; `softness` fades each quad towards its edges.
void GlRenderer::DrawSoftQuads(const Matrix4& viewProj, float softness) {
  if (_particleVerts.empty()) return;
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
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
