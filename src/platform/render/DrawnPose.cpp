/*
 * Finds the matrix an object is drawn with by climbing its parents, gathering local poses until a
 * moving body supplies a world pose.
 */
#include "platform/render/DrawnPose.h"

#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace fs {

Matrix4 DrawnMatrix(const Transform& transform) {
  // The local chain from the nearest moving body down to this object, then the body's drawn pose.
  Matrix4 below(1.f);
  for (const Transform* t = &transform; t; t = t->parent()) {
    const GameObject& o = t->gameObject();
    if (const auto* motor = o.GetComponent<CharacterMotor>(); motor && motor->enabled()) {
      // The interpolated pose is already in world space, so the climb ends here; it carries no
      // scale, hence lossyScale.
      return Math::TRS(motor->InterpolatedPosition(), motor->InterpolatedRotation(), t->lossyScale()) * below;
    }
    if (const auto* body = o.GetComponent<Rigidbody>(); body && body->enabled() && body->simulated()) {
      return Math::TRS(body->InterpolatedPosition(), body->InterpolatedRotation(), t->lossyScale()) * below;
    }
    // The parent goes on the left: unrotated and unscaled, a child at x = 1 under x = 5 lands at
    // 6.
    below = Math::TRS(t->localPosition(), t->localRotation(), t->localScale()) * below;
  }
  return below;
}

Vector3 DrawnPosition(const Transform& t) { return Vector3(DrawnMatrix(t)[3]); }

}  // namespace fs
