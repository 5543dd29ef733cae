/*
 * Plays a counter widget once: SetUpFloatGui fills and hides it, FloatGui chains the tweens, and
 * Finish removes it. SetUpFloatGui has to come first, since the tweens read the altitude and
 * duration it stores. The callbacks hold a Ref instead of `this`, so a widget destroyed in the
 * middle of a tween is skipped.
 */
#include "presentation/FloatingGUI.h"

#include "core/Game.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "presentation/VfxManager.h"

namespace fs {

FS_COMPONENT(FloatingGUI) {
  type.Base<OVBehaviour>()
      .Field("tAmount", &FloatingGUI::tAmount)
      .Field("canvasGroup", &FloatingGUI::canvasGroup)
      .Field("icon", &FloatingGUI::icon)
      .Field("targetScale", &FloatingGUI::targetScale);
}

void FloatingGUI::SetUpFloatGui(const std::string& prefix, int amount, const std::string& itemName, float altitude,
                                float duration, const Color& color) {
  if (canvasGroup) canvasGroup->SetAlpha(0.f);
  _altitude = altitude;
  _duration = duration;
  // The owner's catalogue comes first, then the game's; with neither, the icon keeps the sprite it
  // has.
  VfxManager* vfx = _owner.Get();
  if (!vfx)
    if (Game* g = game()) vfx = g->vfxManager.Get();
  if (icon && vfx) icon->SetSprite(vfx->GetSprite(itemName));
  if (tAmount) {
    tAmount->SetText(prefix + std::to_string(amount));
    tAmount->SetColor(color);
  }
  transform().SetLocalScale({0, 0, 0});
}

void FloatingGUI::FloatGui() {
  if (_started) return;  // a counter plays once, even when asked again
  _started = true;
  // Opaque from here, yet nothing flashes up, because the scale is still 0 when the pop begins.
  if (canvasGroup) canvasGroup->SetAlpha(1.f);
  if (VfxManager* vfx = _owner.Get()) vfx->RemoveFromQueue(this);
  Ref<FloatingGUI> self(this);
  Tweens::Scale(transform(), targetScale, kPopDuration).SetEase(Ease::OutFlash).OnComplete([self] {
    FloatingGUI* gui = self.Get();
    if (!gui) return;
    // Relative to where the widget is when the pop ends: from local y 40, an altitude of 100 ends
    // at 140 and one of -30 at 10.
    Tweens::LocalMoveY(gui->transform(), gui->_altitude, gui->_duration)
        .SetRelative()
        .SetEase(Ease::Linear)
        .OnComplete([self] {
          if (FloatingGUI* g = self.Get()) g->Finish();
        });
    if (gui->canvasGroup) WidgetTweens::Fade(*gui->canvasGroup, 0.f, gui->_duration).SetEase(Ease::Linear);
  });
}

void FloatingGUI::Finish() {
  if (_finished) return;
  _finished = true;
  // The rise and the fade end together; a deactivated widget's fade would never report its end, so
  // the widget goes as soon as it has risen.
  Game* g = game();
  // Without a game or a trash container the widget stays under its parent and is still destroyed.
  if (Transform* trash = g ? g->trash.Get() : nullptr) transform().SetParent(trash, true);
  gameObject().SetActive(false);
  world().Destroy(&gameObject());
}

}  // namespace fs
