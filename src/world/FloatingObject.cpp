/*
 * Draws a rise and a leg time once, then starts an endless yoyo tween. From height 20, a rise of 7
 * bobs between 20 and 27.
 */
#include "world/FloatingObject.h"

#include "platform/resources/Registry.h"
#include "platform/runtime/Random.h"
#include "platform/scene/Transform.h"
#include "platform/tween/Tweens.h"

namespace fs {

FS_COMPONENT(FloatingObject) {}

void FloatingObject::Start() {
  rise = Random::Range(kMinRise, kMaxRise);
  seconds = Random::Range(kMinSeconds, kMaxSeconds);
  Tweens::MoveY(&transform(), transform().position().y + rise, seconds)
      .SetEase(Ease::InOutSine)
      .SetLoops(-1, LoopType::Yoyo);
}

}  // namespace fs
