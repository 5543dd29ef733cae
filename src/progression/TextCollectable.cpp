/*
 * Runs the short life of a floating text. Start launches the rise and the fade together,
 * LateUpdate keeps the text readable from the camera, and Finish removes it. The fade decides the
 * end: it lasts 3.1 s against 3 s for the rise, so the movement is complete before Finish runs.
 */
#include "progression/TextCollectable.h"

#include "platform/render/Camera.h"
#include "platform/resources/Registry.h"
#include "platform/runtime/World.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"
#include "platform/ui/WidgetTweens.h"
#include "player/PlayerTPS.h"

namespace fs {

FS_COMPONENT(TextCollectable) { type.Base<OVBehaviour>().Field("textToShow", &TextCollectable::textToShow); }

void TextCollectable::Start() {
  Tweens::LocalMoveY(transform(), transform().localPosition().y + kRise, kRiseSeconds);
  Text* text = gameObject().GetComponentInChildren<Text>(true);
  if (!text) {
    Log::Warning(name() + ": TextCollectable has no Text to show \"" + textToShow + "\"");
    // Still leaves when a text would have: the list of texts must not keep it for ever.
    InvokeCallback(kFadeSeconds, [this] { Finish(); });
    return;
  }
  text->SetText(textToShow);
  // The handle is resolved first because the object may have been destroyed during the fade, and
  // Finish would then use a dead this.
  WidgetTweens::Fade(*text, 0.f, kFadeSeconds).OnComplete([this, self = handle()] {
    if (Object::Resolve(self)) Finish();
  });
}

void TextCollectable::LateUpdate() {
  if (Camera* camera = Camera::main()) transform().LookAt(transform().position() + camera->transform().forward());
}

void TextCollectable::Finish() {
  // The player's list drops the entry before the object is destroyed, so it is not left holding a
  // destroyed text.
  if (PlayerTPS* p = player<PlayerTPS>()) p->RemoveCollectText(this);
  world().Destroy(&gameObject());
}

}  // namespace fs
