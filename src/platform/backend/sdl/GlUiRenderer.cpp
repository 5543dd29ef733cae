#include "platform/backend/sdl/GlUiRenderer.h"

#include <algorithm>
#include <cmath>

#include "ShaderSources.h"
#include "platform/backend/sdl/FontAtlas.h"
#include "platform/backend/sdl/GlApi.h"
#include "platform/backend/sdl/GlShader.h"
#include "platform/backend/sdl/GlTextures.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/World.h"
#include "platform/scene/Transform.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace fs {

namespace {

// The covered part of a radial fill as a fan around the sector's centre (uv): the points where
// rays at the sector's start, end and every square corner in between leave the unit square, so
// the fan's outer edges lie on the square's sides.
void RadialFan(const RadialFill& arc, std::vector<Vector2>& out) {
  out.clear();
  float span = std::fabs(arc.sweep);
  if (!(span > 0.f)) return;
  span = std::min(span, 360.f);
  float dir = arc.sweep < 0.f ? -1.f : 1.f;
  std::vector<float> along{0.f, span};  // degrees from the start, in the sweep's direction
  for (Vector2 corner : {Vector2{0, 0}, Vector2{1, 0}, Vector2{1, 1}, Vector2{0, 1}}) {
    Vector2 v = corner - arc.center;
    if (std::fabs(v.x) < 1e-6f && std::fabs(v.y) < 1e-6f) continue;
    float a = std::atan2(v.y, v.x) * Math::Rad2Deg;
    float t = Math::Repeat(dir * (a - arc.startAngle), 360.f);
    if (t > 0.f && t < span) along.push_back(t);
  }
  std::sort(along.begin(), along.end());
  out.push_back(arc.center);
  for (float t : along) {
    float a = (arc.startAngle + dir * t) * Math::Deg2Rad;
    Vector2 d{std::cos(a), std::sin(a)};
    float reach = 1e9f;
    for (int axis = 0; axis < 2; ++axis) {
      if (d[axis] > 1e-7f) reach = std::min(reach, (1.f - arc.center[axis]) / d[axis]);
      if (d[axis] < -1e-7f) reach = std::min(reach, -arc.center[axis] / d[axis]);
    }
    out.push_back(arc.center + d * std::max(reach, 0.f));
  }
}

constexpr float kOverlaySize = 18.f;
constexpr size_t kFloats = 14;  // position (x, y, z, w), uv, colour, shape
constexpr int kShapeRows = 64;  // atlas rows below the glyphs: the white block and the disc
constexpr float kDiscRadius = 31.5f;

Matrix4 Ortho(float w, float h) {
  Matrix4 m(1.f);
  m[0][0] = 2.f / w;
  m[1][1] = 2.f / h;
  m[3][0] = -1.f;
  m[3][1] = -1.f;
  return m;
}

}  // namespace

GlUiRenderer::GlUiRenderer(bool gles, GlTextures* textures) : _gles(gles), _textures(textures) {}

GlUiRenderer::~GlUiRenderer() {
  if (_vao) glDeleteVertexArrays(1, &_vao);
  if (_vbo) glDeleteBuffers(1, &_vbo);
  if (_fontTexture) glDeleteTextures(1, &_fontTexture);
}

