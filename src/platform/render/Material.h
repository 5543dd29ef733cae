#pragma once
// Material: how a surface is shaded. Every renderer holds its own instances (changing one enemy's
// colour never changes another's). The game reads and writes named properties the shaders use;
// the known names are the designer fields below ("_Color" is `color`, "_Cutoff" is `cutoff`, ...),
// other names are kept as set (and read back) but nothing draws them. The shader can be replaced
// at run time (`SetShader("Dissolve")`) and the properties it reads are then drawn.
//
// Shaders:
// - "Standard": lit by the light and ambient, fogged; "Unlit" and "Transparent" are Standard with
//   `unlit` / `transparent` set. `mainTexture` multiplies the colour; `textureOffset` scrolls it.
// - "Dissolve": Standard, with the surface eaten away where the noise texture ("_NoiseTex") is
//   below "_Cutoff" (0 intact, 1 gone); a band "_EdgeWidth" wide at the cut glows in "_EdgeColor".
// - "PortalVortex": an unlit swirl turning around the shape's centre between `color` and
//   "_SwirlColor", "_SwirlSpeed" turns per second.
// "_Cull" (all shaders): 0 draws both faces, 1 only the back faces, 2 only the front faces.
// Textures are names: "" none, the built-in "Noise", "Ripples", "Checker" (made in code), or a PNG
// in the content folder by resource path ("Textures/Water" is content/Textures/Water.png).
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"

namespace fs {

enum class MaterialShader { Standard, Dissolve, PortalVortex };

class Material {
 public:
  // ---- designer fields
  MaterialShader shader = MaterialShader::Standard;
  Color color = Color::White();          // "_Color"
  Color emissionColor = Color::Black();  // "_EmissionColor": added to the lit colour while "_EMISSION" is on
  bool emission = false;                 // the "_EMISSION" keyword
  bool unlit = false;                    // colour as is: no light, no fog
  bool transparent = false;              // blended by its alpha, drawn after the opaque surfaces
  int cull = 2;                          // "_Cull": 0 both faces, 1 back faces only, 2 front faces only
  std::string mainTexture;               // "_MainTex"
  Vector2 textureOffset{0.f, 0.f};       // main texture offset in texture widths (scrolling surfaces)
  Vector2 textureScale{1.f, 1.f};        // repeats of the main texture across each face
  // Dissolve
  float cutoff = 0.f;                      // "_Cutoff"
  float edgeWidth = 0.05f;                 // "_EdgeWidth", in noise units (0..1)
  Color edgeColor{1.f, 0.55f, 0.1f, 1.f};  // "_EdgeColor"
  std::string noiseTexture;                // "_NoiseTex" ("" the built-in noise)
  // Portal vortex
  Color swirlColor = Color::White();  // "_SwirlColor"
  float swirlSpeed = 0.5f;            // "_SwirlSpeed", turns per second

  // ---- shader
  // Known names: "Standard", "Unlit", "Transparent", "Dissolve", "PortalVortex" (an unknown one is
  // refused with a warning and the material keeps its shader).
  bool SetShader(std::string_view name);
  std::string_view shaderName() const;

  // ---- named properties
  void SetColor(std::string_view name, const Color& c);
  Color GetColor(std::string_view name) const;  // white when never set
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;  // 0 when never set
  void SetInt(std::string_view name, int value) { SetFloat(name, float(value)); }
  int GetInt(std::string_view name) const;
  void SetTexture(std::string_view name, std::string texture);
  std::string GetTexture(std::string_view name) const;                  // "" when never set
  void SetTextureOffset(std::string_view name, const Vector2& offset);  // "_MainTex" (others are kept)
  Vector2 GetTextureOffset(std::string_view name) const;
  bool HasProperty(std::string_view name) const;
  void EnableKeyword(std::string_view keyword);
  void DisableKeyword(std::string_view keyword);
  bool IsKeywordEnabled(std::string_view keyword) const;

  bool operator==(const Material&) const = default;

 private:
  float* FloatField(std::string_view name);
  Color* ColorField(std::string_view name);
  std::string* TextureField(std::string_view name);

  std::vector<std::pair<std::string, Color>> _colors;
  std::vector<std::pair<std::string, float>> _floats;
  std::vector<std::pair<std::string, std::string>> _textures;
  std::vector<std::pair<std::string, Vector2>> _offsets;
  std::vector<std::string> _keywords;
};

}  // namespace fs
