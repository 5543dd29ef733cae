// Fuzzes the template loader: any bytes must load (or be refused) without a crash, a leak or
// undefined behaviour; what loads must copy into a world, run a frame and dump.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/resources/ResourceStore.h"
#include "platform/resources/WiredEvent.h"

namespace fs {

enum class FxKind { a, b, c };
enum class FxFlags : int { None = 0, X = 1, Y = 2 };

}  // namespace fs

FS_ENUM(fs::FxKind, {"a", fs::FxKind::a}, {"b", fs::FxKind::b}, {"c", fs::FxKind::c});
FS_FLAGS(fs::FxFlags, {"X", fs::FxFlags::X}, {"Y", fs::FxFlags::Y});

namespace fs {

struct FxDrop {
  std::string item;
  float value = 0;
};

class FxAbility : public Asset {
 public:
  int damage = 0;
  Ref<FxAbility> next;
};

class FxDoor : public Component {
 public:
  bool open = false;
  void Unlock() { open = !open; }
  void SetOpen(bool o) { open = o; }
};

// Every value kind, so every reader is reached.
class FxSampler : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  FxKind element = FxKind::a;
  FxFlags portals = FxFlags::None;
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
  void Update() override {
    if (on) onHit.Invoke();
  }
};

FS_RECORD(FxDrop) { type.Field("item", &FxDrop::item).Field("value", &FxDrop::value); }
FS_ASSET(FxAbility) { type.Field("damage", &FxAbility::damage).Field("next", &FxAbility::next); }
FS_COMPONENT(FxDoor) {
  type.Field("open", &FxDoor::open).Operation("Unlock", &FxDoor::Unlock).Operation("SetOpen", &FxDoor::SetOpen).Setter("open", &FxDoor::open);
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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fs;
  static bool quiet = (Log::SetEcho(false), true);
  (void)quiet;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/content");
  World world;
  GameObject* root = store.ParseTemplate(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (root) {
    GameObject* copy = world.Instantiate(*root);
    world.Step(0.02f);
    if (copy) (void)ResourceStore::DumpTemplate(*copy);
  }
  return 0;
}
