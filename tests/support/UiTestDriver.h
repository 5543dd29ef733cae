#pragma once
// UiTestDriver: plays a player's hands on a headless world. Every gesture goes through the input
// module as a device would (queued, handled at the next frame's input phase), then steps frames, so
// tests see exactly what a player's tap does. Widgets are named by path: the root object's name, then
// children ("HUD/Controls/Jump"). Readers return safe defaults for a missing widget.
#include <string>
#include <string_view>

#include "platform/input/Input.h"
#include "platform/runtime/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/Joystick.h"
#include "platform/ui/PointerHandler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/Stepping.h"

namespace fs::test {

class UiTestDriver {
 public:
  explicit UiTestDriver(World& world, float frameSeconds = 1.f / 60.f)
      : _world(world), _input(world.GetModule<Input>()), _ui(world.GetModule<UiSystem>()), _frame(frameSeconds) {}

  World& world() { return _world; }
  Input& input() { return _input; }
  void Frames(int n = 1) { StepFrames(_world, n, _frame); }

  // ---- finding
  GameObject* Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    GameObject* root = nullptr;
    for (Transform* r : _world.roots())
      if (r->gameObject().name() == first) {
        root = &r->gameObject();
        break;
      }
    if (!root) root = _world.Find(first);
    if (!root || slash == std::string_view::npos) return root;
    Transform* t = root->transform().Find(path.substr(slash + 1));
    return t ? &t->gameObject() : nullptr;
  }
  template <class T>
  T* Get(std::string_view path) const {
    GameObject* g = Find(path);
    return g ? g->GetComponent<T>() : nullptr;
  }

  // ---- pointers (fingers 0..8 become pointer ids of their own; SetJoystick uses finger 9)
  // Presses at the widget's centre and releases a frame later. True when the press reached that
  // widget (or its handler above it): false for a missing or hidden widget or one covered by another.
  bool Tap(std::string_view path, int finger = 0) {
    bool reached = Press(path, finger);
    Release(finger);
    return reached;
  }
  bool Press(std::string_view path, int finger = 0) {
    GameObject* g = Find(path);
    if (!g || !g->activeInHierarchy()) return false;
    PressAt(CenterOf(path), finger);
    GameObject* held = _ui.Captured(Id(finger));
    return held &&
           (held == g || g->transform().IsChildOf(&held->transform()) || held->transform().IsChildOf(&g->transform()));
  }
  void Release(int finger = 0) { ReleaseAt(_last[Slot(finger)], finger); }
  void PressAt(const Vector2& p, int finger = 0) {
    _last[Slot(finger)] = p;
    _input.PointerDown(Id(finger), p);
    Frames();
  }
  void MoveTo(const Vector2& p, int finger = 0) {
    _last[Slot(finger)] = p;
    _input.PointerMove(Id(finger), p);
    Frames();
  }
  void ReleaseAt(const Vector2& p, int finger = 0) {
    _last[Slot(finger)] = p;
    _input.PointerUp(Id(finger), p);
    Frames();
  }
  // Presses on the widget, moves by `delta` pixels in `steps` frames, releases.
  void Drag(std::string_view path, const Vector2& delta, int steps = 4, int finger = 0) {
    Vector2 start = CenterOf(path);
    PressAt(start, finger);
    for (int i = 1; i <= steps; ++i) MoveTo(start + delta * (float(i) / float(steps)), finger);
    Release(finger);
  }
  // Holds a finger on the joystick so that it reads `direction` (before dead zone and snapping);
  // the finger stays down until Release(finger).
  void HoldJoystick(std::string_view path, const Vector2& direction, int finger = 0) {
    RectTransform* r = Get<RectTransform>(path);
    if (!r) return;
    Vector2 half = r->rect().size() * 0.5f;
    Vector2 centre = r->LocalPointToScreenPoint({0.f, 0.f});
    Vector2 target = r->LocalPointToScreenPoint(direction * half);
    if (_ui.Captured(Id(finger)) == nullptr) PressAt(centre, finger);
    MoveTo(target, finger);
  }

  // Sets the joystick as a player's thumb would: held at `direction` by its own finger, released
  // (back to zero) for a zero direction.
  void SetJoystick(std::string_view path, const Vector2& direction) {
    if (direction == Vector2(0.f)) {
      if (_ui.Captured(Id(kJoystickFinger))) Release(kJoystickFinger);
      return;
    }
    HoldJoystick(path, direction, kJoystickFinger);
  }

  // ---- keys and pad
  void PressKey(std::string_view key) {
    _input.KeyDown(key);
    Frames();
    _input.KeyUp(key);
    Frames();
  }
  void PressPad(std::string_view button) {
    _input.PadButtonDown(button);
    Frames();
    _input.PadButtonUp(button);
    Frames();
  }

  // ---- reading widget state
  bool Shown(std::string_view path) const {
    GameObject* g = Find(path);
    return g && g->activeInHierarchy();
  }
  std::string TextOf(std::string_view path) const {
    Text* t = Get<Text>(path);
    return t ? t->visibleText() : std::string();
  }
  float FillOf(std::string_view path) const {
    Image* i = Get<Image>(path);
    return i ? i->fillAmount : 0.f;
  }
  std::string SpriteOf(std::string_view path) const {
    Image* i = Get<Image>(path);
    return i ? i->sprite : std::string();
  }
  // The colour a renderer would draw (colour x tint, alpha x canvas groups).
  Color ColorOf(std::string_view path) const {
    Graphic* g = Get<Graphic>(path);
    return g ? g->FinalColor() : Color::Clear();
  }
  // A button usable now (shown, interactable, not locked by a canvas group).
  bool Interactable(std::string_view path) const {
    Button* b = Get<Button>(path);
    return b && b->IsUsable();
  }
  float SliderValue(std::string_view path) const {
    Slider* s = Get<Slider>(path);
    return s ? s->value : 0.f;
  }
  Vector2 JoystickOf(std::string_view path) const {
    Joystick* j = Get<Joystick>(path);
    return j ? j->direction() : Vector2(0.f);
  }
  Vector2 CenterOf(std::string_view path) const {
    RectTransform* r = Get<RectTransform>(path);
    return r ? r->screenRect().center() : Vector2(-1.f);
  }

 private:
  static constexpr int kFingers = 10;
  static constexpr int kJoystickFinger = kFingers - 1;  // SetJoystick's own finger
  static int Slot(int finger) { return finger < 0 ? 0 : finger % kFingers; }
  static int Id(int finger) { return 1000 + Slot(finger); }

  World& _world;
  Input& _input;
  UiSystem& _ui;
  float _frame;
  Vector2 _last[kFingers] = {};
};

}  // namespace fs::test
