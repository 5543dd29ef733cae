/*
 * Converts points between world, viewport and pixel coordinates and builds the matrices of a
 * perspective lens from the object's pose. The conversions and the projection share TanHalf and
 * aspect, so a picked point matches the drawn one; the screen versions only scale the viewport
 * versions by pixelSize. Enabling the component registers it with the world's CameraRig, the
 * module main() asks for its answer.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "platform/render/CameraRig.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"

namespace fs {

FS_COMPONENT(Camera) {
  type.Field("fieldOfView", &Camera::fieldOfView)
      .Field("nearClipPlane", &Camera::nearClipPlane)
      .Field("farClipPlane", &Camera::farClipPlane)
      .Field("depth", &Camera::depth)
      .Field("cullingMask", &Camera::cullingMask)
      .Field("backgroundColor", &Camera::backgroundColor)
      .Field("targetTexture", &Camera::targetTexture)
      .Field("targetSize", &Camera::targetSize)
      .Operation("SetFieldOfView", &Camera::SetFieldOfView);
}

namespace {
// Half the view's height at depth 1: a field of 60 gives about 0.577, so at depth 10 the view
// reaches 5.77 up and down. The clamp is repeated here because fieldOfView is public and can be
// set without SetFieldOfView.
float TanHalf(float fov) {
  float f = std::isfinite(fov) ? Math::Clamp(fov, 0.01f, 179.f) : 60.f;
  return std::tan(f * 0.5f * Math::Deg2Rad);
}
}  // namespace

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  CameraRig* rig = w ? w->FindModule<CameraRig>() : nullptr;
  return rig ? rig->MainCamera() : nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  if (std::isfinite(degrees)) fieldOfView = Math::Clamp(degrees, 0.01f, 179.f);
}

Vector2 Camera::pixelSize() const {
  if (!targetTexture.empty()) {
    // Kept to what a texture can be (a designer typo must not ask the device for a huge one).
    auto side = [](float v) { return std::isfinite(v) && v >= 1.f ? std::min(std::floor(v), 4096.f) : 256.f; };
    return {side(targetSize.x), side(targetSize.y)};
  }
  // Without a texture, a target size still replaces the screen size, but only when both sides are
  // positive.
  if (targetSize.x > 0.f && targetSize.y > 0.f) return targetSize;
  const World& w = world();
  return {float(w.screenWidth()), float(w.screenHeight())};
}

float Camera::aspect() const {
  Vector2 s = pixelSize();
  return s.y > 0.f ? s.x / s.y : 1.f;
}

Vector3 Camera::position() const { return transform().position(); }
Vector3 Camera::forward() const { return transform().forward(); }

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  Vector3 v = Math::Rotate(Math::Inverse(transform().rotation()), world - transform().position());
  float th = TanHalf(fieldOfView);
  // On the camera plane itself nothing projects: keep the depth, put the point at the centre.
  if (std::fabs(v.z) < 1e-12f) return {0.5f, 0.5f, v.z};
  // Dividing by the half width at this depth gives -1..1 across the view. With a field of 90 and a
  // square view, a point 5 right at depth 10 gives 0.5, so viewport x is 0.75. Behind the camera z
  // is negative and x and y come out mirrored, so check z first.
  float nx = v.x / (v.z * th * aspect());
  float ny = v.y / (v.z * th);
  return {(nx + 1.f) * 0.5f, (ny + 1.f) * 0.5f, v.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& vp) const {
  float th = TanHalf(fieldOfView);
  float nx = vp.x * 2.f - 1.f, ny = vp.y * 2.f - 1.f;
  Vector3 v{nx * vp.z * th * aspect(), ny * vp.z * th, vp.z};
  return transform().position() + Math::Rotate(transform().rotation(), v);
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  Vector3 vp = WorldToViewportPoint(world);
  Vector2 s = pixelSize();
  return {vp.x * s.x, vp.y * s.y, vp.z};
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  Vector2 s = pixelSize();
  return ViewportToWorldPoint({s.x > 0 ? screen.x / s.x : 0.5f, s.y > 0 ? screen.y / s.y : 0.5f, screen.z});
}

Ray Camera::ScreenPointToRay(const Vector2& screen) const {
  Vector3 onNear = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane});
  // Two points on the same line of sight, one unit of depth apart, give a direction even when the
  // near plane is 0.
  Vector3 farther = ScreenToWorldPoint({screen.x, screen.y, nearClipPlane + 1.f});
  return {onNear, Math::Normalized(farther - onNear)};
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Scale is left at one so that a scaled parent cannot stretch the view.
  return glm::inverse(Math::TRS(transform().position(), transform().rotation(), Vec3::one));
}

Matrix4 Camera::projectionMatrix() const {
  float th = TanHalf(fieldOfView), n = nearClipPlane, f = farClipPlane;
  // Written as a negation so that a NaN far plane is replaced too; equal planes would divide by
  // zero below.
  if (!(f > n)) f = n + 1.f;
  Matrix4 m(0.f);
  m[0][0] = 1.f / (th * aspect());
  m[1][1] = 1.f / th;
  // Indices are column, then row. After the divide by w = z, near lands on -1 and far on 1: with n
  // = 1 and f = 3 the terms are 2 and -3, giving (2 - 3) / 1 and (6 - 3) / 3.
  m[2][2] = (f + n) / (f - n);
  m[2][3] = 1.f;
  m[3][2] = -2.f * f * n / (f - n);
  return m;
}

void Camera::OnEnable() { world().GetModule<CameraRig>().AddCamera(this); }
void Camera::OnDisable() {
  if (CameraRig* rig = world().FindModule<CameraRig>()) rig->RemoveCamera(this);
}

}  // namespace fs
