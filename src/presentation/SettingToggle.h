#pragma once
// SettingToggle: how one row of the settings panel shows its setting: a state label ("ON" / "OFF"),
// a pill coloured by the state, and a mark (a slash over the icon) shown while the setting is off.
#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/scene/Ref.h"

namespace fs {

class GameObject;
class Image;
class Text;

class SettingToggle : public Component {
 public:
  // ---- designer fields
  Ref<Text> state;          // "ON" / "OFF"
  Ref<Image> pill;          // behind the state label
  Ref<GameObject> offMark;  // shown while off
  Color onColor{0.30f, 0.70f, 0.42f, 1.f};
  Color offColor{0.36f, 0.38f, 0.46f, 1.f};

  // ---- presentation
  void Show(bool on);
  bool shownOn() const { return _on; }

 private:
  bool _on = true;
};

}  // namespace fs
