#pragma once
// TextureLibrary: the pixels of the textures and sprites that materials and widgets name, decoded
// once per process and kept (a renderer uploads each once). A name is one of the built-in textures
// made in code ("Noise": tileable value noise, "Ripples": soft water bands, "Checker") or a resource
// path to a PNG in the content folder ("Textures/Water" is Textures/Water.png). Sprites are PNGs in
// the content folder's Sprites/ ("Panel" is Sprites/Panel.png). A name with no file, a refused path
// or a file that does not decode logs one warning the first time and yields null.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fs {

struct TextureData {
  int width = 0, height = 0;
  std::vector<uint8_t> rgba;  // rows from the bottom (texture coordinates start at the lower left)
};

namespace TextureLibrary {
// The texture named `name`, or null ("" is null without a warning).
const TextureData* Get(std::string_view name);
// The sprite named `name`, or null when there is no PNG for it (widgets then draw a plain panel).
const TextureData* Sprite(std::string_view name);
// Decodes PNG bytes (at most 4096 pixels a side); false with a reason on a bad file.
bool DecodePng(std::string_view bytes, TextureData& out, std::string& error);
}  // namespace TextureLibrary

}  // namespace fs
