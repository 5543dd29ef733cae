// Fuzzes the template loader: any bytes must load (or be refused) without a crash, a leak or
// undefined behaviour; what loads must copy into a world, run a frame and dump.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/resources/ResourceStore.h"
#include "platform/resources/WiredEvent.h"

namespace fs {

enum class FuzzKind { a, b, c };
enum class FuzzFlags : int { None = 0, X = 1, Y = 2 };

}  // namespace fs

FS_ENUM(fs::FuzzKind, {"a", fs::FuzzKind::a}, {"b", fs::FuzzKind::b}, {"c", fs::FuzzKind::c});
FS_FLAGS(fs::FuzzFlags, {"X", fs::FuzzFlags::X}, {"Y", fs::FuzzFlags::Y});

namespace fs {

struct FuzzDrop {
  std::string item;
  float value = 0;
};

class Ability : public Asset {
 public:
  int damage = 0;
  Ref<Ability> next;
};

class Door : public Component {
 public:
  bool open = false;
  void Unlock() { open = !open; }
  void SetOpen(bool o) { open = o; }
};

// Every value kind, so every reader is reached.
class Sampler : public Component {
 public:
  int count = 0;
  float speed = 0;
  bool on = false;
  std::string label;
  FuzzKind element = FuzzKind::a;
  FuzzFlags portals = FuzzFlags::None;
  Vector2 v2{0};
  Vector3 v3{0};
  Vector4 v4{0};
  Quaternion rot{1, 0, 0, 0};
  Color tint;
  Gradient fade;
  Curve rollOff;
  std::vector<int> list;
  std::vector<FuzzDrop> drops;
  Ref<GameObject> target;
  Ref<Transform> hand;
  Ref<Sampler> other;
  Ref<Ability> ability;
  TemplateRef<GameObject> spawn;
  WiredEvent onHit;
  void Update() override {
    if (on) onHit.Invoke();
  }
};

FS_RECORD(FuzzDrop) { type.Field("item", &FuzzDrop::item).Field("value", &FuzzDrop::value); }
FS_ASSET(Ability) { type.Field("damage", &Ability::damage).Field("next", &Ability::next); }
FS_COMPONENT(Door) {
  type.Field("open", &Door::open).Operation("Unlock", &Door::Unlock).Operation("SetOpen", &Door::SetOpen).Setter("open", &Door::open);
}
FS_COMPONENT(Sampler) {
  type.Field("count", &Sampler::count)
      .Field("speed", &Sampler::speed)
      .Field("on", &Sampler::on)
      .Field("label", &Sampler::label)
      .Field("element", &Sampler::element)
      .Field("portals", &Sampler::portals)
      .Field("v2", &Sampler::v2)
      .Field("v3", &Sampler::v3)
      .Field("v4", &Sampler::v4)
      .Field("rot", &Sampler::rot)
      .Field("tint", &Sampler::tint)
      .Field("fade", &Sampler::fade)
      .Field("rollOff", &Sampler::rollOff)
      .Field("list", &Sampler::list)
      .Field("drops", &Sampler::drops)
      .Field("target", &Sampler::target)
      .Field("hand", &Sampler::hand)
      .Field("other", &Sampler::other)
      .Field("ability", &Sampler::ability)
      .Field("spawn", &Sampler::spawn)
      .Field("onHit", &Sampler::onHit);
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