bool GlUiRenderer::Init(std::string& error, const std::string& cacheFolder) {
  // The program for texts, plain and rounded widgets and sprites; the panel program waits for its
  // first use (most frames never need it).
  _textured = std::make_unique<GlShader>();
  if (!_textured->Build("interface", "", shaders::kInterfaceVert, shaders::kInterfaceFrag, _gles, error)) return false;
  _textured->Use();
  glUniform1i(_textured->Uniform(ShaderUniform::Image), 0);
  glUseProgram(0);
  glGenVertexArrays(1, &_vao);
  glGenBuffers(1, &_vbo);
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  constexpr GLsizei stride = kFloats * sizeof(float);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(4 * sizeof(float)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(6 * sizeof(float)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(10 * sizeof(float)));
  glBindVertexArray(0);
  // Without the fonts the game still runs and draws its panels: texts are left out, with one line saying so.
  _font = std::make_unique<FontAtlas>();
  std::string fontError;
  _fontReady = _font->Load(fontError, cacheFolder);
  if (!_fontReady) Log::Warning("renderer: texts are not drawn: " + fontError);
  // The atlas also holds a white block (plain rectangles) and a disc (rounded panel corners, drawn
  // as nine pieces) below the glyphs, so text, plain and rounded widgets share one program and one
  // texture and go out in as few draws as their order allows.
  int width = _fontReady ? _font->width() : 128, glyphRows = _fontReady ? _font->height() : 0;
  int height = glyphRows + kShapeRows;
  std::vector<uint8_t> atlas(size_t(width) * size_t(height), 0);
  if (_fontReady) std::copy(_font->pixels().begin(), _font->pixels().end(), atlas.begin());
  for (int y = 0; y < kShapeRows; ++y) {
    for (int x = 0; x < 128; ++x) {
      uint8_t& px = atlas[size_t(glyphRows + y) * size_t(width) + size_t(x)];
      if (x < 16 && y < 16) {
        px = 255;
      } else if (x >= 64) {
        float d = std::hypot(float(x) + 0.5f - 96.f, float(y) + 0.5f - 32.f);
        px = uint8_t(std::lround(std::clamp(kDiscRadius - d + 0.5f, 0.f, 1.f) * 255.f));
      }
    }
  }
  float invW = 1.f / float(width), invH = 1.f / float(height);
  _fontVScale = float(glyphRows) * invH;
  _whiteUv = {8.f * invW, (float(glyphRows) + 8.f) * invH};
  _discEdge = {(96.f - kDiscRadius) * invW, (float(glyphRows) + 32.f - kDiscRadius) * invH};
  _discCentre = {96.f * invW, (float(glyphRows) + 32.f) * invH};
  glGenTextures(1, &_fontTexture);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  // Read as white with the coverage as alpha, so the textured program draws glyphs and shapes too.
#ifdef __EMSCRIPTEN__
  // WebGL 2 has no texture swizzle: the atlas goes up as white pixels with the coverage as alpha.
  std::vector<uint8_t> rgba(atlas.size() * 4, 255);
  for (size_t i = 0; i < atlas.size(); ++i) rgba[i * 4 + 3] = atlas[i];
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
#else
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, width, height, 0, GL_RED, GL_UNSIGNED_BYTE, atlas.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
#endif
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return true;
}

void GlUiRenderer::Grid(const UiNode& node, const float xs[4], const float ys[4], const float us[4], const float vs[4],
                        const Rect& clip, const Color& c, Mode mode, bool centre) {
  Color cs[4] = {c, c, c, c};
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      if (row == 1 && col == 1 && !centre) continue;
      // The piece clipped to `clip` (a horizontal or vertical fill), its uv cut in proportion.
      float x0 = std::max(xs[col], clip.x), x1 = std::min(xs[col + 1], clip.x + clip.width);
      float y0 = std::max(ys[row], clip.y), y1 = std::min(ys[row + 1], clip.y + clip.height);
      if (x1 <= x0 || y1 <= y0) continue;
      auto lerp = [](float a, float b, float lo, float hi, float t) {
        return hi > lo ? a + (b - a) * (t - lo) / (hi - lo) : a;
      };
      float u0 = lerp(us[col], us[col + 1], xs[col], xs[col + 1], x0),
            u1 = lerp(us[col], us[col + 1], xs[col], xs[col + 1], x1);
      float v0 = lerp(vs[row], vs[row + 1], ys[row], ys[row + 1], y0),
            v1 = lerp(vs[row], vs[row + 1], ys[row], ys[row + 1], y1);
      Vector2 p[4] = {node.frame.toScreen.Apply({x0, y0}), node.frame.toScreen.Apply({x1, y0}),
                      node.frame.toScreen.Apply({x1, y1}), node.frame.toScreen.Apply({x0, y1})};
      Vector2 uv[4] = {{u0, v0}, {u1, v0}, {u1, v1}, {u0, v1}};
      Quad(p, uv, cs, mode);
    }
  }
}

void GlUiRenderer::RoundedPanel(const UiNode& node, const Rect& r, float radius, const Rect& clip, const Color& c) {
  radius = std::clamp(radius, 0.f, 0.5f * std::min(r.width, r.height));
  float xs[4] = {r.x, r.x + radius, r.x + r.width - radius, r.x + r.width};
  float ys[4] = {r.y, r.y + radius, r.y + r.height - radius, r.y + r.height};
  float us[4] = {_discEdge.x, _discCentre.x, _discCentre.x, _discEdge.x};
  float vs[4] = {_discEdge.y, _discCentre.y, _discCentre.y, _discEdge.y};
  Grid(node, xs, ys, us, vs, clip, c, kText, true);
}

