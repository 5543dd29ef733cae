#pragma once
// GlUiRenderer: draws the laid-out widget trees (UiSystem::Layout, in draw order) over the scene:
// images as tinted rectangles (a named sprite as a rounded panel until sprite sheets exist),
// horizontal, vertical and radial fills, texts from the font atlas, scroll-view clipping by scissor,
// screen-space canvases in pixels and world-space canvases through the main camera. Canvas group
// alpha is part of each graphic's final colour.
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Math.h"

namespace fs {

class World;
class GlShader;
class FontAtlas;
class Image;
class Text;
struct UiNode;
struct Color;

class GlUiRenderer {
 public:
  explicit GlUiRenderer(bool gles);
  ~GlUiRenderer();
  GlUiRenderer(const GlUiRenderer&) = delete;
  GlUiRenderer& operator=(const GlUiRenderer&) = delete;

  bool Init(std::string& error);
  // Draws every widget, then `overlay` (a line at the top left, "" for none); returns the widgets drawn.
  int Render(World& world, int width, int height, const std::string& overlay);

 private:
  void DrawImage(const UiNode& node, const Image& image, const Matrix4& toClip);
  void DrawText(const UiNode& node, const Text& text, const Matrix4& toClip);
  void Flush(int mode, const Matrix4& toClip);
  void Quad(const Vector2 p[4], const Vector2 uv[4], const Color c[4]);

  bool _gles;
  std::unique_ptr<GlShader> _shader;
  std::unique_ptr<FontAtlas> _font;
  unsigned _vao = 0, _vbo = 0, _fontTexture = 0;
  std::vector<float> _verts;
  bool _fontReady = false;
};

}  // namespace fs
