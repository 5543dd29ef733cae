/*
 * Turns two font files into one glyph texture, and styled text into quads that sample it. Load
 * finds the fonts, then fills the glyph tables, pixels and atlas size either from a cache file
 * with a matching key or by rasterising, after which it writes that cache. Layout and MeasureWidth
 * only read this state, so Load has to succeed first; with no regular face they give no quads and
 * a width of zero. Glyphs are baked at one size, and text scales their stored offsets and advances
 * by its own size over the bake size.
 */
#include "platform/backend/sdl/FontAtlas.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#define STB_TRUETYPE_IMPLEMENTATION
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>
#include <stb/stb_truetype.h>

namespace fs {

namespace {

constexpr float kBakeSize = 56.f;         // pixels per em in the atlas; text is drawn scaled from it
constexpr int kFirst = 32, kCount = 224;  // Latin-1
constexpr float kItalicShear = 0.2f;
constexpr int kAtlasSize = 1024;
// The cache file: this tag and version, the key (bake settings and the font files it was made
// from), then both faces' glyph tables and metrics, then the atlas's pixels. Bump the version when
// the layout or the rasterising changes.
constexpr char kCacheTag[8] = {'F', 'S', 'F', 'O', 'N', 'T', 'S', '\n'};
constexpr uint32_t kCacheVersion = 1;

// What the atlas depends on: the bake settings and each font file's path, size and time of change.
std::string CacheKey(const std::string& folder) {
  // The cache holds stbtt_packedchar structs as raw bytes, so their size belongs in the key: a
  // different struct size makes an old file mismatch.
  std::string key = "bake " + std::to_string(kBakeSize) + " " + std::to_string(kFirst) + " " + std::to_string(kCount) +
                    " " + std::to_string(kAtlasSize) + " stb " + std::to_string(sizeof(stbtt_packedchar)) + "\n";
  for (const char* name : {"/DejaVuSans.ttf", "/DejaVuSans-Bold.ttf"}) {
    std::error_code ec;
    std::filesystem::path path = folder + name;
    auto size = std::filesystem::file_size(path, ec);
    // An empty key makes Load skip the cache altogether, for reading and for writing.
    if (ec) return "";
    auto changed = std::filesystem::last_write_time(path, ec);
    if (ec) return "";
    key += path.string() + " " + std::to_string(size) + " " +
           std::to_string(static_cast<long long>(changed.time_since_epoch().count())) + "\n";
  }
  return key;
}

// Opens at the end so that tellg gives the size, then rewinds and reads everything in one go. An
// empty file counts as a failure, and after a short read `out` is already resized, so callers must
// not use it when this returns false.
bool ReadFile(const std::string& path, std::vector<unsigned char>& out) {
  std::ifstream f(path, std::ios::binary | std::ios::ate);
  if (!f) return false;
  std::streamoff size = f.tellg();
  if (size <= 0) return false;
  out.resize(size_t(size));
  f.seekg(0);
  return bool(f.read(reinterpret_cast<char*>(out.data()), std::streamsize(size)));
}

// Decodes one UTF-8 character at `i` (advancing it); malformed bytes read as '?'.
uint32_t NextCodepoint(const std::string& s, size_t& i) {
  auto c = static_cast<unsigned char>(s[i++]);
  if (c < 0x80) return c;
  int extra = (c & 0xe0) == 0xc0 ? 1 : (c & 0xf0) == 0xe0 ? 2 : (c & 0xf8) == 0xf0 ? 3 : -1;
  if (extra < 0) return '?';
  // Keeps the payload bits of the lead byte: 5, 4 or 3 of them for 1, 2 or 3 continuation bytes.
  // For C3 A9 the lead gives 3, and (3 << 6) | 0x29 is 233.
  uint32_t cp = c & (0x3f >> extra);
  for (int k = 0; k < extra; ++k) {
    // The offending byte is not consumed, so it is read again as a character of its own: C3
    // followed by 'A' gives '?' and then 'A'.
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xc0) != 0x80) return '?';
    cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3f);
  }
  return cp;
}

}  // namespace

// One baked face. `data` holds the font file only while Rasterise runs and stays empty for a face
// read from the cache; `chars` is indexed by code point minus kFirst.
struct FontAtlas::Face {
  std::vector<unsigned char> data;
  stbtt_packedchar chars[kCount];
  float ascent = 0, descent = 0, lineGap = 0;  // at the bake size

  // Code points outside 32 to 255 fall back to '?', so the result is never null and the index
  // stays inside the table.
  const stbtt_packedchar* Glyph(uint32_t cp) const {
    if (cp < uint32_t(kFirst) || cp >= uint32_t(kFirst + kCount)) cp = '?';
    return &chars[cp - kFirst];
  }
};

FontAtlas::FontAtlas() = default;
FontAtlas::~FontAtlas() = default;

