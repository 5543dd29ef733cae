/*
 * Declares small data types and then describes them to the registry, tying each string name to an
 * enumerator, a member pointer or a method pointer. The enums come first because FxSampler holds
 * them, and FxDrop and FxAbility precede it for the same reason. A member takes part only if its
 * registration block lists it, so a new field needs both a declaration and a Field entry.
 */
#pragma once
// Component, asset, record and enumeration types that use every kind of designer value, for the
// content loader's tests and fuzzer (the fixtures under tests/fixtures/content name them).
// Include it from one source file per program: it declares the types for content.
#include <string>
#include <vector>

#include "platform/resources/Registry.h"
#include "platform/resources/ResourceStore.h"
#include "platform/resources/WiredEvent.h"

namespace fs {

enum class FxElement { none, fire, wind };
// Each named value is a separate bit, so values can be combined: Zone with Boss is 1 | 4 = 5.
enum class FxPortals : int { None = 0, Zone = 1, Hub = 2, Boss = 4 };

}  // namespace fs

// Registered at global scope, between the two namespace blocks, hence the fs:: qualifiers.
FS_ENUM(fs::FxElement, {"none", fs::FxElement::none}, {"fire", fs::FxElement::fire}, {"wind", fs::FxElement::wind});
// None gets no name here, unlike FxElement's none: it is the value with no bit set.
FS_FLAGS(fs::FxPortals, {"Zone", fs::FxPortals::Zone}, {"Hub", fs::FxPortals::Hub}, {"Boss", fs::FxPortals::Boss});

namespace fs {

struct FxDrop {
  std::string item;
  float value = 0;
};

class FxAbility : public Asset {
 public:
  int damage = 0;
  Ref<FxAbility> next;
  // Left out of FS_ASSET below, so it has no registered name.
  int casts = 0;  // run-time state
};

class FxDoor : public Component {
 public:
  bool open = false;
  int unlocks = 0;
  // Counts calls instead of setting a flag, so a repeated call shows up.
  void Unlock() { ++unlocks; }
  void SetOpen(bool o) { open = o; }
};

class FxSampler : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  FxElement element = FxElement::none;
  FxPortals portals = FxPortals::None;
  Vector2 v2{0};
  Vector3 v3{0};
  Vector4 v4{0};
  Quaternion rot{1, 0, 0, 0};
  Color tint;
  Gradient fade;
  Curve rollOff;
  std::vector<int> list;
  std::vector<FxDrop> drops;
  Ref<GameObject> target;
  Ref<Transform> hand;
  Ref<FxSampler> other;
  Ref<FxAbility> ability;
  TemplateRef<GameObject> spawn;
  WiredEvent onHit;
  int hits = 0;  // run-time state
};

FS_RECORD(FxDrop) { type.Field("item", &FxDrop::item).Field("value", &FxDrop::value); }
FS_ASSET(FxAbility) { type.Field("damage", &FxAbility::damage).Field("next", &FxAbility::next); }
// The name open is registered both as a field and as a setter on the same member, while SetOpen
// reaches it through a method. The unlocks counter is not registered; only Unlock changes it here.
FS_COMPONENT(FxDoor) {
  type.Field("open", &FxDoor::open)
      .Operation("Unlock", &FxDoor::Unlock)
      .Operation("SetOpen", &FxDoor::SetOpen)
      .Setter("open", &FxDoor::open);
}
FS_COMPONENT(FxSampler) {
  type.Field("count", &FxSampler::count)
      .Field("speed", &FxSampler::speed)
      .Field("on", &FxSampler::on)
      .Field("label", &FxSampler::label)
      .Field("element", &FxSampler::element)
      .Field("portals", &FxSampler::portals)
      .Field("v2", &FxSampler::v2)
      .Field("v3", &FxSampler::v3)
      .Field("v4", &FxSampler::v4)
      .Field("rot", &FxSampler::rot)
      .Field("tint", &FxSampler::tint)
      .Field("fade", &FxSampler::fade)
      .Field("rollOff", &FxSampler::rollOff)
      .Field("list", &FxSampler::list)
      .Field("drops", &FxSampler::drops)
      .Field("target", &FxSampler::target)
      .Field("hand", &FxSampler::hand)
      .Field("other", &FxSampler::other)
      .Field("ability", &FxSampler::ability)
      .Field("spawn", &FxSampler::spawn)
      .Field("onHit", &FxSampler::onHit);
}

}  // namespace fs
