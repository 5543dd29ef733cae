/*
 * Starts tweens that drive one widget property through a getter and setter pair given to the tween
 * system. Single numbers travel in the x of a Vector4 through one shared template, while a colour
 * fills all four parts. With no tween system, a default Tween comes back and nothing is animated.
 */
#include "platform/ui/WidgetTweens.h"

#include "platform/tween/TweenSystem.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace fs {
namespace {

// Get and Set are template arguments rather than captured values, so the two lambdas need no
// captures. Their casts hold because the tween's target is the same `widget`, of type W.
template <class W, float (*Get)(W&), void (*Set)(W&, float)>
Tween Scalar(W& widget, TweenKind kind, float to, float duration) {
  TweenSystem* system = Tweens::System();
  if (!system) return {};
  TweenProperty p;
  p.get = [](Object& o) { return Vector4(Get(static_cast<W&>(o)), 0.f, 0.f, 0.f); };
  p.set = [](Object& o, const Vector4& v) { Set(static_cast<W&>(o), v.x); };
  return system->To(widget, kind, TweenValueType::Float, p, Vector4(to, 0.f, 0.f, 0.f), duration);
}

// Reads take the current value and writes go through the widget's own setter, so a tween step does
// the same work as a direct call.
float GraphicAlpha(Graphic& g) { return g.color.a; }
void SetGraphicAlpha(Graphic& g, float a) { g.SetAlpha(a); }
float GroupAlpha(CanvasGroup& g) { return g.alpha; }
void SetGroupAlpha(CanvasGroup& g, float a) { g.SetAlpha(a); }
float FillAmount(Image& i) { return i.fillAmount; }
void SetFillAmount(Image& i, float v) { i.SetFillAmount(v); }
float SliderValue(Slider& s) { return s.value; }
void SetSliderValue(Slider& s, float v) { s.SetValue(v); }
float TypedProgress(Text& t) { return t.typedProgress(); }
void SetTypedProgress(Text& t, float v) { t.SetTypedProgress(v); }

}  // namespace

// Alpha is one of the four channels, so this moves what a graphic's Fade moves too; pass the
// current alpha in `to` to leave it as it is.
Tween WidgetTweens::Color(Graphic& graphic, const fs::Color& to, float duration) {
  TweenSystem* system = Tweens::System();
  if (!system) return {};
  TweenProperty p;
  p.get = [](Object& o) {
    const fs::Color& c = static_cast<Graphic&>(o).color;
    return Vector4(c.r, c.g, c.b, c.a);
  };
  p.set = [](Object& o, const Vector4& v) { static_cast<Graphic&>(o).SetColor({v.x, v.y, v.z, v.w}); };
  return system->To(graphic, TweenKind::Colour, TweenValueType::Float4, p, Vector4(to.r, to.g, to.b, to.a), duration);
}

Tween WidgetTweens::Fade(Graphic& graphic, float alpha, float duration) {
  return Scalar<Graphic, GraphicAlpha, SetGraphicAlpha>(graphic, TweenKind::Fade, alpha, duration);
}

Tween WidgetTweens::Fade(CanvasGroup& group, float alpha, float duration) {
  return Scalar<CanvasGroup, GroupAlpha, SetGroupAlpha>(group, TweenKind::Fade, alpha, duration);
}

Tween WidgetTweens::Fill(Image& image, float amount, float duration) {
  return Scalar<Image, FillAmount, SetFillAmount>(image, TweenKind::Fill, amount, duration);
}

Tween WidgetTweens::Value(Slider& slider, float value, float duration) {
  return Scalar<Slider, SliderValue, SetSliderValue>(slider, TweenKind::SliderValue, value, duration);
}

Tween WidgetTweens::Type(Text& text, std::string value, float duration) {
  text.SetText(std::move(value));
  // Progress is put to 0 before the tween is created, so the text grows from nothing. It runs to 1
  // whatever the length, so `duration` covers the whole text and not one letter.
  text.SetTypedProgress(0.f);
  return Scalar<Text, TypedProgress, SetTypedProgress>(text, TweenKind::Text, 1.f, duration);
}

}  // namespace fs
