// fiveseals: starts the game. Headless runs use a fixed frame time and are deterministic for a seed.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/ContentFolder.h"
#include "app/EventLog.h"
#include "app/ExplorerBot.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/StateDump.h"
#include "app/WindowLoop.h"
#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/Map.h"
#include "core/OVBootstrapper.h"
#include "platform/input/Input.h"
#include "platform/publisher/OVManager.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Application.h"
#include "platform/runtime/Format.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/runtime/World.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/DeviceStorage.h"
#include "platform/storage/KeyValueStore.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr int64_t kDefaultFrames = 600;  // ten seconds

// Asks on the terminal before wiping progress; headless runs (and runs without a terminal) do not ask.
bool ConfirmReset(bool headless) {
  if (headless || !isatty(STDIN_FILENO)) return true;
  std::printf("Reset all game progress (settings stay)? [y/N] ");
  std::fflush(stdout);
  char answer[16] = {};
  if (!std::fgets(answer, sizeof answer, stdin)) return false;
  bool yes = answer[0] == 'y' || answer[0] == 'Y';
  if (!yes) std::printf("progress kept\n");
  return yes;
}

int CheckContent(const std::string& folder) {
  fs::ResourceStore store(folder);
  const fs::Problems& problems = store.CheckAll();
  size_t files = store.ListPaths("").size();
  for (const fs::Problem& p : problems.all()) std::printf("%s\n", p.Text().c_str());
  std::printf("content check: %zu problem%s in %zu file%s of %s\n", problems.size(), problems.size() == 1 ? "" : "s",
              files, files == 1 ? "" : "s", folder.c_str());
  return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

// --state: once the first map is loaded and playing, switch to the named state (for screenshots).
void GoToStateOnceLoaded(fs::World& world, const std::string& state) {
  auto done = std::make_shared<bool>(false);
  world.AddSystem(fs::Phase::Input, 0, [done, state] {
    fs::Game* game = fs::OVBehaviour::game();
    if (*done || !game || !game->map || game->state() != fs::States::Playing) return;
    *done = true;
    if (state == "lose")
      game->Lose();
    else if (state == "win")
      game->Win();
    else
      game->SetState(fs::States::Home);
  });
}

}  // namespace

