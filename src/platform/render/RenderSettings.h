#pragma once
// RenderSettings: the look of the current zone: sky gradient, fog, ambient light and the one
// directional light (the sun or the moon). The renderer uses the last enabled one (a map's settings
// replace the scene's while the map is loaded); without any, the defaults below (a clear day).
#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

class RenderSettings final : public Component {
 public:
  // ---- designer fields
  Color skyTop{0.55f, 0.75f, 0.95f, 1.f};
  Color skyHorizon{0.98f, 0.96f, 0.9f, 1.f};
  bool fog = true;
  Color fogColor{0.9f, 0.92f, 0.95f, 1.f};
  float fogStart = 30.f;  // units from the camera where fog begins
  float fogEnd = 160.f;   // fully fogged
  Color ambientColor{0.42f, 0.43f, 0.48f, 1.f};
  Color lightColor{0.78f, 0.75f, 0.68f, 1.f};
  Quaternion lightRotation = Math::Euler(50.f, -30.f, 0.f);  // the light shines along its forward
  float lightIntensity = 1.f;
  // The radial mask of the zone: surfaces farther than `maskRadius` (world units, measured on the
  // ground plane from `maskCenter`) are drawn drained of colour, a luminance tinted by `maskColor`,
  // with a soft band `maskSoftness` wide at the rim. A radius of 0 or less turns it off. The sky
  // and the interface are never masked; game code reads and sets the radius every frame.
  Vector3 maskCenter{0.f, 0.f, 0.f};
  float maskRadius = 0.f;
  float maskSoftness = 1.5f;
  Color maskColor{0.62f, 0.64f, 0.72f, 1.f};

  // ---- tweenable
  void SetFogColor(const Color& c) { fogColor = c; }
  void SetMaskRadius(float radius) { maskRadius = radius; }
  void SetMaskCenter(const Vector3& centre) { maskCenter = centre; }
  bool masked() const { return maskRadius > 0.f; }

  // The light's direction of travel (world, unit length).
  Vector3 lightDirection() const;

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fs
