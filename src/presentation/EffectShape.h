#pragma once
// EffectShape: moves a mesh of an effect over its life (a shock ring that widens and fades, a flash,
// a spinning coin, a flying chip). Runs on game time from the object's first frame:
// - scale: the local scale at the first frame times `scaleOverLifetime` at the normalised age;
// - colour: every material's colour at the first frame times `colorOverLifetime` (alpha too, so the
//   materials should be transparent to fade);
// - spin: local Euler degrees per second, added to the first frame's rotation;
// - motion: `velocity` and `acceleration` in the parent's local units, from the first frame's position.
// The normalised age runs 0..1 over `duration`, then wraps when `loop` is set and holds at 1 otherwise;
// spin and motion use the age in seconds and never wrap.
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/scene/Component.h"

namespace fs {

class EffectShape final : public Component {
 public:
  // ---- designer fields
  float duration = 1.f;  // seconds of one pass of the curves
  bool loop = false;
  bool useScaleOverLifetime = false;
  Curve scaleOverLifetime;  // factor on the first frame's local scale
  bool useColorOverLifetime = false;
  Gradient colorOverLifetime;  // multiplies the materials' first-frame colours
  Vector3 spin{0.f};           // local Euler degrees per second
  Vector3 velocity{0.f};       // parent-local units per second
  Vector3 acceleration{0.f};   // parent-local units per second squared

  // ---- state
  float age() const { return _age; }
  float NormalisedAge() const;

  // ---- life cycle
  void Update() override;

 private:
  void Begin();
  void Apply();

  float _age = 0.f;
  bool _begun = false;
  Vector3 _startPosition{0.f};
  Quaternion _startRotation{1.f, 0.f, 0.f, 0.f};
  Vector3 _startScale{1.f};
  std::vector<Color> _startColors;  // one per material of the renderer
};

}  // namespace fs
