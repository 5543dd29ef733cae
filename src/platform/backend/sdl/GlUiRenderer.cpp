#include "platform/backend/sdl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/backend/sdl/FontAtlas.h"
#include "platform/backend/sdl/GlApi.h"
#include "platform/backend/sdl/GlShader.h"
#include "platform/render/Camera.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fs {

namespace {

constexpr const char* kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uToClip * vec4(aPosition, 0.0, 1.0);
}
)";

// Modes: 0 plain, 1 text (atlas alpha), 2 rounded panel. A radial fill discards outside its sector.
constexpr const char* kUiFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uAtlas;
uniform vec2 uSize;
uniform float uRadius;
uniform int uRadial;
uniform vec3 uArc;  // centre (uv) and start angle (degrees)
uniform float uSweep;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) {
    c.a *= texture(uAtlas, vUv).r;
  } else if (uMode == 2) {
    vec2 p = (vUv - 0.5) * uSize;
    vec2 q = abs(p) - (uSize * 0.5 - vec2(uRadius));
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - uRadius;
    c.a *= clamp(0.5 - d, 0.0, 1.0);
  }
  if (uRadial == 1) {
    float span = abs(uSweep);
    vec2 v = vUv - uArc.xy;
    if (span < 360.0 && (v.x != 0.0 || v.y != 0.0)) {
      float angle = degrees(atan(v.y, v.x));
      float along = uSweep < 0.0 ? uArc.z - angle : angle - uArc.z;
      along = along - 360.0 * floor(along / 360.0);
      if (span <= 0.0 || along > span) discard;
    }
  }
  if (c.a <= 0.002) discard;
  fragColor = c;
}
)";

constexpr float kOverlaySize = 18.f;

Matrix4 Ortho(float w, float h) {
  Matrix4 m(1.f);
  m[0][0] = 2.f / w;
  m[1][1] = 2.f / h;
  m[3][0] = -1.f;
  m[3][1] = -1.f;
  return m;
}

}  // namespace

GlUiRenderer::GlUiRenderer(bool gles) : _gles(gles) {}

GlUiRenderer::~GlUiRenderer() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_fontTexture) glDeleteTextures(1, &_fontTexture);
}

bool GlUiRenderer::Init(std::string& error) {
  _shader = std::make_unique<GlShader>();
  if (!_shader->Build("interface", kUiVertex, kUiFragment, _gles, error)) return false;
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  constexpr GLsizei stride = 8 * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(2 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glBindVertexArray(0);
  // Without the fonts the game still runs and draws its panels: texts are left out, with one line saying so.
  _font = std::make_unique<FontAtlas>();
  std::string fontError;
  if (_font->Load(fontError)) {
    glGenTextures(1, &_fontTexture);
    glBindTexture(GL_TEXTURE_2D, _fontTexture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, _font->width(), _font->height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                 _font->pixels().data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    _fontReady = true;
  } else {
    Log::Warning("renderer: texts are not drawn: " + fontError);
  }
  return true;
}

void GlUiRenderer::Quad(const Vector2 p[4], const Vector2 uv[4], const Color c[4]) {
  static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
  for (int i : order)
    _verts.insert(_verts.end(), {p[i].x, p[i].y, uv[i].x, uv[i].y, c[i].r, c[i].g, c[i].b, c[i].a});
}

void GlUiRenderer::Flush(int mode, const Matrix4& toClip) {
  if (_verts.empty()) return;
  glUniformMatrix4fv(_shader->Uniform("uToClip"), 1, GL_FALSE, &toClip[0][0]);
  glUniform1i(_shader->Uniform("uMode"), mode);
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_verts.size() * sizeof(float)), _verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(_verts.size() / 8));
  _verts.clear();
}

