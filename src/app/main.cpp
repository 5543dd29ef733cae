// fiveseals: starts the game. Headless runs use a fixed frame time and are deterministic for a seed.
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <system_error>

#include "app/AtomicFile.h"
#include "app/CampaignBot.h"
#include "app/ContentFolder.h"
#include "app/EventLog.h"
#include "app/ExplorerBot.h"
#include "app/FrameLoop.h"
#include "app/Options.h"
#include "app/Replay.h"
#include "app/StateDump.h"
#include "app/WindowLoop.h"
#include "combat/WeaponManager.h"
#include "core/DataManager.h"
#include "core/Game.h"
#include "core/LabelManager.h"
#include "core/Map.h"
#include "core/MapChecks.h"
#include "core/OVBootstrapper.h"
#include "elements/ElementType.h"
#include "platform/backend/sdl/SdlWindow.h"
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
#include "player/PlayerTPS.h"
#include "progression/ScreenOpeners.h"

namespace {

constexpr float kHeadlessFrame = 1.f / 60.f;
constexpr double kDemoSeconds = 60.0;  // the headless demo in place of a window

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

int CheckContent(const std::string& folder) { return fs::CheckContentFolder(folder, stdout); }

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
    else if (state == "settings") {
      if (fs::OVManager* ov = fs::OVManager::instance.Get()) ov->ShowSettings();
    } else if (state == "shield") {
      // As after a health talent with a shield: three points of shield over health and extra.
      if (fs::PlayerTPS* p = fs::OVBehaviour::player<fs::PlayerTPS>()) {
        p->baseShieldHP = p->currentShieldHP = 3.f;
        if (fs::LabelManager* labels = fs::LabelManager::Instance.Get()) labels->BarManager();
      }
    } else if (!fs::ScreenOpeners::OpenForScreenshot(state))
      game->SetState(fs::States::Home);
  });
}

