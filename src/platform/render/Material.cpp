#include "platform/render/Material.h"

#include <algorithm>

#include "platform/resources/Registry.h"

namespace fs {

FS_RECORD(Material) {
  type.Field("color", &Material::color)
      .Field("emissionColor", &Material::emissionColor)
      .Field("emission", &Material::emission)
      .Field("unlit", &Material::unlit)
      .Field("transparent", &Material::transparent)
      .Field("textureOffset", &Material::textureOffset);
}

namespace {
constexpr std::string_view kColor = "_Color", kEmissionColor = "_EmissionColor", kEmission = "_EMISSION";

template <class V>
auto FindNamed(V& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
}  // namespace

void Material::SetColor(std::string_view name, const Color& c) {
  if (name == kColor) {
    color = c;
  } else if (name == kEmissionColor) {
    emissionColor = c;
  } else if (auto it = FindNamed(_colors, name); it != _colors.end()) {
    it->second = c;
  } else {
    _colors.emplace_back(std::string(name), c);
  }
}

Color Material::GetColor(std::string_view name) const {
  if (name == kColor) return color;
  if (name == kEmissionColor) return emissionColor;
  auto it = FindNamed(_colors, name);
  return it != _colors.end() ? it->second : Color::White();
}

void Material::SetFloat(std::string_view name, float value) {
  if (auto it = FindNamed(_floats, name); it != _floats.end())
    it->second = value;
  else
    _floats.emplace_back(std::string(name), value);
}

float Material::GetFloat(std::string_view name) const {
  auto it = FindNamed(_floats, name);
  return it != _floats.end() ? it->second : 0.f;
}

bool Material::HasProperty(std::string_view name) const {
  return name == kColor || name == kEmissionColor || FindNamed(_colors, name) != _colors.end() ||
         FindNamed(_floats, name) != _floats.end();
}

void Material::EnableKeyword(std::string_view keyword) {
  if (keyword == kEmission) {
    emission = true;
  } else if (!IsKeywordEnabled(keyword)) {
    _keywords.emplace_back(keyword);
  }
}

void Material::DisableKeyword(std::string_view keyword) {
  if (keyword == kEmission) emission = false;
  std::erase(_keywords, std::string(keyword));
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  if (keyword == kEmission) return emission;
  return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace fs
