#pragma once
// Input: the device-neutral front of every input device. The window backend (and tests, and replays)
// feed pointer, key and pad events here; they are queued and handled at the input phase of the next
// frame, in arrival order: pointers go to the widget system, keys and pad buttons press the
// on-screen buttons bound to them (a hidden or unusable button cannot be pressed by a key either),
// movement keys and the left stick drive the move joystick, the right stick drags the look area.
//
// Key names: "A".."Z", "0".."9", "Space", "Escape", "Enter", "Tab", "Backspace", "Up", "Down",
// "Left", "Right", "LeftShift", "Keypad0".."Keypad9", "F1".."F12". Pad buttons: "A", "B", "X",
// "Y", "LB", "RB", "Back", "Start", "LeftStick", "RightStick", "DPadUp", "DPadDown", "DPadLeft",
// "DPadRight". Names compare without case. Pad sticks have +y up.
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Math.h"
#include "platform/runtime/Event.h"
#include "platform/scene/Ref.h"

namespace fs {

class World;
class ResourceStore;
class InputBindings;
class Button;
class Joystick;
class SwipeArea;

enum class PadStick { Left, Right };

// One device event as queued (recordings store these).
struct InputEvent {
  enum class Kind { Down, Move, Up, Cancel, Key, Pad, Stick };
  Kind kind = Kind::Down;
  int id = 0;          // pointer id; the stick: 0 left, 1 right
  Vector2 value{0.f};  // pointer position or stick value
  std::string name;    // key or pad button
  bool down = false;   // key and pad button: pressed
  bool operator==(const InputEvent&) const = default;
};

class Input {
 public:
  explicit Input(World& world);
  Input(const Input&) = delete;
  Input& operator=(const Input&) = delete;

  // ---- devices (queued until the next input phase)
  void PointerDown(int id, const Vector2& position);
  void PointerMove(int id, const Vector2& position);
  void PointerUp(int id, const Vector2& position);
  void PointerCancel(int id);
  void KeyDown(std::string_view key);  // repeats while held are ignored
  void KeyUp(std::string_view key);
  void PadButtonDown(std::string_view button);
  void PadButtonUp(std::string_view button);
  void SetPadStick(PadStick stick, const Vector2& value);  // components in [-1, 1]
  void Queue(const InputEvent& event);                     // any of the above, as recorded
  void DropQueued();                                       // forgets what the devices queued since the last input phase
  // Raised at every input phase with the events it is about to handle (possibly none).
  Event<const std::vector<InputEvent>&> onDispatch;

  // ---- bindings
  void SetBindings(InputBindings* bindings);
  // Loads "Input/Bindings" (or `path`) from the store; false (with a warning) when it is missing.
  bool LoadBindings(ResourceStore& store, std::string_view path = "Input/Bindings");
  InputBindings* bindings() const;

  // ---- state for game code (as of the last input phase)
  bool GetKey(std::string_view key) const;
  bool GetKeyDown(std::string_view key) const;  // went down in this frame's input phase
  bool GetKeyUp(std::string_view key) const;
  Vector2 padStick(PadStick stick) const { return stick == PadStick::Left ? _stickL : _stickR; }
  // The movement keys and the left stick together, length at most 1.
  const Vector2& moveVector() const { return _move; }
  Event<const std::string&> onKeyDown;  // every key press, bound or not (debug keys)
  Event<const std::string&> onPadButtonDown;

  // ---- the input phase (the world calls it; tests may too)
  void Dispatch();

 private:
  using Kind = InputEvent::Kind;
  struct Held {
    std::string name;  // lower-case, "pad:" prefix for pad buttons
    int source;        // press source given to buttons (negative)
    std::vector<Ref<Button>> buttons;
  };
  void OnButton(const std::string& name, bool pad, bool down);
  int SourceOf(const std::string& name);
  void UpdateMove();
  void UpdateLook();
  Vector2 DeadZone(const Vector2& v) const;

  World& _world;
  Ref<InputBindings> _bindings;
  std::vector<InputEvent> _queue;
  std::vector<InputEvent> _dispatching;  // the frame's events while they are handled
  std::vector<Held> _held;
  std::vector<std::string> _downThisFrame, _upThisFrame;
  std::vector<std::string> _sources;  // name of each press source
  Vector2 _stickL{0.f}, _stickR{0.f}, _move{0.f};
  Ref<Joystick> _moveTarget;
  Ref<SwipeArea> _lookTarget;
};

}  // namespace fs
