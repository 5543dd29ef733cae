#pragma once
// Camera: the lens a scene is rendered through. It looks along its object's forward (+Z) with a
// vertical field of view; screen points are pixels from the lower-left corner (the world's screen
// size, or the target size of an off-screen camera). Depth is the distance in front of the camera
// along its forward axis.
#include <string>

#include "platform/math/Color.h"
#include "platform/math/Math.h"
#include "platform/render/Ray.h"
#include "platform/scene/Component.h"

namespace fs {

class Camera final : public Component {
 public:
  // ---- designer fields
  float fieldOfView = 60.f;  // vertical, degrees
  float nearClipPlane = 0.3f;
  float farClipPlane = 1000.f;
  int depth = 0;         // cameras draw in increasing depth
  int cullingMask = -1;  // layers drawn (bit per layer)
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  // A named render texture this camera draws into instead of the screen ("" the screen): a RawImage
  // with the same `texture` shows it. Such a camera clears to its background colour (alpha kept,
  // so a stage can float over the interface) and draws no sky.
  std::string targetTexture;
  Vector2 targetSize{0.f, 0.f};  // pixels of the target texture (0: 256 x 256)

  // ---- finding
  // The enabled camera tagged "MainCamera" (else the first enabled camera), or null.
  static Camera* main();

  // ---- lens (tweenable)
  void SetFieldOfView(float degrees);  // kept within (0, 179]
  Vector2 pixelSize() const;
  float aspect() const;

  // ---- pose
  Vector3 position() const;
  Vector3 forward() const;

  // ---- projection
  // World point -> (x, y) pixels and z = depth in front (negative behind the camera).
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  // (x, y) pixels and z = depth in front -> world point.
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  // Viewport: (0, 0) lower-left to (1, 1) upper-right, z = depth.
  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  // The ray from the camera through a screen point (starting on the near plane).
  Ray ScreenPointToRay(const Vector2& screen) const;
  // For a renderer: world -> camera space (+Z forward), and camera space -> clip space (depth -1..1).
  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;

  // ---- life cycle
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace fs
