#pragma once
// Command-line options of the fiveseals binary.
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fs {

struct Options {
  bool headless = false;
  bool window = false;            // a window or an error exit (no headless demo in its place)
  std::optional<int64_t> frames;  // stop after this many frames
  std::optional<double> seconds;  // stop after this much game time
  uint64_t seed = 1;
  std::string dataDir;             // empty: the platform's data folder
  bool checkContent = false;       // load and check all content, then exit
  std::string contentDir;          // empty: found next to the program
  std::string dumpState;           // write every object and its declared fields here at the end
  std::string rewarded = "grant";  // how rewarded videos answer without a window: grant, deny, alternate
  std::string eventLog;            // write the run's normalised event log here at the end (golden runs)
  std::string record;              // write the run's recording here at the end
  std::string replay;              // run this recording's input on its frame times
  std::string traceChecks;         // with --record or --replay: every state check's parts, written here
  std::string bot;                 // "explorer": a bot plays (headless demos and tests); empty: none
  bool resetProgress = false;      // wipe the stored progress (settings stay) before starting
  int width = 540;                 // window size in points (--size WxH)
  int height = 960;
  std::string screenshot;  // render frames, write the last one to this PNG file and stop
  std::string state;       // home, lose, win, settings or shield: once the first map is loaded ("" none)
  std::string mapZone;     // --map ZONE/MAP[/PORTAL]: start there ("" none)
  int mapNumber = 0, mapPortal = 0;
  std::string weapon;                       // equip and remember this weapon of the catalogue ("" keep the stored one)
  std::vector<std::string> unlockElements;  // --unlock-element NAME (repeatable)
  std::vector<std::pair<std::string, int>> spellLevels;  // --spell-level NAME=L: element name, level
};

// Parses argv. Returns the exit code to stop with (0 after --help, 2 on bad options), or nothing to run.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

// The output files (recording, state dump, event log, screenshot) are written at the end of the
// run, which could be hours of play: this finds out first that they can be. Returns the exit code
// (2, with the reason on stderr) when one cannot, or nothing.
std::optional<int> CheckOutputFiles(const Options& options);

}  // namespace fs
