// fiveseals: starts the game. Headless runs use a fixed frame time and are deterministic for a seed.
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "app/Options.h"
#include "core/Game.h"
#include "core/OVBootstrapper.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr int64_t kDefaultFrames = 600;  // ten seconds

}  // namespace

int main(int argc, char** argv) {
  using namespace fs;
  Options options;
  if (auto code = ParseOptions(argc, argv, options)) return *code;

  if (!options.headless) Log::Info("this build has no window yet: running headless");
  Random::InitState(options.seed);
  auto wallStart = std::chrono::steady_clock::now();

  World world;
  OVBootstrapper::ExecuteOVManager(world);
  GameObject* game = world.CreateObject("Game");
  game->AddComponent<Game>();

  int64_t frames = 0;
  while (!world.quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && world.clock().time + 1e-9 >= *options.seconds) break;
    if (!options.frames && !options.seconds && frames >= kDefaultFrames) break;
    world.Step(kHeadlessFrame);
    ++frames;
  }
  double gameSeconds = world.clock().time;
  world.Quit();

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("fiveseals: %lld frames, %s game seconds, %s s wall time\n", static_cast<long long>(frames),
              Format::Fixed(gameSeconds, 2).c_str(), Format::Fixed(wall, 3).c_str());
  return EXIT_SUCCESS;
}