// Returns the first folder, in order of roots and then subfolders, where the regular face can be
// opened. The bold face is not looked for here; if it is absent, CacheKey gives no key and
// Rasterise reports the error.
std::string FontAtlas::FindFontFolder() {
  // The XDG data folders (the standard ones when the variable is unset), then the user's own fonts.
  std::vector<std::string> roots;
  const char* xdg = std::getenv("XDG_DATA_DIRS");
  std::string dirs = xdg && *xdg ? xdg : "/usr/local/share:/usr/share";
  std::stringstream ss(dirs);
  for (std::string d; std::getline(ss, d, ':');)
    if (!d.empty()) roots.push_back(d + "/fonts");
  if (const char* home = std::getenv("HOME")) roots.push_back(std::string(home) + "/.local/share/fonts");
  for (const std::string& root : roots) {
    for (const char* sub : {"/truetype/dejavu", "/TTF", "/dejavu", "/dejavu-sans-fonts", ""}) {
      std::string folder = root + sub;
      if (std::FILE* f = std::fopen((folder + "/DejaVuSans.ttf").c_str(), "rb")) {
        std::fclose(f);
        return folder;
      }
    }
  }
  return "";
}

// Only a missing font or a failed rasterising makes this return false. A cache miss just falls
// through to Rasterise, and the result of writing the cache is not reported.
bool FontAtlas::Load(std::string& error, const std::string& cacheFolder) {
  _fromCache = false;
  std::string folder = FindFontFolder();
  if (folder.empty()) {
    error = "the DejaVu Sans font was not found in the system's font folders";
    return false;
  }
  std::string key = cacheFolder.empty() ? "" : CacheKey(folder);
  std::string file = cacheFolder + "/" + kCacheFile;
  if (!key.empty() && ReadCache(file, key)) {
    _fromCache = true;
    return true;
  }
  if (!Rasterise(folder, error)) return false;
  if (!key.empty()) WriteCache(file, key);
  return true;
}

bool FontAtlas::Rasterise(const std::string& folder, std::string& error) {
  _regular = std::make_unique<Face>();
  _bold = std::make_unique<Face>();
  if (!ReadFile(folder + "/DejaVuSans.ttf", _regular->data) ||
      !ReadFile(folder + "/DejaVuSans-Bold.ttf", _bold->data)) {
    error = "DejaVuSans.ttf or DejaVuSans-Bold.ttf could not be read in " + folder;
    // Without faces, MeasureWidth and Layout return early instead of using blank glyph tables.
    _regular.reset();
    _bold.reset();
    return false;
  }
  _width = kAtlasSize;
  _height = kAtlasSize;
  _pixels.assign(size_t(_width) * size_t(_height), 0);
  stbtt_pack_context pack;
  // Stride 0 means tightly packed rows, and the 1 pixel of padding keeps neighbouring glyphs from
  // bleeding into each other when the texture is filtered.
  if (!stbtt_PackBegin(&pack, _pixels.data(), _width, _height, 0, 1, nullptr)) {
    error = "the font atlas could not be prepared";
    return false;
  }
  bool ok = true;
  for (Face* face : {_regular.get(), _bold.get()}) {
    // Once one face fails, `ok` short-circuits the packing of the next, while stbtt_PackEnd below
    // still runs to free the packer's memory.
    ok = ok && stbtt_PackFontRange(&pack, face->data.data(), 0, kBakeSize, kFirst, kCount, face->chars);
    stbtt_fontinfo info;
    if (ok && stbtt_InitFont(&info, face->data.data(), stbtt_GetFontOffsetForIndex(face->data.data(), 0))) {
      int a = 0, d = 0, g = 0;
      stbtt_GetFontVMetrics(&info, &a, &d, &g);
      float scale = stbtt_ScaleForMappingEmToPixels(&info, kBakeSize);
      face->ascent = float(a) * scale;
      face->descent = float(d) * scale;
      face->lineGap = float(g) * scale;
    }
  }
  stbtt_PackEnd(&pack);
  // The tables and metrics are all the layout needs: the font files are not kept.
  _regular->data = {};
  _bold->data = {};
  if (!ok) error = "the font atlas is too small for both faces";
  return ok;
}

