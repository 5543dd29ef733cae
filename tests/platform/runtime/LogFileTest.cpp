// The log file and the analytics file: buffered (warnings, errors, pause and quit write at once),
// rotated at a size, and a file that cannot be opened is said once.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/publisher/OVManager.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/LogFile.h"
#include "platform/runtime/World.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

using test::ReadBytes;
using test::TempFolder;

// Checks when buffered lines reach the disk, by reading the file back between writes. LogFile is
// driven directly for rotation and refused paths, then through the static Log::SetFile, and last
// through OVManager, which writes notices to a path of its own. Pausing or quitting a World is
// what pushes waiting lines out in the latter two. The log's file and the analytics path are
// static, so the tests must reset them before they end.
TEST(LogFile, RotatesAtItsSizeAndKeepsTheLinesBefore) {
  TempFolder dir;
  const std::string path = dir / "game.log";
  std::string all;
  {
    LogFile file(1000);
    std::string error;
    ASSERT_TRUE(file.Open(path, error)) << error;
    for (int i = 0; i < 25; ++i) {
      std::string line = "line " + std::to_string(i) + std::string(90, '.') + "\n";
      all += line;
      EXPECT_TRUE(file.Write(line));
    }
    EXPECT_EQ(file.rotations(), 2);
  }
  // Read only after the block has ended the LogFile, since lines may wait in its buffer until
  // then.
  const std::string current = ReadBytes(path), previous = ReadBytes(path + ".1");
  EXPECT_LE(current.size(), 1000u);
  EXPECT_LE(previous.size(), 1000u);
  EXPECT_TRUE(all.ends_with(previous + current)) << "the newest lines in order, whole";
  EXPECT_TRUE(current.starts_with("line 20"));
  EXPECT_FALSE(std::filesystem::exists(path + ".2"));
}

TEST(LogFile, ANameThatIsNoFileIsRefused) {
  TempFolder dir;
  std::filesystem::create_directory(dir / "folder");
  struct Case {
    std::string path;
    const char* reason;
  };
  const Case cases[] = {
      {dir / "folder", "it is not a regular file"},
      {dir / "missing/game.log", "No such file or directory"},
      {"/dev/null", "it is not a regular file"},
  };
  for (const Case& c : cases) {
    LogFile file;
    std::string error;
    EXPECT_FALSE(file.Open(c.path, error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
    EXPECT_FALSE(file.Write("x\n"));
  }
}

struct LogToFile : ::testing::Test {
  TempFolder dir;
  std::string path = dir / "fiveseals.log";
  // The destructor body runs while dir and path still exist, so the log's file is reset before the
  // folder object goes.
  ~LogToFile() override { Log::SetFile(""); }
};

TEST_F(LogToFile, InfoLinesAreBufferedUntilAWarningAPauseOrTheEnd) {
  Log::Capture capture;
  ASSERT_TRUE(Log::SetFile(path));
  Log::Info("first");
  EXPECT_EQ(ReadBytes(path), "") << "an info line waits in the buffer";
  Log::Warning("second");
  EXPECT_EQ(ReadBytes(path), "[info] first\n[warning] second\n");
  Log::Info("third");
  {
    World world;
    world.SetApplicationPaused(true);
    EXPECT_EQ(ReadBytes(path), "[info] first\n[warning] second\n[info] third\n");
    Log::Info("fourth");
    world.Quit();
  }
  EXPECT_TRUE(ReadBytes(path).ends_with("[info] fourth\n"));
}

TEST_F(LogToFile, AFileThatCannotBeOpenedIsSaidOnce) {
  Log::Capture capture;
  const std::string missing = dir / "missing/fiveseals.log";
  EXPECT_FALSE(Log::SetFile(missing));
  Log::Info("still logged");
  // ElementsAre demands exactly these two lines, so a second complaint on the later Info call
  // would fail here.
  EXPECT_THAT(capture.lines(),
              testing::ElementsAre(
                  testing::Field(&Log::Line::text,
                                 "the log file \"" + missing +
                                     "\" cannot be opened (No such file or directory); lines go to the terminal only"),
                  testing::Field(&Log::Line::text, "still logged")));
}

TEST(Analytics, NoticesAreBufferedAndAFileThatCannotBeOpenedIsSaidOnce) {
  TempFolder dir;
  // Clears the static path on every way out of the test. Declared after dir, it is destroyed
  // before it.
  struct Restore {
    ~Restore() { OVManager::analyticsFile.clear(); }
  } restore;
  World world;
  OVManager* ov = world.CreateObject("OVManager")->AddComponent<OVManager>();
  Log::Capture log;

  OVManager::analyticsFile = dir / "missing/analytics.jsonl";
  for (int i = 0; i < 50; ++i) ov->CustomEvent(1, i);
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
  EXPECT_TRUE(log.Contains("[OVAnalytics] cannot write to the analytics file \"" + OVManager::analyticsFile +
                           "\" (No such file or directory); notices of this run are only logged"));

  // A new path gets a fresh try after the failed one, and the warning count below stays at 1.
  OVManager::analyticsFile = dir / "analytics.jsonl";
  ov->CustomEvent(11, 1);
  ov->GameStarted(3);
  EXPECT_EQ(ReadBytes(OVManager::analyticsFile), "");
  world.SetApplicationPaused(true);
  const std::string text = ReadBytes(OVManager::analyticsFile);
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
  EXPECT_TRUE(text.starts_with("{\"event\":\"custom_event_11\""));
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 1);
}

}  // namespace
}  // namespace fs
