/*
 * Maps string property names onto a material's fields and keeps the names it does not know.
 * Setters and getters first ask ColorField, FloatField or TextureField for a pointer to the
 * matching field, and fall back to a list of name and value pairs of that type. "_Cull", the
 * "_MainTex" offset and the "_EMISSION" keyword skip those helpers and are compared by name where
 * they are used. SetShader works on the same fields, turning a shader name into an enum value and,
 * for two of the names, a flag.
 */
#include "platform/render/Material.h"

#include <algorithm>
#include <cmath>

#include "platform/resources/Registry.h"
#include "platform/runtime/Log.h"

// "Unlit" and "Transparent" have no entry here because they are Standard plus a flag, a form that
// only SetShader and shaderName deal in.
FS_ENUM(fs::MaterialShader, {"Standard", fs::MaterialShader::Standard}, {"Dissolve", fs::MaterialShader::Dissolve},
        {"PortalVortex", fs::MaterialShader::PortalVortex});

namespace fs {

// Only the designer fields are listed. Values kept under other names, and the keyword list, have
// no entry in this record.
FS_RECORD(Material) {
  type.Field("shader", &Material::shader)
      .Field("color", &Material::color)
      .Field("emissionColor", &Material::emissionColor)
      .Field("emission", &Material::emission)
      .Field("unlit", &Material::unlit)
      .Field("transparent", &Material::transparent)
      .Field("cull", &Material::cull)
      .Field("mainTexture", &Material::mainTexture)
      .Field("textureOffset", &Material::textureOffset)
      .Field("textureScale", &Material::textureScale)
      .Field("cutoff", &Material::cutoff)
      .Field("edgeWidth", &Material::edgeWidth)
      .Field("edgeColor", &Material::edgeColor)
      .Field("noiseTexture", &Material::noiseTexture)
      .Field("swirlColor", &Material::swirlColor)
      .Field("swirlSpeed", &Material::swirlSpeed);
}

namespace {
constexpr std::string_view kEmission = "_EMISSION", kMainTex = "_MainTex";

// The list type is a template parameter so that the const getters and the setters share one
// search; the iterator is const or not to match.
template <class V>
auto FindNamed(V& list, std::string_view name) {
  return std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.first == name; });
}
// Overwrites in place or appends, so a name occurs at most once in a list and the first match of
// FindNamed is the only one.
template <class T>
void SetNamed(std::vector<std::pair<std::string, T>>& list, std::string_view name, T value) {
  if (auto it = FindNamed(list, name); it != list.end())
    it->second = std::move(value);
  else
    list.emplace_back(std::string(name), std::move(value));
}
}  // namespace

// Null means that the name is no float field and the caller must use the list. "_Cull" is absent
// because `cull` is an int; SetFloat and GetFloat test for it before they call this.
float* Material::FloatField(std::string_view name) {
  if (name == "_Cutoff") return &cutoff;
  if (name == "_EdgeWidth") return &edgeWidth;
  if (name == "_SwirlSpeed") return &swirlSpeed;
  return nullptr;
}

Color* Material::ColorField(std::string_view name) {
  if (name == "_Color") return &color;
  if (name == "_EmissionColor") return &emissionColor;
  if (name == "_EdgeColor") return &edgeColor;
  if (name == "_SwirlColor") return &swirlColor;
  return nullptr;
}

std::string* Material::TextureField(std::string_view name) {
  if (name == kMainTex) return &mainTexture;
  if (name == "_NoiseTex") return &noiseTexture;
  return nullptr;
}

bool Material::SetShader(std::string_view name) {
  if (name == "Standard") {
    shader = MaterialShader::Standard;
  } else if (name == "Unlit") {
    shader = MaterialShader::Standard;
    unlit = true;
  } else if (name == "Transparent") {
    shader = MaterialShader::Standard;
    transparent = true;
  } else if (name == "Dissolve") {
    shader = MaterialShader::Dissolve;
  } else if (name == "PortalVortex") {
    shader = MaterialShader::PortalVortex;
  } else {
    // No field has been touched on this branch, so shaderName() still reports the shader in use.
    Log::Warning("material: no shader named '" + std::string(name) + "' (kept " + std::string(shaderName()) + ")");
    return false;
  }
  return true;
}

