/*
 * Makes GL textures and render targets by name on first request and frees them with the object.
 * Texture and Sprite share the path through Lookup and Upload but keep separate maps, since
 * textures repeat and sprites clamp at the edge. EnsureTarget makes a target but does not mark it
 * drawn; the code that draws into it has to, or TargetTexture keeps returning 0. Uploads and new
 * targets change the texture binding of the active unit.
 */
#include "platform/backend/sdl/GlTextures.h"

#include "platform/backend/sdl/GlApi.h"
#include "platform/render/TextureLibrary.h"
#include "platform/runtime/Log.h"

namespace fs {

namespace {
// Also resets size and `drawn`, so the entry looks newly inserted; a target that holds nothing yet
// is fine here.
void DeleteTarget(GlTextures::Target& t) {
  if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
  if (t.texture) glDeleteTextures(1, &t.texture);
  if (t.depth) glDeleteRenderbuffers(1, &t.depth);
  t = {};
}
}  // namespace

GlTextures::~GlTextures() {
  for (auto* map : {&_textures, &_sprites})
    for (auto& [name, e] : *map)
      if (e.id) glDeleteTextures(1, &e.id);
  for (auto& [name, t] : _targets) DeleteTarget(t);
}

unsigned GlTextures::Upload(const TextureData* data, bool repeat) {
  if (!data || data->width <= 0 || data->height <= 0) return 0;
  unsigned id = 0;
  glGenTextures(1, &id);
  glBindTexture(GL_TEXTURE_2D, id);
  // Rows are tightly packed. With an alignment of 8 left by other code, a 3-pixel row of 12 bytes
  // would be read as 16.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, data->width, data->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, data->rgba.data());
  // No mipmaps: sampling stays a single lookup (the software renderer pays for every level chosen).
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  return id;
}

// The reference survives later insertions, as unordered_map does not move its elements. A miss is
// stored too, with id 0, so pixels that turn up later under that name are not picked up.
GlTextures::Entry& GlTextures::Lookup(std::unordered_map<std::string, Entry>& map, std::string_view name, bool sprite) {
  auto it = map.find(std::string(name));
  if (it != map.end()) return it->second;
  const TextureData* data = sprite ? TextureLibrary::Sprite(name) : TextureLibrary::Get(name);
  Entry e;
  e.id = Upload(data, !sprite);
  if (data) e.size = {float(data->width), float(data->height)};
  return map.emplace(std::string(name), e).first->second;
}

unsigned GlTextures::Texture(std::string_view name, Vector2* size) {
  // An empty name leaves `*size` untouched, while a missing texture sets it to zero.
  if (name.empty()) return 0;
  Entry& e = Lookup(_textures, name, false);
  if (size) *size = e.size;
  return e.id;
}

unsigned GlTextures::Sprite(std::string_view name, Vector2* size) {
  if (name.empty()) return 0;
  Entry& e = Lookup(_sprites, name, true);
  if (size) *size = e.size;
  return e.id;
}

GlTextures::Target* GlTextures::EnsureTarget(const std::string& name, int width, int height) {
  // Inserts the name even if the device then refuses the target, so IsTarget is true from here on.
  Target& t = _targets[name];
  // A size the device refused before is not retried every frame.
  if (t.width == width && t.height == height) return t.framebuffer ? &t : nullptr;
  // A new size discards the old picture, and TargetTexture gives 0 until the target is drawn
  // again.
  DeleteTarget(t);
  glGenFramebuffers(1, &t.framebuffer);
  glGenTextures(1, &t.texture);
  glGenRenderbuffers(1, &t.depth);
  glBindTexture(GL_TEXTURE_2D, t.texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.texture, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, t.depth);
  bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Framebuffer 0 is bound on return, so the caller must bind the target's own before drawing.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  if (!complete) {
    Log::Warning("renderer: render texture '" + name + "' (" + std::to_string(width) + "x" + std::to_string(height) +
                 ") could not be made; it stays empty");
    // Must come before the size is stored, because it zeroes it. After a refusal at 4096x4096 the
    // entry holds that size with framebuffer 0, so the same request returns null at the top, while
    // 2048x2048 is tried afresh.
    DeleteTarget(t);
    t.width = width, t.height = height;  // not retried every frame at this size
    return nullptr;
  }
  t.width = width;
  t.height = height;
  return &t;
}

unsigned GlTextures::TargetTexture(std::string_view name) const {
  auto it = _targets.find(std::string(name));
  return it != _targets.end() && it->second.drawn ? it->second.texture : 0;
}

}  // namespace fs