void GlUiRenderer::Quad(const Vector2 p[4], const Vector2 uvIn[4], const Color c[4], Mode mode, const Vector3& shape) {
  static constexpr int order[6] = {0, 1, 2, 0, 2, 3};
  // Fully transparent (a touch surface such as the camera's swipe area, a faded title): with the
  // interface's blending it changes no pixel, and on a software renderer a full-screen one costs
  // milliseconds a frame.
  if (!(c[0].a > 0.f) && !(c[1].a > 0.f) && !(c[2].a > 0.f) && !(c[3].a > 0.f)) return;
  // A plain quad is the atlas's white block under the text program.
  Vector2 white[4] = {_whiteUv, _whiteUv, _whiteUv, _whiteUv};
  const Vector2* uv = mode == kPlain ? white : uvIn;
  if (mode == kPlain) mode = kText;
  if (mode != _batch.mode) {
    Flush();
    _batch.mode = mode;
    Select();
    BindTexture();
  }
  // A world-space canvas's corners go to clip space here, so that every such canvas shares one batch.
  Vector4 at[4];
  for (int i = 0; i < 4; ++i)
    at[i] = _toClip ? *_toClip * Vector4(p[i].x, p[i].y, 0.f, 1.f) : Vector4(p[i].x, p[i].y, 0.f, 1.f);
  for (int i : order)
    _verts.insert(_verts.end(), {at[i].x, at[i].y, at[i].z, at[i].w, uv[i].x, uv[i].y, c[i].r, c[i].g, c[i].b, c[i].a,
                                 shape.x, shape.y, shape.z, float(mode)});
}

void GlUiRenderer::Use(const Batch& batch) {
  if (batch == _batch) return;
  Flush();
  bool clipChanged = batch.toClip != _batch.toClip;
  _batch = batch;
  BindTexture();
  if (clipChanged) glUniformMatrix4fv(_current->Uniform(ShaderUniform::ToClip), 1, GL_FALSE, &(*batch.toClip)[0][0]);
}

void GlUiRenderer::BindTexture() {
  // Sprites and render textures use their own; everything else the atlas.
  unsigned texture = _batch.mode == kTextured && _batch.texture ? _batch.texture : _fontTexture;
  if (texture == _bound) return;
  _bound = texture;
  glBindTexture(GL_TEXTURE_2D, texture);
}

void GlUiRenderer::Select() {
  GlShader* program = _textured.get();
  if (_batch.mode == kPanel) {
    if (!_panel && !_panelFailed) {
      _panel = std::make_unique<GlShader>();
      std::string error;
      if (!_panel->Build("interface panel", "#define PANEL 1\n", shaders::kInterfaceVert, shaders::kInterfaceFrag,
                         _gles, error)) {
        // Square panels instead of rounded ones; said once.
        Log::Error("renderer: " + error);
        _panel.reset();
        _panelFailed = true;
      }
    }
    if (_panel) program = _panel.get();
  }
  if (program == _current) return;
  _current = program;
  program->Use();
  glUniformMatrix4fv(program->Uniform(ShaderUniform::ToClip), 1, GL_FALSE, &(*_batch.toClip)[0][0]);
}

void GlUiRenderer::Flush() {
  if (_verts.empty()) return;
  glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(_verts.size() * sizeof(float)), _verts.data(), GL_STREAM_DRAW);
  glDrawArrays(GL_TRIANGLES, 0, GLsizei(_verts.size() / kFloats));
  _verts.clear();
  ++_drawCalls;
}