std::string_view Material::shaderName() const {
  switch (shader) {
    case MaterialShader::Dissolve: return "Dissolve";
    case MaterialShader::PortalVortex: return "PortalVortex";
    // With both flags set, "Unlit" wins. The flags do not show in the name of a Dissolve or
    // PortalVortex material.
    default: return unlit ? "Unlit" : transparent ? "Transparent" : "Standard";
  }
}

void Material::SetColor(std::string_view name, const Color& c) {
  if (Color* field = ColorField(name))
    *field = c;
  else
    SetNamed(_colors, name, c);
}

Color Material::GetColor(std::string_view name) const {
  // The lookup helper is not const because the setters write through its pointer. Here the pointer
  // is only read, so the cast changes nothing in the material.
  if (Color* field = const_cast<Material*>(this)->ColorField(name)) return *field;
  auto it = FindNamed(_colors, name);
  return it != _colors.end() ? it->second : Color::White();
}

void Material::SetFloat(std::string_view name, float value) {
  if (name == "_Cull") {
    // The face modes are whole numbers 0..2; anything else draws the front faces.
    int mode = std::isfinite(value) ? int(std::lround(value)) : 2;
    // For example 0.6 rounds to 1 and is kept, while 2.6 rounds to 3, falls outside the range and
    // becomes 2. NaN and infinity were turned into 2 before rounding.
    cull = mode >= 0 && mode <= 2 ? mode : 2;
  } else if (float* field = FloatField(name)) {
    *field = value;
  } else {
    SetNamed(_floats, name, value);
  }
}

float Material::GetFloat(std::string_view name) const {
  if (name == "_Cull") return float(cull);
  if (float* field = const_cast<Material*>(this)->FloatField(name)) return *field;
  auto it = FindNamed(_floats, name);
  return it != _floats.end() ? it->second : 0.f;
}

// Integers share the float storage, so they are exact only up to 16777216; 16777217 reads back as
// 16777216. Halves round away from zero: 2.5 gives 3.
int Material::GetInt(std::string_view name) const {
  float v = GetFloat(name);
  return std::isfinite(v) ? int(std::lround(v)) : 0;
}

void Material::SetTexture(std::string_view name, std::string texture) {
  if (std::string* field = TextureField(name))
    *field = std::move(texture);
  else
    SetNamed(_textures, name, std::move(texture));
}

std::string Material::GetTexture(std::string_view name) const {
  if (std::string* field = const_cast<Material*>(this)->TextureField(name)) return *field;
  auto it = FindNamed(_textures, name);
  return it != _textures.end() ? it->second : std::string();
}

void Material::SetTextureOffset(std::string_view name, const Vector2& offset) {
  if (name == kMainTex)
    textureOffset = offset;
  else
    SetNamed(_offsets, name, offset);
}

Vector2 Material::GetTextureOffset(std::string_view name) const {
  if (name == kMainTex) return textureOffset;
  auto it = FindNamed(_offsets, name);
  return it != _offsets.end() ? it->second : Vector2{0.f, 0.f};
}

// A name backed by a field counts even when it was never set; other names count once a colour,
// float or texture has been stored under them.
bool Material::HasProperty(std::string_view name) const {
  auto* self = const_cast<Material*>(this);
  return name == "_Cull" || self->ColorField(name) || self->FloatField(name) || self->TextureField(name) ||
         FindNamed(_colors, name) != _colors.end() || FindNamed(_floats, name) != _floats.end() ||
         FindNamed(_textures, name) != _textures.end();
}

void Material::EnableKeyword(std::string_view keyword) {
  if (keyword == kEmission) {
    emission = true;
  } else if (!IsKeywordEnabled(keyword)) {
    // Reached only when the keyword is not in the list yet, so the list holds no duplicates.
    _keywords.emplace_back(keyword);
  }
}

void Material::DisableKeyword(std::string_view keyword) {
  if (keyword == kEmission) emission = false;
  // Erasing a keyword that is not there does nothing, which also covers "_EMISSION": it lives in
  // the flag and never enters the list.
  std::erase(_keywords, std::string(keyword));
}

bool Material::IsKeywordEnabled(std::string_view keyword) const {
  if (keyword == kEmission) return emission;
  return std::find(_keywords.begin(), _keywords.end(), keyword) != _keywords.end();
}

}  // namespace fs
