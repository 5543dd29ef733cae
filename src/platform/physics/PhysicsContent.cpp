// The physics components as content declares them: every setting a designer sets in a template.
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterMotor.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/resources/Registry.h"

// The names stand for single bits, so content combines them: FreezeRotationX and FreezeRotationZ
// together give 8 | 32 = 40. The grouped constants such as kFreezeAll have no name here and are
// spelled out as their single axes.
FS_FLAGS(fs::RigidbodyConstraints, {"FreezePositionX", fs::kFreezePositionX}, {"FreezePositionY", fs::kFreezePositionY},
         {"FreezePositionZ", fs::kFreezePositionZ}, {"FreezeRotationX", fs::kFreezeRotationX},
         {"FreezeRotationY", fs::kFreezeRotationY}, {"FreezeRotationZ", fs::kFreezeRotationZ});
FS_ENUM(fs::RigidbodyInterpolation, {"None", fs::RigidbodyInterpolation::None},
        {"Interpolate", fs::RigidbodyInterpolation::Interpolate});

namespace fs {

// The settings every shape shares. The three colliders below take them over through
// type.Base<Collider>(), so a property added here reaches all of them.
FS_COMPONENT(Collider) {
  type.Property("isTrigger", &Collider::isTrigger, &Collider::SetTrigger)
      .Property("center", &Collider::center, &Collider::SetCenter);
}
FS_COMPONENT(BoxCollider) { type.Base<Collider>().Property("size", &BoxCollider::size, &BoxCollider::SetSize); }
FS_COMPONENT(SphereCollider) {
  type.Base<Collider>().Property("radius", &SphereCollider::radius, &SphereCollider::SetRadius);
}
FS_COMPONENT(CapsuleCollider) {
  type.Base<Collider>()
      .Property("radius", &CapsuleCollider::radius, &CapsuleCollider::SetRadius)
      .Property("height", &CapsuleCollider::height, &CapsuleCollider::SetHeight)
      .Property("direction", &CapsuleCollider::direction, &CapsuleCollider::SetDirection);
}
// Bound through the setters, so values from content meet the same checks as values from code: a
// mass of 0 is refused and the former mass stays, while a linearDamping of 3 is stored as 1.
FS_COMPONENT(Rigidbody) {
  type.Property("mass", &Rigidbody::mass, &Rigidbody::SetMass)
      .Property("useGravity", &Rigidbody::useGravity, &Rigidbody::SetUseGravity)
      .Property("isKinematic", &Rigidbody::isKinematic, &Rigidbody::SetKinematic)
      .Property("constraints", &Rigidbody::constraints, &Rigidbody::SetConstraints)
      .Property("linearDamping", &Rigidbody::linearDamping, &Rigidbody::SetLinearDamping)
      .Property("angularDamping", &Rigidbody::angularDamping, &Rigidbody::SetAngularDamping)
      .Property("interpolation", &Rigidbody::interpolation, &Rigidbody::SetInterpolation);
}
// Bound straight to the data members, unlike the properties above: writing one runs no setter, so
// code that keeps something derived from these values gets no notice of a change.
FS_COMPONENT(CharacterMotor) {
  type.Field("skinWidth", &CharacterMotor::skinWidth)
      .Field("maxMoveIterations", &CharacterMotor::maxMoveIterations)
      .Field("maxStableSlopeAngle", &CharacterMotor::maxStableSlopeAngle)
      .Field("maxStepHeight", &CharacterMotor::maxStepHeight)
      .Field("groundSnapDistance", &CharacterMotor::groundSnapDistance)
      .Field("interpolate", &CharacterMotor::interpolate);
}

}  // namespace fs
