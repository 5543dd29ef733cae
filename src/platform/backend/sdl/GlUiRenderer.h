#pragma once
// GlUiRenderer: draws the laid-out widget trees (UiSystem::Layout, in draw order) over the scene:
// images as tinted rectangles, sprites from their PNGs (a named sprite without one as a rounded
// panel), 9-sliced images, horizontal, vertical and radial fills, raw images showing render
// textures, texts from the font atlas, scroll-view clipping by scissor, screen-space canvases in
// pixels and world-space canvases through the main camera. Canvas group alpha is part of each
// graphic's final colour. Widgets that share a texture, clip and canvas go out in one draw.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace fs {

class World;
class GlShader;
class GlTextures;
class FontAtlas;
class Image;
class RawImage;
class Text;
struct UiNode;
struct Color;
struct Rect;

class GlUiRenderer {
 public:
  GlUiRenderer(bool gles, GlTextures* textures);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  // Builds the program and the font atlas (read from, or kept in, `cacheFolder` when one is given).
  bool Init(std::string& error, const std::string& cacheFolder = {});
  // Draws every widget, then `overlay` (a line at the top left, "" for none); returns the widgets drawn.
  // `worldToClip` is the main camera's view-projection (world-space canvases), null without one.
  int Render(World& world, int width, int height, const std::string& overlay, const Matrix4* worldToClip);
  int drawCalls() const { return _drawCalls; }

 private:
  enum Mode { kPlain = 0, kText = 1, kPanel = 2, kTextured = 3 };
  struct Batch {
    unsigned texture = 0;
    const Matrix4* toClip = nullptr;
    int clip = -1;
    int mode = 0;
    bool operator==(const Batch&) const = default;
  };
  void DrawImage(const UiNode& node, const Image& image);
  void DrawRawImage(const UiNode& node, const RawImage& image);
  void DrawText(const UiNode& node, const Text& text);
  void Use(const Batch& batch);
  void Flush();
  // Up to nine pieces between column edges xs and row edges ys (local units) with uv edges us, vs,
  // each cut to `clip`; `centre` false leaves the middle piece out.
  void Grid(const UiNode& node, const float xs[4], const float ys[4], const float us[4], const float vs[4],
            const Rect& clip, const Color& c, Mode mode, bool centre);
  void RoundedPanel(const UiNode& node, const Rect& r, float radius, const Rect& clip, const Color& c);
  void Select();       // the program for the batch's mode
  void BindTexture();  // the texture for the batch's mode
  // One quad: corners counter-clockwise from the lower left, their uv and colours; `shape` is the
  // panel size (x, y) and corner radius (z) for kPanel.
  void Quad(const Vector2 p[4], const Vector2 uv[4], const Color c[4], Mode mode, const Vector3& shape = {0, 0, 0});

  bool _gles;
  GlTextures* _textures;
  std::unique_ptr<GlShader> _textured, _panel;
  bool _panelFailed = false;
  GlShader* _current = nullptr;
  unsigned _bound = 0;  // the texture bound to unit 0
  std::unique_ptr<FontAtlas> _font;
  unsigned _vao = 0, _vbo = 0, _fontTexture = 0;
  std::vector<float> _verts;
  const Matrix4* _toClip = nullptr;  // the widget's canvas to clip space, when Quad applies it (world space)
  Batch _batch;
  bool _fontReady = false;
  float _fontVScale = 1.f;  // glyph v in the font's own atlas -> v in ours (shapes below the glyphs)
  Vector2 _whiteUv{0.f, 0.f}, _discEdge{0.f, 0.f}, _discCentre{0.f, 0.f};
  int _drawCalls = 0;
};

}  // namespace fs
