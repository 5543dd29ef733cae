#pragma once
// Material: how a surface is shaded. Every renderer holds its own instances (changing one enemy's
// colour never changes another's). Besides the fixed fields, the game sets named properties the
// shaders read ("_Color", "_EmissionColor", "_Cutoff", "_EdgeWidth", "_EdgeColor", ...) and
// keywords ("_EMISSION"); "_Color" and "_EmissionColor" are the fields of the same meaning.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace fs {

class Material {
 public:
  // ---- designer fields
  Color color = Color::White();
  Color emissionColor = Color::Black();  // added to the lit colour while "_EMISSION" is on
  bool emission = false;                  // the "_EMISSION" keyword
  bool unlit = false;                     // colour as is: no light, no fog
  bool transparent = false;               // blended by its alpha, drawn after the opaque surfaces
  Vector2 textureOffset{0.f, 0.f};        // main texture offset (scrolling surfaces)

  // ---- named properties
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;  // white when never set
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when never set
  bool HasProperty(std::string_view name) const;
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  bool operator==(const Material&) const = default;

 private:
  std::vector<std::pair<std::string, Color>> _colors;
  std::vector<std::pair<std::string, float>> _floats;
  std::vector<std::string> _keywords;
};

}  // namespace fs