void GlUiRenderer::DrawImage(const UiNode& node, const Image& image) {
  const Rect& r = node.frame.rect;
  Color c = image.FinalColor();
  Color cs[4] = {c, c, c, c};
  Vector2 spriteSize;
  unsigned texture = _textures->Sprite(image.sprite, &spriteSize);
  Batch batch = _batch;
  if (texture) batch.texture = texture;
  if (image.imageType == ImageType::Sliced) {
    if (!texture) {
      // A panel without a sprite file: its border is the corner radius, so the corners keep their size.
      Vector4 b = glm::max(image.border, Vector4{0.f});
      Use(batch);
      RoundedPanel(node, r, std::min({b.x, b.y, b.z, b.w}), r, c);
      return;
    }
    float xs[4], ys[4], us[4], vs[4];
    image.SliceGrid(r, spriteSize, xs, ys, us, vs);
    Use(batch);
    Grid(node, xs, ys, us, vs, r, c, kTextured, image.fillCenter);
    return;
  }
  Rect uvRect{0, 0, 1, 1};
  if (image.filled() && !image.radial()) uvRect = image.FilledRect();
  if (uvRect.width <= 0.f || uvRect.height <= 0.f) return;
  Vector2 uv[4] = {{uvRect.x, uvRect.y},
                   {uvRect.x + uvRect.width, uvRect.y},
                   {uvRect.x + uvRect.width, uvRect.y + uvRect.height},
                   {uvRect.x, uvRect.y + uvRect.height}};
  Vector2 p[4];
  for (int i = 0; i < 4; ++i) p[i] = node.frame.toScreen.Apply({r.x + uv[i].x * r.width, r.y + uv[i].y * r.height});
  Mode mode = texture ? kTextured : image.sprite.empty() ? kPlain : kPanel;
  Vector3 shape{r.width, r.height, 0.2f * std::min(r.width, r.height)};
  Use(batch);
  if (mode == kPanel && !image.radial()) {
    // A rounded panel in nine pieces over the atlas's disc; a fill cuts the pieces.
    Rect clip{r.x + uvRect.x * r.width, r.y + uvRect.y * r.height, uvRect.width * r.width, uvRect.height * r.height};
    RoundedPanel(node, r, shape.z, clip, c);
    return;
  }
  if (image.filled() && image.radial()) {
    // The sector cut out of the square, as a fan of wedges.
    static thread_local std::vector<Vector2> fan;
    RadialFan(image.FillArc(), fan);
    for (size_t i = 1; i + 1 < fan.size(); ++i) {
      // Each wedge as a quad with a repeated corner (the batch takes quads only).
      Vector2 wuv[4] = {fan[0], fan[i], fan[i + 1], fan[i + 1]};
      Vector2 wp[4];
      for (int k = 0; k < 4; ++k)
        wp[k] = node.frame.toScreen.Apply({r.x + wuv[k].x * r.width, r.y + wuv[k].y * r.height});
      Quad(wp, wuv, cs, mode, shape);
    }
    return;
  }
  Quad(p, uv, cs, mode, shape);
}

void GlUiRenderer::DrawRawImage(const UiNode& node, const RawImage& image) {
  // A camera's render texture of that name (its last picture), else a texture of that name.
  unsigned texture = _textures->TargetTexture(image.texture);
  if (!texture && !_textures->IsTarget(image.texture)) texture = _textures->Texture(image.texture);
  const Rect& r = node.frame.rect;
  Color c = image.FinalColor();
  Color cs[4] = {c, c, c, c};
  Vector2 p[4] = {node.frame.toScreen.Apply({r.x, r.y}), node.frame.toScreen.Apply({r.x + r.width, r.y}),
                  node.frame.toScreen.Apply({r.x + r.width, r.y + r.height}),
                  node.frame.toScreen.Apply({r.x, r.y + r.height})};
  const Vector4& u = image.uvRect;
  Vector2 uv[4] = {{u.x, u.y}, {u.x + u.z, u.y}, {u.x + u.z, u.y + u.w}, {u.x, u.y + u.w}};
  Batch batch = _batch;
  if (texture) batch.texture = texture;
  Use(batch);
  Quad(p, uv, cs, texture ? kTextured : kPlain);
}

void GlUiRenderer::DrawText(const UiNode& node, const Text& text) {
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
    return Color{g.r * ratio(c.r, base.r), g.g * ratio(c.g, base.g), g.b * ratio(c.b, base.b),
                 g.a * ratio(c.a, base.a)};
  };
  Use(_batch);
  for (const GlyphQuad& g : glyphs) {
    float h = g.max.y - g.min.y;
    Vector2 local[4] = {
        {g.min.x, g.min.y}, {g.max.x, g.min.y}, {g.max.x + g.shear * h, g.max.y}, {g.min.x + g.shear * h, g.max.y}};
    float v0 = g.uvMin.y * _fontVScale, v1 = g.uvMax.y * _fontVScale;
    Vector2 uv[4] = {{g.uvMin.x, v1}, {g.uvMax.x, v1}, {g.uvMax.x, v0}, {g.uvMin.x, v0}};
    Vector2 p[4];
    Color cs[4];
    for (int i = 0; i < 4; ++i) {
      p[i] = node.frame.toScreen.Apply(local[i]);
      cs[i] = gradientAt(local[i], g.color);
    }
    Quad(p, uv, cs, kText);
  }
}

