#pragma once
// ScreenKit: what the progression screens share: the slot highlight (alpha 0 -> 1 over 0.5 s, linear,
// back and forth without end; stopped = alpha 0), interface sounds, sprites by name and showing or
// hiding a widget that may be absent.
#include <string>

#include "platform/math/Color.h"
#include "progression/CollectableItems.h"

namespace fs {

class Button;
class Component;
class GameObject;
class Image;
class Text;

class ScreenKit {
 public:
  static constexpr float kHighlightSeconds = 0.5f;

  static void HighLight(Image* highlight, bool unscaled = false);
  static void StopHighlight(Image* highlight);
  // PlayOneAudioSource(category, name, volume 1, pitch 1); nothing without a sound service.
  static void Sound(const std::string& category, const std::string& name);
  static std::string Sprite(const std::string& name);  // the effects service's sprite; "" when missing
  static Color ItemColor(CollectableItems item);       // the tint of a material's, coin's or gem's icon
  static void Show(GameObject* o, bool on);
  static void Show(Component* c, bool on);  // the component's object
  static void SetText(Text* t, const std::string& text);
  static void SetInteractable(Button* b, bool on);
};

}  // namespace fs