int main(int argc, char** argv) {
  using namespace fs;
  Options options;
  if (auto code = ParseOptions(argc, argv, options)) return *code;

  std::string content = options.contentDir.empty() ? FindContentFolder(argv[0]) : options.contentDir;
  if (content.empty()) {
    std::fprintf(stderr, "fiveseals: the game's content folder was not found next to the program\n");
    return EXIT_FAILURE;
  }
  if (options.checkContent) return CheckContent(content);

  // A replay runs with the recording's seed, answers and progress, and never touches the stored
  // progress of this machine.
  std::optional<Recording> replay;
  if (!options.replay.empty()) {
    std::string error;
    replay = Recording::Load(options.replay, error);
    if (!replay) {
      std::fprintf(stderr, "fiveseals: %s: %s\n", options.replay.c_str(), error.c_str());
      return 2;
    }
    options.seed = replay->seed;
    if (replay->rewarded != "ask") options.rewarded = replay->rewarded;
    OVManager::askPlayer = replay->rewarded == "ask";
    if (!options.bot.empty()) {
      std::fprintf(stderr, "fiveseals: --bot is ignored in a replay (the recording holds the bot's input)\n");
      options.bot.clear();
    }
  }
  std::string contentHash = replay || !options.record.empty() ? ContentHash(content) : "";

  Random::InitState(options.seed);
  auto wallStart = std::chrono::steady_clock::now();

  std::string data = DataFolder::Resolve(options.dataDir);
  if (!data.empty()) {
    Log::SetFile(data + "/fiveseals.log");
    if (!replay) OVManager::analyticsFile = data + "/analytics.jsonl";  // a replay reports nothing again
  }
  if (auto code = CheckOutputFiles(options)) return *code;  // after the data folder, which may hold them
  OVManager::rewardedPolicy = options.rewarded == "deny"        ? RewardedPolicy::Deny
                              : options.rewarded == "alternate" ? RewardedPolicy::Alternate
                                                                : RewardedPolicy::Grant;
  ResourceStore store(content);
  World world;
  // The progress store opens before anything reads it (a failure falls back to memory, and says so).
  KeyValueStore& progress = replay ? world.GetModule<DeviceStorage>().Use(KeyValueStore::InMemory())
                                   : world.GetModule<DeviceStorage>().OpenFolder(data);
  if (replay) {
    replay->RestoreInto(progress);
    if (replay->gameVersion != Application::version() || replay->contentHash != contentHash)
      Log::Warning("replay: recorded by version " + replay->gameVersion + " on content " + replay->contentHash +
                   ", this is version " + Application::version() + " on content " + contentHash +
                   ": the run may take another course");
  } else if (options.resetProgress && ConfirmReset(options.headless)) {
    int wiped = DataManager::ResetProgress(progress);
    Log::Info("progress reset: " + std::to_string(wiped) + " stored values removed");
  }
  std::unique_ptr<EventLog> events;
  if (!options.eventLog.empty()) events = std::make_unique<EventLog>(world);
  Recording recording;
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty()) {
    recording.gameVersion = Application::version();
    recording.contentHash = contentHash;
    recording.seed = options.seed;
    recording.progress = Recording::Snapshot(progress);
    recorder = std::make_unique<Recorder>(world, recording);
  }
  if (OVBootstrapper::StartGame(world, store).empty()) {
    std::fprintf(stderr, "fiveseals: the main scene could not be loaded from %s\n", content.c_str());
    return EXIT_FAILURE;
  }

  // --weapon: remembered as the equipped weapon, which every map load puts in the player's hands.
  if (!options.weapon.empty()) {
    std::string refused = WeaponManager::RememberWeapon(options.weapon);
    if (!refused.empty()) {
      std::fprintf(stderr, "fiveseals: --weapon: %s\n", refused.c_str());
      return 2;
    }
  }

  std::unique_ptr<ExplorerBot> bot;
  if (options.bot == "explorer") bot = std::make_unique<ExplorerBot>(world);
  std::unique_ptr<Replayer> replayer;
  std::function<std::optional<float>()> frameTimes;
  if (replay) {
    replayer = std::make_unique<Replayer>(world, *replay);
    frameTimes = [&replayer] { return replayer->NextFrameTime(); };
  }
  if (!options.state.empty()) GoToStateOnceLoaded(world, options.state);

  // A window when there is a display (and --headless is not given); a screenshot renders offscreen
  // without one. Otherwise, or when no window opens, the headless loop.
  int64_t frames = 0;
  bool screenshot = !options.screenshot.empty();
  bool windowed = false;
  if (screenshot || (!options.headless && HasDisplay())) {
    WindowRun run = RunWindow(world, options, options.headless || !HasDisplay(), frameTimes);
    if (!run.opened && screenshot) {
      std::fprintf(stderr, "fiveseals: no window or GL context for the screenshot (see the log)\n");
      return EXIT_FAILURE;
    }
    if (run.exitCode != EXIT_SUCCESS) return run.exitCode;
    if (!run.opened) Log::Info("no window could be opened: running headless");
    windowed = run.opened;
    frames = run.frames;
  }
  while (!windowed && !world.quitRequested()) {
    if (options.frames && frames >= *options.frames) break;
    if (options.seconds && world.clock().time + 1e-9 >= *options.seconds) break;
    if (!replay && !options.frames && !options.seconds && frames >= kDefaultFrames) break;
    std::optional<float> dt = frameTimes ? frameTimes() : std::optional<float>(kHeadlessFrame);
    if (!dt) break;
    world.Step(*dt);
    ++frames;
  }
  double gameSeconds = world.clock().time;
  if (!options.dumpState.empty()) {
    std::FILE* f = std::fopen(options.dumpState.c_str(), "w");
    std::string dump = DumpState(world);
    if (!f || std::fwrite(dump.data(), 1, dump.size(), f) != dump.size()) {
      std::fprintf(stderr, "fiveseals: cannot write the state dump to %s\n", options.dumpState.c_str());
      if (f) std::fclose(f);
      return EXIT_FAILURE;
    }
    std::fclose(f);
  }
  world.Quit();
  if (events) {
    std::FILE* f = std::fopen(options.eventLog.c_str(), "w");
    std::string text = events->Text();
    bool ok = f && std::fwrite(text.data(), 1, text.size(), f) == text.size();
    if (f) std::fclose(f);
    if (!ok) {
      std::fprintf(stderr, "fiveseals: cannot write the event log to %s\n", options.eventLog.c_str());
      return EXIT_FAILURE;
    }
  }
  if (recorder) {
    recording.rewarded = OVManager::askPlayer ? "ask" : options.rewarded;
    if (!recording.Save(options.record)) {
      std::fprintf(stderr, "fiveseals: cannot write the recording to %s\n", options.record.c_str());
      return EXIT_FAILURE;
    }
  }
  if (bot) std::printf("%s\n", bot->Summary().c_str());

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("fiveseals: %lld frames, %s game seconds, %s s wall time\n", static_cast<long long>(frames),
              Format::Fixed(gameSeconds, 2).c_str(), Format::Fixed(wall, 3).c_str());
  return EXIT_SUCCESS;
}
