/*
 * Maps each tween kind to fixed text that callers can put in log messages, as the transform
 * shortcuts do when their target is missing.
 */
#include "platform/tween/TweenTypes.h"

namespace fs {

const char* TweenKindName(TweenKind kind) {
  switch (kind) {
    case TweenKind::Value: return "Value";
    case TweenKind::Position: return "Position";
    case TweenKind::LocalPosition: return "LocalPosition";
    case TweenKind::Rotation: return "Rotation";
    case TweenKind::LocalRotation: return "LocalRotation";
    case TweenKind::Scale: return "Scale";
    case TweenKind::Colour: return "Colour";
    case TweenKind::Fade: return "Fade";
    case TweenKind::Fill: return "Fill";
    case TweenKind::SliderValue: return "SliderValue";
    case TweenKind::Text: return "Text";
    case TweenKind::Punch: return "Punch";
    case TweenKind::Shake: return "Shake";
    case TweenKind::Jump: return "Jump";
    case TweenKind::Path: return "Path";
    case TweenKind::Sequence: return "Sequence";
    // Modules number their own kinds from Custom upwards, so Custom itself and kinds such as 1001
    // end here and share one name.
    default: return "Custom";
  }
}

}  // namespace fs
