#pragma once
// ItemPreviewArea: the turning 3D preview of a weapon or material, shared by the item menu, the
// materials tab and the material shop. Its camera draws into the render texture the screens show;
// the turntable turns -36 degrees a second on unscaled time, so it keeps turning while a screen has
// paused the game.
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Math.h"

namespace fs {

class Camera;
class PreviewItem;
class Transform;

class ItemPreviewArea : public OVBehaviour {
 public:
  static constexpr float kDegreesPerSecond = -36.f;

  // ---- designer fields
  Ref<Camera> renderCamera;
  Ref<Transform> rotateParent;  // the turntable

  // ---- state
  Ref<GameObject> _currentPreviewItem;
  Vector3 _cameraAxis{0.f, 0.f, 0.f};  // unit vector from the turntable to the camera

  void Start() override;
  void Update() override;

  // Replaces the preview by a copy of the effects catalogue's `templateName` (none: the preview
  // stays empty; a missing name warns once per name through the catalogue).
  void LoadItem(const std::string& templateName);
  void LoadItem(const GameObject* preview);
  void SetUpItem(PreviewItem& item);
};

}  // namespace fs