int GlUiRenderer::Render(World& world, int width, int height, const std::string& overlay, const Matrix4* worldToClip) {
  _drawCalls = 0;
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, _fontTexture);
  _bound = _fontTexture;
  glBindVertexArray(_vao);
  glBindBuffer(GL_ARRAY_BUFFER, _vbo);
  glDisable(GL_SCISSOR_TEST);
  Matrix4 screen = Ortho(float(width), float(height));
  const Matrix4 identity(1.f);  // world-space canvases: their vertices arrive in clip space
  _toClip = nullptr;
  _batch = {0, &screen, -1, kPlain};
  _current = nullptr;
  Select();
  const bool camera = worldToClip != nullptr;
  const Matrix4 viewProj = camera ? *worldToClip : Matrix4(1.f);
  UiSystem& ui = world.GetModule<UiSystem>();
  const std::vector<UiNode>& nodes = ui.Layout();
  const std::vector<Rect>& clips = ui.clipRects();
  // One clip matrix per world-space canvas this frame (its vertices are multiplied by it).
  static thread_local std::vector<std::pair<const Canvas*, Matrix4>> canvases;
  canvases.clear();
  canvases.reserve(nodes.size());
  int drawn = 0;
  bool depthTested = false;
  for (const UiNode& node : nodes) {
    if (!node.graphic || !node.graphic->isActiveAndEnabled()) continue;
    if (node.worldSpace && !camera) continue;
    Batch batch = _batch;
    batch.toClip = &screen;
    const Matrix4* toClip = nullptr;
    if (node.worldSpace) {
      if (canvases.empty() || canvases.back().first != node.canvas)
        canvases.emplace_back(node.canvas, viewProj * node.canvas->transform().localToWorldMatrix());
      batch.toClip = &identity;
      toClip = &canvases.back().second;
    }
    int clip = node.clip >= 0 && node.clip < int(clips.size()) && !node.worldSpace ? node.clip : -1;
    if (clip != _batch.clip) {
      Flush();
      if (clip >= 0) {
        const Rect& c = clips[size_t(clip)];
        glEnable(GL_SCISSOR_TEST);
        glScissor(GLint(std::floor(c.x)), GLint(std::floor(c.y)), GLsizei(std::ceil(c.width)),
                  GLsizei(std::ceil(c.height)));
      } else {
        glDisable(GL_SCISSOR_TEST);
      }
    }
    batch.clip = clip;
    // World-space canvases meet the scene's depth (a health bar behind a wall is hidden); they
    // never write it, and screen-space widgets are drawn over everything.
    if (node.worldSpace != depthTested) {
      Flush();
      depthTested = node.worldSpace;
      if (depthTested) {
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
      } else {
        glDisable(GL_DEPTH_TEST);
      }
    }
    Use(batch);
    _toClip = toClip;
    if (const auto* image = dynamic_cast<const Image*>(node.graphic)) {
      DrawImage(node, *image);
      ++drawn;
    } else if (const auto* raw = dynamic_cast<const RawImage*>(node.graphic)) {
      DrawRawImage(node, *raw);
      ++drawn;
    } else if (const auto* text = dynamic_cast<const Text*>(node.graphic)) {
      DrawText(node, *text);
      ++drawn;
    }
  }
  _toClip = nullptr;
  Batch plain = _batch;
  plain.toClip = &screen;
  plain.clip = -1;
  Use(plain);
  Flush();
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_SCISSOR_TEST);
  if (!overlay.empty() && _fontReady) {
    float w = _font->MeasureWidth(overlay, kOverlaySize, false);
    Rect band{8.f, float(height) - 8.f - kOverlaySize * 1.4f, w + 12.f, kOverlaySize * 1.4f};
    Vector2 p[4] = {band.min(), {band.max().x, band.y}, band.max(), {band.x, band.max().y}};
    Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    Color dark{0.f, 0.f, 0.f, 0.6f};
    Color cs[4] = {dark, dark, dark, dark};
    Quad(p, uv, cs, kPlain);
    static thread_local std::vector<GlyphQuad> glyphs;
    Rect inner{band.x + 6.f, band.y, w + 2.f, band.height};
    _font->Layout({TextRun{overlay}}, kOverlaySize, TextAlignment::MiddleLeft, inner, Color::White(), glyphs);
    for (const GlyphQuad& g : glyphs) {
      Vector2 q[4] = {{g.min.x, g.min.y}, {g.max.x, g.min.y}, {g.max.x, g.max.y}, {g.min.x, g.max.y}};
      float v0 = g.uvMin.y * _fontVScale, v1 = g.uvMax.y * _fontVScale;
      Vector2 guv[4] = {{g.uvMin.x, v1}, {g.uvMax.x, v1}, {g.uvMax.x, v0}, {g.uvMin.x, v0}};
      Color w4[4] = {g.color, g.color, g.color, g.color};
      Quad(q, guv, w4, kText);
    }
    Flush();
  }
  _batch = {};
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  return drawn;
}

}  // namespace fs