// The headless demo's data folder: made for the run and removed with everything in it at the end
// (after the world, which holds the progress store, is gone).
struct DemoFolder {
  std::string path;
  bool Make() {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec) return false;
    std::string pattern = (base / "fiveseals-demo-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return false;
    path = pattern;
    return true;
  }
  ~DemoFolder() {
    if (path.empty()) return;
    fs::Log::SetFile("");
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

int main(int argc, char** argv) {
  using namespace fs;
  Options options;
  if (auto code = ParseOptions(argc, argv, options)) return *code;

#ifdef __EMSCRIPTEN__
  // Under node the program is its .js file, which argv[0] does not name.
  const char* program = emscripten_run_script_string("typeof process != 'undefined' ? process.argv[1] : ''");
#else
  const char* program = argv[0];
#endif
  std::string content = options.contentDir.empty() ? FindContentFolder(program) : options.contentDir;
  if (content.empty()) {
    std::fprintf(stderr, "fiveseals: the game's content folder was not found next to the program\n");
    return EXIT_FAILURE;
  }
  if (options.checkContent) return CheckContent(content);

  // A replay runs with the recording's seed, answers and progress, and never touches the stored
  // progress of this machine.
  // The file is read as a stream: checked whole first (a damaged one runs nothing), then played.
  std::optional<Recording> replay;
  std::unique_ptr<RecordingReader> replayReader;
  if (!options.replay.empty()) {
    std::string error = RecordingReader::Validate(options.replay);
    if (error.empty()) replayReader = RecordingReader::Open(options.replay, error);
    if (!replayReader) {
      std::fprintf(stderr, "fiveseals: %s: %s\n", options.replay.c_str(), error.c_str());
      return 2;
    }
    replay = replayReader->header();
    options.seed = replay->seed;
    if (replay->rewarded != "ask") options.rewarded = replay->rewarded;
    OVManager::askPlayer = replay->rewarded == "ask";
    if (!options.bot.empty()) {
      std::fprintf(stderr, "fiveseals: --bot is ignored in a replay (the recording holds the bot's input)\n");
      options.bot.clear();
    }
  }
  // Without --headless the game wants a window. Without a usable display it says so on one line and
  // plays the headless demo instead (a replay runs headless), or stops when --window asked for one.
  DemoFolder demoFolder;
  bool demoInMemory = false;  // no temporary folder could be made: the demo keeps no progress at all
  if (!options.headless && options.screenshot.empty()) {
    std::string why;
    if (!HasDisplay())
      why = "no display found";
    else
      SdlWindow::DisplayUsable(why);
    if (!why.empty()) {
      if (options.window) {
        std::fprintf(stderr, "fiveseals: no window can open: %s\n", why.c_str());
        return EXIT_FAILURE;
      }
      options.headless = true;
      if (replay) {
        std::fprintf(stderr, "fiveseals: %s: replaying headless\n", why.c_str());
      } else {
        // The demo plays in a folder of its own, so the player's progress stays where they left it.
        if (options.dataDir.empty()) {
          if (demoFolder.Make())
            options.dataDir = demoFolder.path;
          else
            demoInMemory = true;
        }
        if (options.bot.empty()) options.bot = "explorer";
        if (!options.frames && !options.seconds) options.seconds = kDemoSeconds;
        std::fprintf(stderr, "fiveseals: %s: running the headless demo\n", why.c_str());
      }
    }
  }
  std::string contentHash = replay || !options.record.empty() ? ContentHash(content) : "";

  Random::InitState(options.seed);
  auto wallStart = std::chrono::steady_clock::now();

  std::string data = demoInMemory ? std::string() : DataFolder::Resolve(options.dataDir);
  if (!data.empty()) {
    Log::SetFile(data + "/fiveseals.log");
    if (!replay) OVManager::analyticsFile = data + "/analytics.jsonl";  // a replay reports nothing again
  }
  if (auto code = CheckOutputFiles(options)) return *code;  // after the data folder, which may hold them
  OVManager::rewardedPolicy = options.rewarded == "deny"        ? RewardedPolicy::Deny
                              : options.rewarded == "alternate" ? RewardedPolicy::Alternate
                                                                : RewardedPolicy::Grant;
  ResourceStore store(content);
  if (!options.mapZone.empty()) {
    std::string problem = MapChecks::EntryProblem(store, options.mapZone, options.mapNumber, options.mapPortal);
    if (!problem.empty()) {
      std::fprintf(stderr, "fiveseals: --map %s/%d/%d: %s\n", options.mapZone.c_str(), options.mapNumber,
                   options.mapPortal, problem.c_str());
      return 2;
    }
  }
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
  std::string checkTrace;
  std::string* trace = options.traceChecks.empty() ? nullptr : &checkTrace;
  std::unique_ptr<Recorder> recorder;
  if (!options.record.empty()) {
    recording.gameVersion = Application::version();
    recording.contentHash = contentHash;
    recording.seed = options.seed;
    recording.progress = Recording::Snapshot(progress);
    recorder = std::make_unique<Recorder>(world, recording, trace);
  }
  if (OVBootstrapper::StartGame(world, store).empty()) {
    std::fprintf(stderr, "fiveseals: the main scene could not be loaded from %s\n", content.c_str());
    return EXIT_FAILURE;
  }

  // What the developer options below store is part of the run's start: a recording keeps it.
  std::vector<std::pair<std::string, StoredValue>> beforeOptions;
  if (recorder) beforeOptions = Recording::Snapshot(progress);

  // --map: the run starts as a restart on that position would (the position is stored like a trip's).
  if (!options.mapZone.empty())
    if (DataManager* d = OVBehaviour::dataManager())
      d->SetCurrentPosition(options.mapZone, options.mapNumber, options.mapPortal);

  // --weapon: remembered as the equipped weapon, which every map load puts in the player's hands.
  if (!options.weapon.empty()) {
    std::string refused = WeaponManager::RememberWeapon(options.weapon);
    if (!refused.empty()) {
      std::fprintf(stderr, "fiveseals: --weapon: %s\n", refused.c_str());
      return 2;
    }
  }
  // --unlock-element, --spell-level: stored as the badge and the spell screen store them.
  if (DataManager* d = OVBehaviour::dataManager()) {
    for (const std::string& name : options.unlockElements) d->SetElementUnlocked(name);
    for (const auto& [name, level] : options.spellLevels)
      if (const ElementInfo* e = FindElementByName(name)) d->store().SetInt(e->levelKey, level);
  }
  if (recorder)
    for (auto& entry : Recording::Snapshot(progress)) {
      const std::string& key = entry.first;
      const StoredValue& value = entry.second;
      auto was =
          std::find_if(beforeOptions.begin(), beforeOptions.end(), [&](const auto& kv) { return kv.first == key; });
      if (was != beforeOptions.end() && was->second == value) continue;
      auto in = std::find_if(recording.progress.begin(), recording.progress.end(),
                             [&](const auto& kv) { return kv.first == key; });
      if (in != recording.progress.end())
        in->second = value;
      else
        recording.progress.emplace_back(key, value);
    }

  std::unique_ptr<ExplorerBot> bot;
  if (options.bot == "explorer") bot = std::make_unique<ExplorerBot>(world);
  if (options.bot == "campaign") bot = std::make_unique<CampaignBot>(world);
  std::unique_ptr<Replayer> replayer;
  std::function<std::optional<float>()> frameTimes;
  if (replay) {
    replayer = std::make_unique<Replayer>(world, std::move(replayReader), trace);
    frameTimes = [&replayer] { return replayer->NextFrameTime(); };
  }
  if (!options.state.empty()) GoToStateOnceLoaded(world, options.state);

  // A window when there is a display (and --headless is not given); a screenshot renders offscreen
  // without one. Otherwise, or when no window opens, the headless loop. Both are the one frame loop.
  int64_t frames = 0;
  bool screenshot = !options.screenshot.empty();
  bool windowed = false;
  if (screenshot || (!options.headless && HasDisplay())) {
    WindowRun run = RunWindow(world, options, options.headless || !HasDisplay(),
                              StopRulesFor(options, replay.has_value(), true), frameTimes);
    if (!run.opened && screenshot) {
      std::fprintf(stderr, "fiveseals: no window or GL context for the screenshot (see the log)\n");
      return EXIT_FAILURE;
    }
    if (run.exitCode != EXIT_SUCCESS) return run.exitCode;
    if (!run.opened && options.window) {
      std::fprintf(stderr, "fiveseals: no window could be opened (see the log)\n");
      return EXIT_FAILURE;
    }
    if (!run.opened) std::fprintf(stderr, "fiveseals: no window could be opened (see the log): running headless\n");
    windowed = run.opened;
    frames = run.frames;
  }
  if (!windowed)
    frames = RunFrames(world, StopRulesFor(options, replay.has_value(), false),
                       {frameTimes ? frameTimes : FixedFrames(kHeadlessFrame), {}, {}})
                 .frames;
  double gameSeconds = world.clock().time;
  // Every report is written (whole or not at all) even when another fails; any failure fails the run.
  bool reportsWritten = true;
  auto report = [&reportsWritten](const char* what, const std::string& path, const std::string& bytes) {
    std::string error;
    if (path.empty() || WriteFileAtomically(path, bytes, error)) return;
    std::fprintf(stderr, "fiveseals: cannot write the %s to %s: %s\n", what, path.c_str(), error.c_str());
    reportsWritten = false;
  };
  if (!options.dumpState.empty()) report("state dump", options.dumpState, DumpState(world));
  world.Quit();
  if (events && bot && options.bot == "campaign") events->Note(bot->Summary());  // the golden campaign compares it
  if (events) report("event log", options.eventLog, events->Text());
  if (trace) report("state check trace", options.traceChecks, checkTrace);
  if (recorder) {
    recording.rewarded = OVManager::askPlayer ? "ask" : options.rewarded;
    std::string error;
    if (!recording.Save(options.record, error)) {
      std::fprintf(stderr, "fiveseals: cannot write the recording to %s: %s\n", options.record.c_str(), error.c_str());
      reportsWritten = false;
    }
  }
  if (!reportsWritten) return EXIT_FAILURE;
  if (replayer && !replayer->error().empty()) {
    std::fprintf(stderr, "fiveseals: %s changed while it was replayed: %s\n", options.replay.c_str(),
                 replayer->error().c_str());
    return 2;
  }
  if (replayer && replayer->firstDifference()) {
    std::fprintf(stderr, "fiveseals: the replay left the recorded run at frame %lld (its state differs there)\n",
                 static_cast<long long>(replayer->firstDifference()));
    return 3;
  }
  if (replayer) Log::Info("replay: " + std::to_string(replayer->checksCompared()) + " state checks, all as recorded");
  if (bot) std::printf("%s\n", bot->Summary().c_str());

  double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::printf("fiveseals: %lld frames, %s game seconds, %s s wall time\n", static_cast<long long>(frames),
              Format::Fixed(gameSeconds, 2).c_str(), Format::Fixed(wall, 3).c_str());
  if (bot && bot->exitCode() != 0) return bot->exitCode();
  return EXIT_SUCCESS;
}
