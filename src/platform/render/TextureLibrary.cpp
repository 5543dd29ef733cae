/*
 * Finds textures and sprites by name, makes or decodes them on first use, and keeps them in one
 * cache for the rest of the run. Get tries the procedural textures first and then a PNG, while
 * Sprite looks only under "Sprites/". One mutex is held through lookup and load, so two threads
 * asking for the same name load it once. Failures are cached as null, so each is reported once,
 * and entries are not erased, so returned pointers stay valid.
 */
#include "platform/render/TextureLibrary.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/resources/PngImage.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"

namespace fs {

namespace {

constexpr int kMaxSide = 4096;
constexpr int kBuiltInSize = 64;

// Integer hash of a lattice point (wrapping at `period` so the texture tiles).
float Lattice(int x, int y, int period) {
  // The second modulo brings negative coordinates into range: x = -1 with a period of 4 becomes 3.
  // `period` has to be above zero.
  uint32_t h =
      uint32_t((x % period + period) % period) * 374761393u + uint32_t((y % period + period) % period) * 668265263u;
  h = (h ^ (h >> 13)) * 1274126177u;
  return float((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Blends the random values at the four lattice points around (x, y). The fade curve is flat at
// both ends of a cell, so no creases show along the cell borders.
float ValueNoise(float x, float y, int period) {
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  fx = fx * fx * (3.f - 2.f * fx);
  fy = fy * fy * (3.f - 2.f * fy);
  float a = Lattice(ix, iy, period), b = Lattice(ix + 1, iy, period);
  float c = Lattice(ix, iy + 1, period), d = Lattice(ix + 1, iy + 1, period);
  return (a + (b - a) * fx) * (1.f - fy) + (c + (d - c) * fx) * fy;
}

std::unique_ptr<TextureData> BuiltIn(std::string_view name) {
  auto t = std::make_unique<TextureData>();
  t->width = t->height = kBuiltInSize;
  t->rgba.resize(size_t(kBuiltInSize) * kBuiltInSize * 4);
  for (int y = 0; y < kBuiltInSize; ++y) {
    for (int x = 0; x < kBuiltInSize; ++x) {
      float u = float(x) / kBuiltInSize, v = float(y) / kBuiltInSize, value;
      if (name == "Noise") {
        // Three octaves, each tiling over the texture; spread to use the whole 0..1 range.
        float n = 0.f, amp = 0.5f, sum = 0.f;
        // The amplitudes 0.5, 0.25 and 0.125 add up to 0.875, and dividing by that sum brings the
        // result back to 0..1. Passing `cells` as the period makes the last cell blend into the
        // first, so the edges meet.
        for (int o = 0, cells = 4; o < 3; ++o, cells *= 2, amp *= 0.5f) {
          n += amp * ValueNoise(u * float(cells), v * float(cells), cells);
          sum += amp;
        }
        // Averaged noise gathers around 0.5, so it is stretched about that point: 0.7 becomes
        // 0.86. The clamp catches what goes past the ends.
        value = std::clamp((n / sum - 0.5f) * 1.8f + 0.5f, 0.f, 1.f);
      } else if (name == "Ripples") {
        // Whole numbers of waves, three across and two down, let the pattern tile. The brightness
        // runs from 0.6 to 1.
        float w = std::sin((u + 0.15f * std::sin(v * 6.2831853f * 2.f)) * 6.2831853f * 3.f);
        value = 0.8f + 0.2f * w;
      } else if (name == "Checker") {
        // Squares of 8 pixels: (0, 0) gives 0.6 and (8, 0) gives 1. Eight squares to a side is an
        // even number, so the pattern carries on across the edge.
        value = ((x / 8 + y / 8) & 1) ? 1.f : 0.6f;
      } else {
        // An unknown name leaves at the first pixel, and the null tells Get to try a file.
        return nullptr;
      }
      uint8_t g = uint8_t(std::lround(value * 255.f));
      uint8_t* p = &t->rgba[(size_t(y) * kBuiltInSize + size_t(x)) * 4];
      p[0] = p[1] = p[2] = g;
      p[3] = 255;
    }
  }
  return t;
}

// `why` holds the first problem found, and each later step runs only while it is empty. Every
// failure so ends in a single warning and a null result.
std::unique_ptr<TextureData> FromFile(const std::string& path, std::string_view what) {
  std::string why = ResourceStore::PathProblem(path);
  ResourceStore* store = ResourceStore::Current();
  if (why.empty() && !store) why = "there is no content folder";
  std::string bytes;
  if (why.empty()) {
    std::string refused;
    auto read = store->ReadResource(path + ".png", &refused);
    if (!read)
      why = refused.empty() ? "there is no file " + path + ".png" : "the file is refused: " + refused;
    else
      bytes = std::move(*read);
  }
  auto t = std::make_unique<TextureData>();
  if (why.empty() && TextureLibrary::DecodePng(bytes, *t, why)) return t;
  Log::Warning(std::string(what) + " '" + path + "' is not drawn: " + why);
  return nullptr;
}

// The kind keeps a texture and a sprite of the same name apart. The content root is part of the
// key so that another content folder gets its own entries, not the old folder's images.
std::string RootKey(char kind, std::string_view name) {
  ResourceStore* store = ResourceStore::Current();
  return std::string(1, kind) + (store ? store->root() : std::string()) + "|" + std::string(name);
}

struct Cache {
  std::mutex mutex;
  // The map owns each texture through a pointer, so the data stays where it is when the table
  // grows.
  std::unordered_map<std::string, std::unique_ptr<TextureData>> entries;  // null: known to be missing
};
Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

bool TextureLibrary::DecodePng(std::string_view bytes, TextureData& out, std::string& error) {
  PngImage image;
  // `out` is written only after the whole image has decoded, so a failure leaves it as it was.
  if (!PngImage::Decode(bytes, image, error, /*bottomFirst=*/true, kMaxSide)) return false;
  out.width = image.width;
  out.height = image.height;
  out.rgba = std::move(image.rgba);
  return true;
}

const TextureData* TextureLibrary::Get(std::string_view name) {
  if (name.empty()) return nullptr;
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  std::string key = RootKey('t', name);
  auto it = cache.entries.find(key);
  // A stored null counts as a hit, so a missing file is not looked for again.
  if (it != cache.entries.end()) return it->second.get();
  auto t = BuiltIn(name);
  // A built-in name wins over a file with the same name.
  if (!t) t = FromFile(std::string(name), "texture");
  return cache.entries.emplace(std::move(key), std::move(t)).first->second.get();
}

const TextureData* TextureLibrary::Sprite(std::string_view name) {
  if (name.empty()) return nullptr;
  Cache& cache = TheCache();
  std::lock_guard lock(cache.mutex);
  std::string key = RootKey('s', name);
  auto it = cache.entries.find(key);
  if (it != cache.entries.end()) return it->second.get();
  std::unique_ptr<TextureData> t;
  // Sprites without a file are the common case (drawn as panels): only a file that fails is reported.
  std::string path = "Sprites/" + std::string(name);
  ResourceStore* store = ResourceStore::Current();
  if (store && ResourceStore::PathProblem(path).empty()) {
    ResourceStore::Located where = store->Locate(path + ".png");
    // A refused file goes to FromFile too, so that its reason is logged. A sprite that is simply
    // absent stays null without a warning.
    if (where.refused || !where.path.empty()) t = FromFile(path, "sprite");
  }
  return cache.entries.emplace(std::move(key), std::move(t)).first->second.get();
}

}  // namespace fs