// Everything is parsed and checked in local objects, and the members change only after the last
// check. A rejected file therefore leaves the atlas as it was, and Load goes on to rasterise.
bool FontAtlas::ReadCache(const std::string& file, const std::string& key) {
  std::vector<unsigned char> bytes;
  if (!ReadFile(file, bytes)) return false;
  size_t at = 0;
  // Copies the next `n` bytes and advances, or fails without moving. Since `at` moves only over
  // bytes that exist, the subtraction cannot wrap below zero.
  auto take = [&](void* out, size_t n) {
    if (bytes.size() - at < n) return false;
    std::memcpy(out, bytes.data() + at, n);
    at += n;
    return true;
  };
  char tag[sizeof kCacheTag];
  uint32_t version = 0, keyLength = 0;
  if (!take(tag, sizeof tag) || std::memcmp(tag, kCacheTag, sizeof tag) != 0 || !take(&version, sizeof version) ||
      version != kCacheVersion || !take(&keyLength, sizeof keyLength) || keyLength != key.size() ||
      bytes.size() - at < keyLength || std::memcmp(bytes.data() + at, key.data(), keyLength) != 0)
    return false;
  at += keyLength;
  auto regular = std::make_unique<Face>(), bold = std::make_unique<Face>();
  for (Face* face : {regular.get(), bold.get()}) {
    float metrics[3];
    if (!take(face->chars, sizeof face->chars) || !take(metrics, sizeof metrics)) return false;
    for (float m : metrics)
      if (!std::isfinite(m)) return false;
    face->ascent = metrics[0];
    face->descent = metrics[1];
    face->lineGap = metrics[2];
    // Every glyph's rectangle inside the atlas, every measure finite: a damaged file is made again.
    for (const stbtt_packedchar& c : face->chars) {
      // The coordinates are unsigned, so the upper bounds and the ordering are enough to keep a
      // glyph inside the atlas.
      if (c.x0 > c.x1 || c.y0 > c.y1 || c.x1 > kAtlasSize || c.y1 > kAtlasSize) return false;
      for (float v : {c.xoff, c.yoff, c.xadvance, c.xoff2, c.yoff2})
        if (!std::isfinite(v)) return false;
    }
  }
  size_t pixels = size_t(kAtlasSize) * size_t(kAtlasSize);
  // The rest must be exactly 1024 * 1024 = 1048576 bytes; both a truncated file and one with
  // trailing bytes are refused.
  if (bytes.size() - at != pixels) return false;
  _pixels.assign(bytes.begin() + std::ptrdiff_t(at), bytes.end());
  _width = kAtlasSize;
  _height = kAtlasSize;
  _regular = std::move(regular);
  _bold = std::move(bold);
  return true;
}

