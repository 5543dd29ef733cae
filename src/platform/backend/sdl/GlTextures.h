#pragma once
// GlTextures: the renderer's textures on the device: named textures and sprites (uploaded once
// from TextureLibrary, a name without pixels remembered as missing) and the render targets that
// cameras with a `targetTexture` draw into (a colour texture and a depth buffer each, remade when
// the camera's size changes). Needs a current GL context.
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/math/Math.h"

namespace fs {

struct TextureData;

class GlTextures {
 public:
  struct Target {
    unsigned framebuffer = 0, texture = 0, depth = 0;
    int width = 0, height = 0;
    bool drawn = false;  // drawn at least once (a texture keeps its last picture while its camera is off)
  };
  GlTextures() = default;
  ~GlTextures();
  GlTextures(const GlTextures&) = delete;
  GlTextures& operator=(const GlTextures&) = delete;

  // ---- named textures (0 when there is none); `size` gets the pixel size
  unsigned Texture(std::string_view name, Vector2* size = nullptr);
  unsigned Sprite(std::string_view name, Vector2* size = nullptr);
  // ---- render targets
  // The target of that name at that size (made or remade); null when the device refuses it.
  Target* EnsureTarget(const std::string& name, int width, int height);
  // The colour texture of a target that has been drawn, else 0.
  unsigned TargetTexture(std::string_view name) const;
  // Whether a camera has asked for a target of that name (drawn or not).
  bool IsTarget(std::string_view name) const { return _targets.count(std::string(name)) > 0; }

 private:
  struct Entry {
    unsigned id = 0;
    Vector2 size{0.f, 0.f};
  };
  unsigned Upload(const TextureData* data, bool repeat);
  Entry& Lookup(std::unordered_map<std::string, Entry>& map, std::string_view name, bool sprite);

  std::unordered_map<std::string, Entry> _textures, _sprites;
  std::unordered_map<std::string, Target> _targets;
};

}  // namespace fs
