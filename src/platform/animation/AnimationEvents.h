#pragma once
// Animation events: when playback passes an event of a clip, the operation it names runs on every
// component of the animator's object that registered that operation here. Components elsewhere (the
// weapon or spell manager on a child) register on their own object and are reached through an
// AnimationEventRelay on the animator's object.
//
//   void WeaponManager::Awake() {
//     AnimationEvents::On(*this, "WeaponDamage", [this](const AnimationEvent&) { WeaponDamage(); });
//     AnimationEvents::On(*this, "HitFX", [this](const AnimationEvent& e) { HitFX(std::string(e.argument)); });
//   }
//
// A registration lasts as long as its component; receivers on inactive objects are skipped (a
// disabled component still receives, as with a direct call). Receivers run in registration order.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/scene/Ref.h"

namespace fs {

class Animator;
class AnimationClip;
class Component;
class GameObject;
class World;

// What a receiver is told about the event being delivered.
struct AnimationEvent {
  std::string_view operation;  // "WeaponDamage"
  std::string_view argument;   // the event's string argument ("" when none)
  float time = 0;              // seconds into the clip
  float weight = 1;            // weight of the clip that sent it (cross-fades and blends), 0..1
  const AnimationClip* clip = nullptr;
  Animator* animator = nullptr;
};

class AnimationEvents {
 public:
  using Handler = std::function<void(const AnimationEvent&)>;
  using Token = uint64_t;

  explicit AnimationEvents(World& world);

  // ---- registering (through the receiver's world)
  // Runs `handler` whenever an event named `operation` reaches the receiver's object.
  static Token On(Component& receiver, std::string_view operation, Handler handler);
  // Removes one registration (a gone component's registrations go by themselves).
  static void Off(Component& receiver, Token token);

  // ---- delivering
  // Runs every live registration of `operation` on `target`'s components; false when none ran.
  bool Send(GameObject& target, const AnimationEvent& event, int operationId);
  bool Send(GameObject& target, const AnimationEvent& event);

  // ---- operation names
  // A small number for an operation name, the same for the whole run (resolved once per clip).
  static int Intern(std::string_view operation);

  // Counters for tests.
  size_t objectCount() const { return _byObject.size(); }

 private:
  struct Receiver {
    Ref<Component> owner;
    int operation;
    Token token;
    Handler handler;
  };
  static uint64_t Key(const GameObject& g);
  void Sweep();

  std::unordered_map<uint64_t, std::vector<Receiver>> _byObject;
  size_t _sweepAt = 64;
  Token _nextToken = 1;
  int _depth = 0;         // nesting of Send (relays)
  bool _removed = false;  // some registration was removed while sending: compact afterwards
};

}  // namespace fs
