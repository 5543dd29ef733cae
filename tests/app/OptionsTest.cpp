// Command-line options: bad values stop the program before it runs (exit code 2), and so do output
// files that could otherwise only fail after a long run.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/Options.h"

namespace fs {
namespace {

// Runs the parser as main would. An empty result means the program may go on; a number is the exit
// code to stop with.
std::optional<int> Parse(std::vector<std::string> args, Options& out) {
  // The program's name takes the place of argv[0]. It must go in before the pointers below are
  // taken, because inserting moves the strings.
  args.insert(args.begin(), "fiveseals");
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  return ParseOptions(static_cast<int>(argv.size()), argv.data(), out);
}

TEST(Options, BadValuesStopBeforeTheRun) {
  const std::vector<std::vector<std::string>> refused = {
      {"--seconds", "nan"},
      {"--seconds", "0"},
      {"--seconds", "-1"},
      {"--seconds", "inf"},
      {"--frames", "0"},
      {"--frames", "-3"},
      {"--size", "10x10"},
      {"--size", "540x960x2"},
      {"--state", "paused"},
      {"--bot", "nobody"},
      {"--rewarded", "yes"},
      {"--map", "Forest"},
      {"--map", "Forest/"},
      {"--map", "Forest/x"},
      {"--map", "Forest/1/"},
      {"--map", "Forest/-1"},
      {"--map", "../Forest/0"},
      {"--map", "Forest/0/1/2"},
      {"--map", "Forest/1x"},
      // seeds outside 0..2^64-1 must not wrap into another seed
      {"--seed", "-1"},
      {"--seed", "18446744073709551616"},
      {"--seed", "99999999999999999999999"},
      {"--seed", "1x"},
      {"--seed", "+3"},
      {"--seed", " 5"},
      {"--seed", ""},
      {"--check-content", ""},
  };
  // Each pair is parsed into fresh options, so a value left by one cannot hide the failure of
  // another. Here any exit code will do.
  for (const auto& args : refused) {
    Options out;
    EXPECT_NE(Parse(args, out), std::nullopt) << args[0] << " " << args[1];
  }
}

TEST(Options, SeedsTakeTheWholeUnsignedRange) {
  // The middle value is 2^64-1, all bits set. A parser working in signed 64-bit numbers would stop
  // at 9223372036854775807.
  for (auto [text, value] :
       {std::pair{"0", uint64_t{0}}, std::pair{"18446744073709551615", ~uint64_t{0}}, std::pair{"42", uint64_t{42}}}) {
    Options out;
    ASSERT_EQ(Parse({"--seed", text}, out), std::nullopt) << text;
    EXPECT_EQ(out.seed, value) << text;
  }
}

TEST(Options, GoodValuesAreTaken) {
  Options out;
  // A time limit and a frame limit may be given together, and both are kept. The size is width
  // first, then height.
  ASSERT_EQ(Parse({"--seconds", "2.5", "--frames", "90", "--size", "1080x1920"}, out), std::nullopt);
  EXPECT_EQ(out.seconds, 2.5);
  EXPECT_EQ(out.frames, 90);
  EXPECT_EQ(out.width, 1080);
  EXPECT_EQ(out.height, 1920);
}

TEST(Options, MapTakesAZoneAMapAndAnEntryPoint) {
  struct Case {
    const char* arg;
    const char* zone;
    int map, portal;
  };
  // Without a third part the entry point is 0, as in Forest/1. The last case shows that a digit
  // inside a zone's name is not taken for the map number.
  for (Case c : {Case{"Forest/1", "Forest", 1, 0}, Case{"Hub/0/2", "Hub", 0, 2},
                 Case{"Ice_Lands-2/12/3", "Ice_Lands-2", 12, 3}}) {
    Options out;
    ASSERT_EQ(Parse({"--map", c.arg}, out), std::nullopt) << c.arg;
    EXPECT_EQ(out.mapZone, c.zone);
    EXPECT_EQ(out.mapNumber, c.map);
    EXPECT_EQ(out.mapPortal, c.portal);
  }
}

TEST(Options, OutputFilesThatCannotBeWrittenStopTheRunAndTheCheckLeavesNoFile) {
  std::string file = (std::filesystem::temp_directory_path() / "fiveseals-options-test.rec").string();
  // A file left by an earlier run would make the check for leftovers below fail for the wrong
  // reason.
  std::filesystem::remove(file);
  Options out;
  out.record = file;
  EXPECT_EQ(CheckOutputFiles(out), std::nullopt);
  // The path was found writable, yet trying it must not leave an empty file behind.
  EXPECT_FALSE(std::filesystem::exists(file));
  // Walks the output options by pointer to member, setting one at a time, so each has to be tested
  // by CheckOutputFiles itself.
  for (std::string Options::* field :
       {&Options::record, &Options::dumpState, &Options::eventLog, &Options::screenshot}) {
    Options bad;
    bad.*field = "/no/such/folder/file";
    EXPECT_EQ(CheckOutputFiles(bad), 2);
  }
}

}  // namespace
}  // namespace fs

namespace fs {
namespace {

TEST(Options, ElementUnlocksAndSpellLevelsTakeOnlyKnownNamesAndLevels) {
  // Names must match in case. Levels run from 0 to 5, so 6 and -1 are refused, and 12 catches a
  // parser that reads only the first digit.
  const std::vector<std::vector<std::string>> refused = {
      {"--unlock-element", "Fire"}, {"--unlock-element", "frost"}, {"--unlock-element", "Ice"},
      {"--unlock-element", ""},     {"--spell-level", "Fire"},     {"--spell-level", "Fire=6"},
      {"--spell-level", "Fire=-1"}, {"--spell-level", "fire=2"},   {"--spell-level", "Fire=2x"},
      {"--spell-level", "Fire=12"}, {"--spell-level", "=3"},       {"--spell-level", "Ice=1"},
  };
  for (const auto& args : refused) {
    Options out;
    EXPECT_EQ(Parse(args, out), std::optional<int>(2)) << args[0] << " " << args[1];
  }
  Options out;
  // A repeated option adds to its list instead of replacing the earlier value, and the order given
  // is kept. Both ends of the level range, 5 and 0, are accepted.
  ASSERT_EQ(Parse({"--unlock-element", "Frost", "--unlock-element", "Wind", "--spell-level", "Fire=5", "--spell-level",
                   "Frost=0"},
                  out),
            std::nullopt);
  EXPECT_EQ(out.unlockElements, (std::vector<std::string>{"Frost", "Wind"}));
  EXPECT_EQ(out.spellLevels, (std::vector<std::pair<std::string, int>>{{"Fire", 5}, {"Frost", 0}}));
}

}  // namespace
}  // namespace fs
