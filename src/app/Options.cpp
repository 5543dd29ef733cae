/*
 * Reads the command line in two passes. CLI11 first fills in the options and checks some of them
 * against fixed word lists; hand-written checks then cover ranges, patterns and the element table.
 * Values that need such a check are parsed into locals and copied to the result once they pass, so
 * a refused command line can leave the result partly filled. CheckOutputFiles is a separate step
 * on the parsed options, meant to run before play starts.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <system_error>

#include "elements/ElementType.h"
#include "platform/runtime/Log.h"

namespace fs {

// Whether FILE can be written; a file that was not there before is not left behind.
static bool Writable(const std::string& path) {
  // Tries the real thing, opening the file, because permissions, a missing folder and a read-only
  // disk all show up there.
  std::error_code ec;
  bool existed = std::filesystem::exists(path, ec);
  {
    // Append mode creates a missing file but keeps the content of an existing one; plain output
    // mode would empty an earlier recording just by testing it.
    std::ofstream f(path, std::ios::app | std::ios::binary);
    if (!f) return false;
  }
  // The inner scope has closed the stream by now, which matters where an open file cannot be
  // deleted.
  if (!existed) std::filesystem::remove(path, ec);
  return true;
}

std::optional<int> CheckOutputFiles(const Options& options) {
  // Pairs each option's name with a pointer to its path, so the message can name the option at
  // fault. The first bad path ends the check; an empty path means the option was not used.
  for (auto [option, path] :
       {std::pair{"--record", &options.record}, std::pair{"--dump-state", &options.dumpState},
        std::pair{"--event-log", &options.eventLog}, std::pair{"--trace-checks", &options.traceChecks},
        std::pair{"--screenshot", &options.screenshot}}) {
    if (!path->empty() && !Writable(*path)) {
      std::fprintf(stderr, "%s: cannot write %s\n", option, path->c_str());
      return 2;
    }
  }
  return std::nullopt;
}

std::optional<int> ParseOptions(int argc, char** argv, Options& out) {
  CLI::App app{"Five Seals: a third-person action adventure"};
  app.add_flag("--headless", out.headless, "Run without a window or sound device");
  app.add_flag("--window", out.window,
               "Open a window or stop with an error (without it, no usable display runs the headless demo)");
  // Zero here does not mean "not given": count() on the option tells the two apart further down,
  // so --frames 0 is refused while a missing --frames passes.
  int64_t frames = 0;
  double seconds = 0;
  auto* f = app.add_option("--frames", frames, "Stop after N frames");
  auto* s = app.add_option("--seconds", seconds, "Stop after S seconds of game time");
  std::string seed;
  auto* seedOption = app.add_option("--seed", seed, "Seed of the random generator (the same seed gives the same run)");
  app.add_option("--data-dir", out.dataDir, "Folder of the progress store and the log");
  app.add_option("--dump-state", out.dumpState, "At the end of the run, write every object and its fields to FILE");
  app.add_option("--rewarded", out.rewarded, "How rewarded videos answer in headless runs")
      ->check(CLI::IsMember({"grant", "deny", "alternate"}));
  app.add_option("--event-log", out.eventLog,
                 "At the end, write what the run did (states, maps, stored keys, sounds) to FILE, one line each");
  app.add_option("--record", out.record, "Record the run (seed, progress, frame times, input) into FILE");
  app.add_option("--replay", out.replay, "Replay a recorded run from FILE (headless or in the window)");
  app.add_option("--trace-checks", out.traceChecks,
                 "With --record or --replay: at the end, write each state check's parts with their checksums "
                 "to FILE (two runs' files differ where the replay left the recording)");
  app.add_option("--bot", out.bot,
                 "Let a bot play: explorer walks from portal to portal and reports what it did; campaign plays "
                 "the whole game to the win screen (exit code 1 when it gets stuck)")
      ->check(CLI::IsMember({"explorer", "campaign"}));
  app.add_flag("--reset-progress", out.resetProgress, "Wipe the stored progress (settings stay) before starting");
  std::string size;
  auto* sizeOption = app.add_option("--size", size, "Window size WxH in points (default 540x960, portrait)");
  app.add_option("--screenshot", out.screenshot,
                 "Render the frames (--frames N, default 30), write the last one to FILE as a PNG and stop; "
                 "without a display through SDL's offscreen video driver");
  app.add_option(
         "--state", out.state,
         "Once the first map is loaded, go to this game state (home, lose or win), open the settings "
         "panel (settings), give the player a shield (shield) or open a progression screen, e.g. to take a screenshot")
      ->check(CLI::IsMember({"home", "lose", "win", "settings", "shield", "inventory", "weapons", "materials",
                             "talents", "weaponmaker", "trader", "goldtrader", "luckyspin"}));
  std::string mapStart;
  auto* mapOption = app.add_option("--map", mapStart,
                                   "Start on map MAP of ZONE as if arrived through portal PORTAL (default 0), "
                                   "e.g. Forest/1 or Hub/0/2; stores the position like any trip");
  app.add_option("--weapon", out.weapon,
                 "Equip this weapon (Fist, Katana, Claws, Bo) and remember it; in the window, N switches to "
                 "the next one");
  std::vector<std::string> unlockElements, spellLevels;
  app.add_option("--unlock-element", unlockElements,
                 "Unlock the element NAME (Wind, Water, Thunder or Frost) in the stored progress, as its badge "
                 "would; repeatable");
  app.add_option("--spell-level", spellLevels,
                 "Store the upgrade level L (0 to 5) of the spell of element NAME (Fire, Wind, Water, Thunder or "
                 "Frost), as the spell screen would, e.g. Fire=3; repeatable");
  // expected(0, 1) makes the folder optional. A bare --check-content counts as given and leaves
  // the folder empty, which selects the game's own content.
  auto* check = app.add_option("--check-content", out.contentDir,
                               "Load every scene, template and asset (of DIR, or the game's content), list the "
                               "problems and exit non-zero when there are any")
                    ->expected(0, 1);
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help arrives as an exception too. exit() prints the help text or the error and returns the
    // matching code, 0 for help.
    return app.exit(e);
  }
  if (sizeOption->count()) {
    int w = 0, h = 0;
    char end = 0;
    // The trailing %c catches leftovers: "540x960" converts two items, "540x960px" three and "540"
    // one, so a result of exactly 2 means that nothing follows the height.
    if (std::sscanf(size.c_str(), "%dx%d%c", &w, &h, &end) != 2 || w < 64 || h < 64 || w > 16384 || h > 16384) {
      std::fprintf(stderr, "--size: expected WxH with each side 64 to 16384 (e.g. 540x960), got \"%s\"\n",
                   size.c_str());
      return 2;
    }
    out.width = w;
    out.height = h;
  }
  constexpr int64_t kMostFrames = int64_t{1} << 40;
  constexpr double kMostSeconds = 1e9;
  if (f->count() && (frames < 1 || frames > kMostFrames)) {
    std::fprintf(stderr, "--frames: expected a whole number from 1 to %lld, got %lld\n",
                 static_cast<long long>(kMostFrames), static_cast<long long>(frames));
    return 2;
  }
  if (s->count() && !(seconds > 0 && seconds <= kMostSeconds)) {  // also refuses nan
    std::fprintf(stderr, "--seconds: expected game seconds above 0 and at most %g, got %g\n", kMostSeconds, seconds);
    return 2;
  }
  if (mapOption->count()) {
    // Six digits at most keep the std::stoi calls below from overflowing and throwing. "Hub/0/2"
    // gives zone Hub, map 0, portal 2; "Forest/1" leaves the third group unmatched, so the portal
    // becomes 0.
    static const std::regex kMapStart("([A-Za-z0-9_-]{1,64})/([0-9]{1,6})(?:/([0-9]{1,6}))?");
    std::smatch m;
    if (!std::regex_match(mapStart, m, kMapStart)) {
      std::fprintf(stderr, "--map: expected ZONE/MAP or ZONE/MAP/PORTAL (e.g. Forest/1 or Hub/0/2), got \"%s\"\n",
                   mapStart.c_str());
      return 2;
    }
    out.mapZone = m[1].str();
    out.mapNumber = std::stoi(m[2].str());
    out.mapPortal = m[3].matched ? std::stoi(m[3].str()) : 0;
  }
  for (const std::string& name : unlockElements) {
    const ElementInfo* e = FindElementByName(name);
    // An element that needs no unlocking is refused like an unknown name, so a mistaken request is
    // reported instead of silently doing nothing.
    if (!e || e->alwaysAvailable) {
      std::fprintf(stderr,
                   "--unlock-element: expected Wind, Water, Thunder or Frost (fire is always available), got \"%s\"\n",
                   Log::Shorten(name).c_str());
      return 2;
    }
    // Keeps the table's name rather than the typed text, so later code sees the table's spelling.
    out.unlockElements.push_back(e->name);
  }
  for (const std::string& text : spellLevels) {
    // One digit is all the pattern asks for, so 6 to 9 still match here and are refused by the
    // test on the second group below.
    static const std::regex kSpellLevel("([A-Za-z]{1,16})=([0-9])");
    std::smatch m;
    const ElementInfo* e = nullptr;
    if (std::regex_match(text, m, kSpellLevel)) e = FindElementByName(m[1].str());
    // The order matters: without a match e stays null and the test ends before it looks at the
    // second group, which is filled whenever e is set.
    if (!e || m[2].str()[0] > '5') {
      std::fprintf(stderr,
                   "--spell-level: expected NAME=L with NAME one of Fire, Wind, Water, Thunder, Frost and L from 0 to "
                   "5 (e.g. Fire=3), got \"%s\"\n",
                   Log::Shorten(text).c_str());
      return 2;
    }
    // Turns the digit character into its value: "Fire=3" is stored as Fire with '3' - '0' = 3.
    out.spellLevels.emplace_back(e->name, m[2].str()[0] - '0');
  }
  if (seedOption->count()) {
    // Digits only, and at most 2^64 - 1: "-1" or a longer number must not wrap into another seed.
    uint64_t value = 0;
    // from_chars stops at the first character that is not a digit, so "12ab" leaves end short of
    // the text's end, and a value above the 64-bit range sets ec.
    auto [end, ec] = std::from_chars(seed.data(), seed.data() + seed.size(), value);
    if (seed.empty() || seed[0] == '-' || seed[0] == '+' || ec != std::errc() || end != seed.data() + seed.size()) {
      std::fprintf(stderr, "--seed: expected a whole number from 0 to 18446744073709551615, got \"%s\"\n",
                   Log::Shorten(seed).c_str());
      return 2;
    }
    out.seed = value;
  }
  out.checkContent = check->count() > 0;
  // Named but empty is a mistake, not "the game's own content".
  bool emptyFolder = false;
  // The parsed result is an empty folder both for a bare option and for an empty name, so the raw
  // arguments are searched for the two ways of writing an empty name: "--check-content=" and the
  // option followed by an empty argument.
  for (int i = 1; i < argc; ++i)
    emptyFolder = emptyFolder || std::string_view(argv[i]) == "--check-content=" ||
                  (std::string_view(argv[i]) == "--check-content" && i + 1 < argc && argv[i + 1][0] == '\0');
  if (out.checkContent && out.contentDir.empty() && emptyFolder) {
    std::fprintf(stderr, "--check-content: the folder name is empty\n");
    return 2;
  }
  // Set just when given: StopRulesFor picks its default limits by finding both of these empty.
  if (f->count()) out.frames = frames;
  if (s->count()) out.seconds = seconds;
  return std::nullopt;
}

}  // namespace fs
