#pragma once
// PopupFeedback: the one-time pop-up of the first material collected. While it is open the world is
// frozen (time scale 0; its own sounds still play); OK or close stores 1 under
// "PopUpFeedBackFirstTime" and it never shows again. The material pickup calls ShowForFirstMaterial,
// which opens the HUD's pop-up (the one under the game menu, `Canvas/MenuGame/FeedbackPopUp`).
#include "core/OVBehaviour.h"

namespace fs {

class Button;

class PopupFeedback : public OVBehaviour {
 public:
  static constexpr const char* kKey = "PopUpFeedBackFirstTime";

  // ---- designer fields
  Ref<Button> bOK;
  Ref<Button> bClose;

  // ---- life cycle
  void Awake() override;     // listens to both buttons
  void OnEnable() override;  // freezes the world, "Popup1"

  // ---- operations
  void ClickOK();
  void ClickClose();
  // Opens the pop-up while the stored value is 0; true when it opened.
  bool ShowIfFirstTime();
  // The HUD's pop-up (inactive ones too); null without a game menu or a pop-up in it.
  static PopupFeedback* InHud();
  // A material was collected: the HUD's pop-up opens if it never did. True when it opened.
  static bool ShowForFirstMaterial();
};

}  // namespace fs
