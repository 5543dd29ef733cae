// Where the progress store lives: the command-line folder, else $XDG_DATA_HOME/fiveseals (absolute
// values only), else ~/.local/share/fiveseals; the folder is made when missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/runtime/Log.h"
#include "platform/storage/DataFolder.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

TEST(DataFolder, ChoosesByTheRules) {
  struct Case {
    const char* overrideFolder;
    const char* xdg;
    const char* home;
    const char* expected;
  } cases[] = {
      {"", "/data", "/home/ann", "/data/fiveseals"},
      {"", nullptr, "/home/ann", "/home/ann/.local/share/fiveseals"},
      {"", "", "/home/ann", "/home/ann/.local/share/fiveseals"},               // set but empty: unset
      {"", "relative/data", "/home/ann", "/home/ann/.local/share/fiveseals"},  // relative: ignored
      {"", "/data/", "/home/ann", "/data/fiveseals"},
      {"saves", "/data", "/home/ann", "saves"},  // the command line wins
      {"/games/x/../saves", nullptr, nullptr, "/games/saves"},
      {"", nullptr, nullptr, ""},  // nowhere to go
  };
  for (const Case& c : cases)
    EXPECT_EQ(DataFolder::Choose(c.overrideFolder, c.xdg, c.home), c.expected)
        << "override '" << c.overrideFolder << "' xdg '" << (c.xdg ? c.xdg : "(unset)") << "'";
}

TEST(DataFolder, ResolveMakesTheFolderOrSaysWhyNot) {
  test::TempFolder dir;
  const std::string nested = dir / "a/b/fiveseals";
  EXPECT_EQ(DataFolder::Resolve(nested), nested);
  EXPECT_TRUE(std::filesystem::is_directory(nested));
  EXPECT_EQ(DataFolder::Resolve(nested), nested);  // already there

  test::WriteBytes(dir / "file", "x");
  Log::Capture log;
  EXPECT_EQ(DataFolder::Resolve(dir / "file"), "");
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
  EXPECT_TRUE(log.Contains("cannot be made"));
}

}  // namespace
}  // namespace fs
