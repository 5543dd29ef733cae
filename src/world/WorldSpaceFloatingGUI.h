#pragma once
// WorldSpaceFloatingGUI: a label in the world that fades in when the player comes within
// `distanceToActive` of `mainOBJ` (at exactly that distance it shows) and fades out beyond it, 0.75 s
// each way, linear. It starts hidden.
#include "core/OVBehaviour.h"

namespace fs {

class CanvasGroup;
class Transform;

class WorldSpaceFloatingGUI : public OVBehaviour {
 public:
  static constexpr float kFadeSeconds = 0.75f;

  // ---- designer fields
  Ref<Transform> mainOBJ;  // whose distance to the player counts (unset: this object)
  float distanceToActive = 20.f;
  Ref<CanvasGroup> canvasGroup;

  // ---- state
  bool _guiIsVisible = false;

  // ---- life cycle
  void Start() override;   // hidden
  void Update() override;  // shows or hides by the player's distance

  // ---- operations
  void ShowGUI();
  void HideGui();
};

}  // namespace fs
