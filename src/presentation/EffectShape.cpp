/*
 * Animates one object's scale, rotation, position and material colours from its age. The first
 * Update records the starting pose and colours, and later ones advance the age. Apply then
 * recomputes everything from those starting values, so nothing accumulates from frame to frame.
 */
#include "presentation/EffectShape.h"

#include <algorithm>
#include <cmath>

#include "platform/render/MeshRenderer.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/Time.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

FS_COMPONENT(EffectShape) {
  type.Field("duration", &EffectShape::duration)
      .Field("loop", &EffectShape::loop)
      .Field("useScaleOverLifetime", &EffectShape::useScaleOverLifetime)
      .Field("scaleOverLifetime", &EffectShape::scaleOverLifetime)
      .Field("useColorOverLifetime", &EffectShape::useColorOverLifetime)
      .Field("colorOverLifetime", &EffectShape::colorOverLifetime)
      .Field("spin", &EffectShape::spin)
      .Field("velocity", &EffectShape::velocity)
      .Field("acceleration", &EffectShape::acceleration);
}

float EffectShape::NormalisedAge() const {
  // A duration of 0 or less becomes a thousandth of a second, which avoids dividing by zero.
  float d = duration > 0.f ? duration : 1e-3f;
  // With duration 2 and age 5 a loop gives 0.5, while a one-shot stays at 1.
  if (loop) return std::fmod(_age, d) / d;
  return std::min(_age / d, 1.f);
}

void EffectShape::Begin() {
  // The first frame's pose, not the one at creation: the spawner sets the size and pose after that.
  const Transform& t = transform();
  _startPosition = t.localPosition();
  _startRotation = t.localRotation();
  _startScale = t.localScale();
  if (MeshRenderer* r = gameObject().GetComponent<MeshRenderer>()) {
    if (r->materials.empty()) r->material();
    for (const Material& m : r->materials) _startColors.push_back(m.color);
  }
  _begun = true;
}

void EffectShape::Update() {
  // The first frame adds no time, so the shape is shown once at age 0.
  if (!_begun)
    Begin();
  else
    _age += Time::deltaTime();
  Apply();
}

void EffectShape::Apply() {
  Transform& t = transform();
  float n = NormalisedAge();
  if (useScaleOverLifetime && !scaleOverLifetime.keys.empty())
    t.SetLocalScale(_startScale * scaleOverLifetime.Evaluate(n));
  if (spin != Vector3{0.f}) t.SetLocalRotation(_startRotation * Math::Euler(spin * _age));
  // Movement uses the full age, not the normalised one, so a loop does not return it to the start.
  // Velocity 1 and acceleration 2 after 3 seconds give 3 + 9 = 12.
  if (velocity != Vector3{0.f} || acceleration != Vector3{0.f})
    t.SetLocalPosition(_startPosition + velocity * _age + acceleration * (0.5f * _age * _age));
  if (useColorOverLifetime && !_startColors.empty()) {
    if (MeshRenderer* r = gameObject().GetComponent<MeshRenderer>()) {
      Color g = colorOverLifetime.Evaluate(n);
      // Both sizes are checked because the material list may have changed since the colours were
      // recorded.
      for (size_t i = 0; i < r->materials.size() && i < _startColors.size(); ++i) {
        const Color& c = _startColors[i];
        r->materials[i].color = {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a};
      }
    }
  }
}

}  // namespace fs