// Writes the fields in the order ReadCache takes them, as raw memory, so the two methods have to
// change together. Failures are silent because the atlas in memory is already complete.
void FontAtlas::WriteCache(const std::string& file, const std::string& key) const {
  // Written beside the file and renamed over it: a reader never sees half a file.
  std::string temp = file + ".tmp";
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!out) return;
    auto put = [&](const void* data, size_t n) { out.write(static_cast<const char*>(data), std::streamsize(n)); };
    auto keyLength = uint32_t(key.size());
    put(kCacheTag, sizeof kCacheTag);
    put(&kCacheVersion, sizeof kCacheVersion);
    put(&keyLength, sizeof keyLength);
    put(key.data(), key.size());
    for (const Face* face : {_regular.get(), _bold.get()}) {
      float metrics[3] = {face->ascent, face->descent, face->lineGap};
      put(face->chars, sizeof face->chars);
      put(metrics, sizeof metrics);
    }
    put(_pixels.data(), _pixels.size());
    // Closing flushes the buffered bytes, so a full disk shows up in the stream's state before the
    // rename can replace a good file.
    out.close();
    if (!out) {
      std::remove(temp.c_str());
      return;
    }
  }
  std::error_code ec;
  std::filesystem::rename(temp, file, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

const FontAtlas::Face& FontAtlas::FaceFor(bool bold) const { return bold ? *_bold : *_regular; }

// Sums the glyph advances without kerning or wrapping. A newline is not a break here: it lies
// below kFirst and adds the width of '?'.
float FontAtlas::MeasureWidth(const std::string& text, float fontSize, bool bold) const {
  if (!_regular) return 0.f;
  const Face& face = FaceFor(bold);
  float s = fontSize / kBakeSize, w = 0.f;
  for (size_t i = 0; i < text.size();) w += face.Glyph(NextCodepoint(text, i))->xadvance * s;
  return w;
}

// Works in three passes: place glyphs on lines by pen position, measure each line's height, then
// align the lines in `rect` and emit quads. Spaces take up width but give no quad.
void FontAtlas::Layout(const std::vector<TextRun>& runs, float fontSize, TextAlignment alignment, const Rect& rect,
                       const Color& baseColor, std::vector<GlyphQuad>& out) const {
  out.clear();
  if (!_regular) return;
  struct Glyph {
    // Points into the face's table, which outlives this call; `pen` is the distance from the
    // line's left edge.
    const stbtt_packedchar* pc;
    float scale, pen, size;
    bool italic, space;
    Color color;
  };
  struct Line {
    std::vector<Glyph> glyphs;
    float width = 0.f, height = 0.f, ascent = 0.f;
  };
  std::vector<Line> lines(1);
  auto lineBreak = [&]() { lines.emplace_back(); };
  for (const TextRun& run : runs) {
    if (run.newLine) lineBreak();
    float size = run.size > 0.f ? run.size : fontSize;
    const Face& face = FaceFor(run.bold);
    float s = size / kBakeSize;
    // A run's own colour still fades with the text: its alpha 0.5 under a base alpha of 0.5 gives
    // 0.25.
    Color c = run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * baseColor.a} : baseColor;
    for (size_t i = 0; i < run.text.size();) {
      uint32_t cp = NextCodepoint(run.text, i);
      if (cp == '\n') {
        lineBreak();
        continue;
      }
      Line* line = &lines.back();
      const stbtt_packedchar* pc = face.Glyph(cp);
      float advance = pc->xadvance * s;
      // Word wrap: a non-space glyph past the right edge moves its word to a new line.
      if (cp != ' ' && line->width + advance > rect.width + 0.5f && !line->glyphs.empty()) {
        // Walks back to the last space. With none on the line, `start` reaches 0 and the long word
        // simply runs past the edge. Example with advances of 10 and a width of 80: in "Hello
        // world" the 'r' would end at 90, so "wo" moves down, the first line shrinks to 50 and 'r'
        // gets pen 20.
        size_t start = line->glyphs.size();
        while (start > 0 && !line->glyphs[start - 1].space) --start;
        if (start > 0) {
          std::vector<Glyph> word(line->glyphs.begin() + std::ptrdiff_t(start), line->glyphs.end());
          line->glyphs.resize(start);
          while (!line->glyphs.empty() && line->glyphs.back().space) line->glyphs.pop_back();
          // The width is taken again after the trailing spaces are dropped, so they do not shift
          // centred or right-aligned lines.
          line->width = line->glyphs.empty()
                            ? 0.f
                            : line->glyphs.back().pen + line->glyphs.back().pc->xadvance * line->glyphs.back().scale;
          lineBreak();
          line = &lines.back();
          for (Glyph& g : word) {
            g.pen = line->width;
            line->width += g.pc->xadvance * g.scale;
            line->glyphs.push_back(g);
          }
        }
      }
      line->glyphs.push_back({pc, s, line->width, size, run.italic, cp == ' ', c});
      line->width += advance;
    }
  }
  // Line heights from the largest size on each line.
  float total = 0.f;
  for (Line& l : lines) {
    float size = fontSize;
    // The text's own size is the minimum, so an empty line keeps its height and smaller runs do
    // not pull lines together.
    for (const Glyph& g : l.glyphs) size = std::max(size, g.size);
    const Face& face = *_regular;
    float s = size / kBakeSize;
    l.ascent = face.ascent * s;
    // The descent is negative below the baseline, hence the subtraction: 50, -12 and a gap of 2
    // give 64 before scaling.
    l.height = (face.ascent - face.descent + face.lineGap) * s;
    total += l.height;
  }
  // The alignment value is read as row * 3 + column, so 5 means middle row, right column. For a
  // rect from 0 to 100 and 40 of text, rows 0, 1 and 2 start at 100, 70 and 40.
  int col = static_cast<int>(alignment) % 3, row = static_cast<int>(alignment) / 3;
  float top = rect.y + rect.height;
  if (row == 1) top = rect.y + rect.height * 0.5f + total * 0.5f;
  if (row == 2) top = rect.y + total;
  float lineTop = top;
  float invW = 1.f / float(_width), invH = 1.f / float(_height);
  for (const Line& l : lines) {
    float x0 = rect.x;
    if (col == 1) x0 = rect.x + (rect.width - l.width) * 0.5f;
    if (col == 2) x0 = rect.x + rect.width - l.width;
    float baseline = lineTop - l.ascent;
    for (const Glyph& g : l.glyphs) {
      if (g.space) continue;
      const stbtt_packedchar* pc = g.pc;
      GlyphQuad q;
      // The packed offsets grow downwards while the text's frame grows upwards, so the bottom edge
      // comes from yoff2. With baseline 100, scale 0.5, yoff -40 and yoff2 2, the quad spans 99 to
      // 120.
      q.min = {x0 + g.pen + pc->xoff * g.scale, baseline - pc->yoff2 * g.scale};
      q.max = {x0 + g.pen + pc->xoff2 * g.scale, baseline - pc->yoff * g.scale};
      // Because v runs down, uvMin.y belongs to the quad's top edge, q.max.y.
      q.uvMin = {float(pc->x0) * invW, float(pc->y0) * invH};
      q.uvMax = {float(pc->x1) * invW, float(pc->y1) * invH};
      q.shear = g.italic ? kItalicShear : 0.f;
      q.color = g.color;
      out.push_back(q);
    }
    lineTop -= l.height;
  }
}

}  // namespace fs
