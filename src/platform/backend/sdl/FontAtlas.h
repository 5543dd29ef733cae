#pragma once
// FontAtlas: the interface's two faces (DejaVu Sans for text, DejaVu Sans Bold for titles and
// numbers) rasterised once with stb_truetype into one alpha atlas, and the layout of styled text
// runs into glyph quads inside a rectangle (word wrap, alignment, sizes, colours, italic shear).
// The font files come from the system's font folders (found at run time, never shipped with the game).
// The finished atlas can be kept in a cache file (in the folder the game gives, its data folder), so
// later starts read it instead of rasterising both faces again; the file names the fonts it was made
// from (path, size, time of change) and is ignored and made again when they differ or it is damaged.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiTypes.h"

namespace fs {

// One glyph to draw: a rectangle in the text's frame (+y up) and its place in the atlas (uv, +v down).
struct GlyphQuad {
  Vector2 min, max;
  Vector2 uvMin, uvMax;
  float shear = 0.f;  // x offset per unit of height above the bottom edge (italic)
  Color color;
};

class FontAtlas {
 public:
  FontAtlas();
  ~FontAtlas();
  FontAtlas(const FontAtlas&) = delete;
  FontAtlas& operator=(const FontAtlas&) = delete;

  // Finds and rasterises both faces; false (with the reason in `error`) when a file is missing.
  // With a `cacheFolder`, reads the atlas from its cache file there when that matches the fonts,
  // else rasterises and writes the file (a cache that cannot be read or written only costs time).
  bool Load(std::string& error, const std::string& cacheFolder = {});
  // Whether the last Load came from the cache file.
  bool fromCache() const { return _fromCache; }
  static constexpr const char* kCacheFile = "font-atlas.cache";
  // The folder holding DejaVuSans.ttf among the system's font folders, or "".
  static std::string FindFontFolder();

  int width() const { return _width; }
  int height() const { return _height; }
  const std::vector<uint8_t>& pixels() const { return _pixels; }

  // Lays `runs` out in `rect` (the text's own frame); `baseColor` applies to runs without a colour tag.
  void Layout(const std::vector<TextRun>& runs, float fontSize, TextAlignment alignment, const Rect& rect,
              const Color& baseColor, std::vector<GlyphQuad>& out) const;
  // Width of a single-line text in the regular face.
  float MeasureWidth(const std::string& text, float fontSize, bool bold) const;

 private:
  struct Face;
  const Face& FaceFor(bool bold) const;
  bool Rasterise(const std::string& folder, std::string& error);
  bool ReadCache(const std::string& file, const std::string& key);
  void WriteCache(const std::string& file, const std::string& key) const;

  std::unique_ptr<Face> _regular, _bold;
  std::vector<uint8_t> _pixels;
  int _width = 0, _height = 0;
  bool _fromCache = false;
};

}  // namespace fs