void GlUiRenderer::DrawImage(const UiNode& node, const Image& image, const Matrix4& toClip) {
  const Rect& r = node.frame.rect;
  Rect uvRect{0, 0, 1, 1};
  if (image.filled() && !image.radial()) uvRect = image.FilledRect();
  if (uvRect.width <= 0.f || uvRect.height <= 0.f) return;
  Vector2 uv[4] = {{uvRect.x, uvRect.y},
                   {uvRect.x + uvRect.width, uvRect.y},
                   {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                   {uvRect.x, uvRect.y + uvRect.height}};
  Vector2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = node.frame.toScreen.Apply({r.x + uv[i].x * r.width, r.y + uv[i].y * r.height});
  Color c = image.FinalColor();
  Color cs[4] = {c, c, c, c};
  bool rounded = !image.sprite.empty();
  glUniform1i(_shader->Uniform("uRadial"), image.filled() && image.radial() ? 1 : 0);
  if (image.filled() && image.radial()) {
    RadialFill arc = image.FillArc();
    glUniform3f(_shader->Uniform("uArc"), arc.center.x, arc.center.y, arc.startAngle);
    glUniform1f(_shader->Uniform("uSweep"), arc.sweep);
  }
  if (rounded) {
    glUniform2f(_shader->Uniform("uSize"), r.width, r.height);
    glUniform1f(_shader->Uniform("uRadius"), 0.2f * std::min(r.width, r.height));
  }
  Quad(p, uv, cs);
  Flush(rounded ? 2 : 0, toClip);
  glUniform1i(_shader->Uniform("uRadial"), 0);
}

void GlUiRenderer::DrawText(const UiNode& node, const Text& text, const Matrix4& toClip) {
  if (!_fontReady) return;
  static thread_local std::vector<GlyphQuad> glyphs;
  const Rect& r = node.frame.rect;
  Color base = text.FinalColor();
  _font->Layout(text.Runs(), text.fontSize, text.alignment, r, base, glyphs);
  Color corners[4];
  if (text.useGradient) text.CornerColors(corners);  // top-left, top-right, bottom-right, bottom-left
  auto gradientAt = [&](const Vector2& q, const Color& c) {
    if (!text.useGradient || r.width <= 0.f || r.height <= 0.f) return c;
    float u = Math::Clamp((q.x - r.x) / r.width, 0.f, 1.f), v = Math::Clamp((q.y - r.y) / r.height, 0.f, 1.f);
    Color top = Color::Lerp(corners[0], corners[1], u), bottom = Color::Lerp(corners[3], corners[2], u);
    Color g = Color::Lerp(bottom, top, v);
    // The corner colours already carry the text's colour: keep a tag's colour by its ratio to it.
    auto ratio = [](float a, float b) { return b > 0.f ? a / b : a; };
    return Color{g.r * ratio(c.r, base.r), g.g * ratio(c.g, base.g), g.b * ratio(c.b, base.b), g.a * ratio(c.a, base.a)};
  };
  for (const GlyphQuad& g : glyphs) {
    float h = g.max.y - g.min.y;
    Vector2 local[4] = {{g.min.x, g.min.y}, {g.max.x, g.min.y}, {g.max.x + g.shear * h, g.max.y}, {g.min.x + g.shear * h, g.max.y}};
    Vector2 uv[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
    Vector2 p[4];
    Color cs[4];
    for (int i = 0; i < 4; ++i) {
      p[i] = node.frame.toScreen.Apply(local[i]);
      cs[i] = gradientAt(local[i], g.color);
    }
    Quad(p, uv, cs);
  }
  Flush(1, toClip);
}

int GlUiRenderer::Render(World& world, int width, int height, const std::string& overlay) {
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  _shader->Use();
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glUniform1i(_shader->Uniform("uAtlas"), 0);
  glUniform1i(_shader->Uniform("uRadial"), 0);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  Matrix4 screen = Ortho(float(width), float(height));
  Camera* camera = Camera::main();
  Matrix4 viewProj = camera ? camera->projectionMatrix() * camera->worldToCameraMatrix() : Matrix4(1.f);
  UiSystem& ui = world.GetModule<UiSystem>();
  const std::vector<UiNode>& nodes = ui.Layout();
  const std::vector<Rect>& clips = ui.clipRects();
  int drawn = 0;
  for (const UiNode& node : nodes) {
    if (!node.graphic || !node.graphic->isActiveAndEnabled()) continue;
    if (node.worldSpace && !camera) continue;
    Matrix4 toClip = node.worldSpace ? viewProj * node.canvas->transform().localToWorldMatrix() : screen;
    if (node.clip >= 0 && node.clip < int(clips.size()) && !node.worldSpace) {
      const Rect& c = clips[size_t(node.clip)];
      glEnable(GL_SCISSOR_TEST);
      glScissor(GLint(std::floor(c.x)), GLint(std::floor(c.y)), GLsizei(std::ceil(c.width)), GLsizei(std::ceil(c.height)));
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    if (const auto* image = dynamic_cast<const Image*>(node.graphic)) {
      DrawImage(node, *image, toClip);
      ++drawn;
    } else if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
      DrawText(node, *text, toClip);
      ++drawn;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  if (!overlay.empty() && _fontReady) {
    float w = _font->MeasureWidth(overlay, kOverlaySize, false);
    UiNode panel;
    panel.frame.rect = {8.f, float(height) - 8.f - kOverlaySize * 1.4f, w + 12.f, kOverlaySize * 1.4f};
    Vector2 p[4] = {panel.frame.rect.min(), {panel.frame.rect.max().x, panel.frame.rect.y}, panel.frame.rect.max(),
                    {panel.frame.rect.x, panel.frame.rect.max().y}};
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color dark{0.f, 0.f, 0.f, 0.6f};
    Color cs[4] = {dark, dark, dark, dark};
    Quad(p, uv, cs);
    Flush(0, screen);
    static thread_local std::vector<GlyphQuad> glyphs;
    Rect inner{panel.frame.rect.x + 6.f, panel.frame.rect.y, w + 2.f, panel.frame.rect.height};
    _font->Layout({TextRun{overlay}}, kOverlaySize, TextAlignment::MiddleLeft, inner, Color::White(), glyphs);
    for (const GlyphQuad& g : glyphs) {
      Vector2 q[4] = {{g.min.x, g.min.y}, {g.max.x, g.min.y}, {g.max.x, g.max.y}, {g.min.x, g.max.y}};
      Vector2 guv[4] = {{g.uvMin.x, g.uvMax.y}, {g.uvMax.x, g.uvMax.y}, {g.uvMax.x, g.uvMin.y}, {g.uvMin.x, g.uvMin.y}};
      Color w4[4] = {g.color, g.color, g.color, g.color};
      Quad(q, guv, w4);
    }
    Flush(1, screen);
  }
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return drawn;
}

}  // namespace fs
