#pragma once
// FloatingGUI: the "+N" counter that pops over a money or reward display, rises (or sinks, with a
// negative altitude) while it fades, and then goes. Made by VfxManager::CreateFloatingGui.
#include <string>

#include "core/OVBehaviour.h"
#include "platform/math/Color.h"
#include "platform/scene/Ref.h"

namespace fs {

class CanvasGroup;
class Image;
class Text;
class VfxManager;

class FloatingGUI : public OVBehaviour {
 public:
  static constexpr float kPopDuration = 0.2f;

  // ---- designer fields
  Ref<Text> tAmount;             // prefix and amount
  Ref<CanvasGroup> canvasGroup;  // fades the whole widget
  Ref<Image> icon;               // the item's sprite
  float targetScale = 1.f;       // the scale it pops to

  // ---- state
  float _altitude = 0.f;   // local units it rises by (negative: sinks)
  float _duration = 0.f;   // seconds of the rise and of the fade
  Ref<VfxManager> _owner;  // whose queue it may wait in

  // ---- operations
  // Invisible (opacity 0, scale 0), with the icon of `itemName`, the text prefix + amount in `color`.
  void SetUpFloatGui(const std::string& prefix, int amount, const std::string& itemName, float altitude, float duration,
                     const Color& color);
  // Leaves the queue and plays: pop to targetScale (0.2 s), then rise and fade over _duration; at the
  // end it moves to the trash container, is deactivated and destroyed.
  void FloatGui();
  bool started() const { return _started; }

 private:
  void Finish();
  bool _started = false;
  bool _finished = false;
};

}  // namespace fs
