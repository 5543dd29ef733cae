// Fuzzes the template loader: any bytes must load (or be refused) without a crash, a leak or
// undefined behaviour; what loads must copy into a world, run a frame and dump.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "support/FixtureTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fs;
  static bool quiet = (Log::SetEcho(false), true);
  (void)quiet;
  ResourceStore store(std::string(FS_SOURCE_DIR) + "/tests/fixtures/content");
  World world;
  GameObject* root = store.ParseTemplate(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.json");
  if (root) {
    GameObject* copy = world.Instantiate(*root);
    if (copy)
      for (FxSampler* s : copy->GetComponentsInChildren<FxSampler>(true)) s->onHit.Invoke();
    world.Step(0.02f);
    if (copy) (void)ResourceStore::DumpTemplate(*copy);
  }
  return 0;
}
