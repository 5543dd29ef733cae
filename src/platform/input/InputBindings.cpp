/*
 * Registers the binding types with the resource registry, pairing each member with a field name.
 * The names are plain strings, so renaming a C++ member does not change them.
 */
#include "platform/input/InputBindings.h"

#include "platform/resources/Registry.h"

// The actions list holds elements of this type, so it has a registration of its own.
FS_RECORD(fs::ActionBinding) {
  type.Field("action", &fs::ActionBinding::action)
      .Field("keys", &fs::ActionBinding::keys)
      .Field("pad", &fs::ActionBinding::pad);
}

namespace fs {

// Members are listed by hand: one added to the class is not covered until it gets a line here.
FS_ASSET(InputBindings) {
  type.Field("actions", &InputBindings::actions)
      .Field("moveUp", &InputBindings::moveUp)
      .Field("moveDown", &InputBindings::moveDown)
      .Field("moveLeft", &InputBindings::moveLeft)
      .Field("moveRight", &InputBindings::moveRight)
      .Field("focusNextKeys", &InputBindings::focusNextKeys)
      .Field("focusNextPad", &InputBindings::focusNextPad)
      .Field("focusPreviousKeys", &InputBindings::focusPreviousKeys)
      .Field("focusPreviousPad", &InputBindings::focusPreviousPad)
      .Field("submitKeys", &InputBindings::submitKeys)
      .Field("submitPad", &InputBindings::submitPad)
      .Field("moveAction", &InputBindings::moveAction)
      .Field("lookAction", &InputBindings::lookAction)
      .Field("lookSpeed", &InputBindings::lookSpeed)
      .Field("lookScreens", &InputBindings::lookScreens)
      .Field("stickDeadZone", &InputBindings::stickDeadZone);
}

}  // namespace fs
