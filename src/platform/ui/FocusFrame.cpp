/*
 * Fits this widget over a screen rectangle and toggles its first child, the ring. The object
 * itself stays active while hidden, so it remains registered with the UiSystem between OnEnable
 * and OnDisable.
 */
#include "platform/ui/FocusFrame.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace fs {

FS_COMPONENT(FocusFrame) { type.Field("margin", &FocusFrame::margin); }

namespace {
GameObject* Ring(const Transform& t) { return t.children().empty() ? nullptr : &t.children().front()->gameObject(); }
}  // namespace

void FocusFrame::OnEnable() { world().GetModule<UiSystem>().SetFocusFrame(this, true); }

void FocusFrame::OnDisable() {
  if (UiSystem* ui = world().FindModule<UiSystem>()) ui->SetFocusFrame(this, false);
}

void FocusFrame::Follow(const Rect& screenRect) {
  RectTransform* r = gameObject().GetComponent<RectTransform>();
  if (!r) return;
  Canvas* canvas = r->canvas();
  float scale = canvas ? canvas->ScaleFactor() : 1.f;
  if (!(scale > 0.f)) scale = 1.f;
  // With both anchors on one point, the size set below does not stretch with the parent.
  r->SetAnchors(Vector2(0.f), Vector2(0.f));
  r->pivot = Vector2(0.5f);
  // Pixels become canvas units before the margin is added on both sides: 200 pixels at scale 2
  // with margin 8 gives 116.
  r->SetSizeWithCurrentAnchors(screenRect.size() / scale + Vector2(2.f * margin));
  r->SetPosition(screenRect.center());
  if (GameObject* ring = Ring(transform())) ring->SetActive(true);
}

void FocusFrame::Hide() {
  if (GameObject* ring = Ring(transform())) ring->SetActive(false);
}

bool FocusFrame::shown() const {
  GameObject* ring = Ring(transform());
  return ring && ring->activeInHierarchy();
}

}  // namespace fs
