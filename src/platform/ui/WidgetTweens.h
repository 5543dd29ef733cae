#pragma once
// Tweens of widgets: colour, fade (alpha), fill amount, slider value and typed text. Each tween's
// target is the widget itself, so killing the widget's tweens (or only one kind) stops it, and it
// dies silently with the widget. Defaults as every tween: game time, OutQuad.
#include <string>

#include "platform/math/Color.h"
#include "platform/tween/Tween.h"

namespace fs {

class Graphic;
class CanvasGroup;
class Image;
class Slider;
class Text;

class WidgetTweens {
 public:
  static Tween Color(Graphic& graphic, const fs::Color& to, float duration);  // kind Colour
  static Tween Fade(Graphic& graphic, float alpha, float duration);           // kind Fade
  static Tween Fade(CanvasGroup& group, float alpha, float duration);         // kind Fade
  static Tween Fill(Image& image, float amount, float duration);              // kind Fill
  static Tween Value(Slider& slider, float value, float duration);            // kind SliderValue
  // Shows `text` letter by letter (rich-text tags are not letters), from empty.
  static Tween Type(Text& text, std::string value, float duration);  // kind Text
};

}  // namespace fs
