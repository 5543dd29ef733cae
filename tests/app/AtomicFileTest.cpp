// Report files are written whole or not at all: a failing device or a write cut short leaves the old
// file (or none) and no temporary file, and says why.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AtomicFile.h"

namespace fs {
namespace {

namespace fsys = std::filesystem;

struct ScratchFolder {
  fsys::path path;
  ScratchFolder() {
    path = fsys::temp_directory_path() / ("fiveseals-atomic-" + std::to_string(::getpid()));
    fsys::remove_all(path);
    fsys::create_directories(path);
  }
  ~ScratchFolder() {
    std::error_code ec;
    fsys::remove_all(path, ec);
  }
  std::string operator/(const char* name) const { return (path / name).string(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (auto& e : fsys::directory_iterator(path)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

void Plant(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

TEST(AtomicFile, WritesNewFilesAndReplacesOldOnesKeepingTheirPermissions) {
  ScratchFolder dir;
  std::string error;
  ASSERT_TRUE(WriteFileAtomically(dir / "new.txt", "fresh", error)) << error;
  EXPECT_EQ(Slurp(dir / "new.txt"), "fresh");

  Plant(dir / "old.txt", "a much longer old text");
  ::chmod((dir / "old.txt").c_str(), 0600);
  ASSERT_TRUE(WriteFileAtomically(dir / "old.txt", "short", error)) << error;
  EXPECT_EQ(Slurp(dir / "old.txt"), "short");
  struct stat st{};
  ASSERT_EQ(::stat((dir / "old.txt").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Through a link the linked file gets the text; the link stays a link.
  fsys::create_symlink(dir / "old.txt", dir / "link.txt");
  ASSERT_TRUE(WriteFileAtomically(dir / "link.txt", "via link", error)) << error;
  EXPECT_TRUE(fsys::is_symlink(dir / "link.txt"));
  EXPECT_EQ(Slurp(dir / "old.txt"), "via link");

  ASSERT_TRUE(WriteFileAtomically(dir / "empty.txt", "", error)) << error;
  EXPECT_TRUE(fsys::exists(dir / "empty.txt"));
  EXPECT_EQ(dir.Names(), (std::vector<std::string>{"empty.txt", "link.txt", "new.txt", "old.txt"}));
}

TEST(AtomicFile, RefusalsSayWhyAndLeaveNothingBehind) {
  ScratchFolder dir;
  fsys::create_directories(dir / "folder");
  struct Case {
    std::string path;
    const char* reason;
  } cases[] = {
      {"/dev/full", "No space left on device"},
      {dir / "missing/report.txt", "No such file or directory"},
      {dir / "folder", "it is a folder"},
      {"", "no file name"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(c.path, std::string(1 << 16, 'x'), error)) << c.path;
    EXPECT_EQ(error, c.reason) << c.path;
  }
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"folder"});
  // A device that takes the bytes is written in place, not replaced.
  std::string error;
  EXPECT_TRUE(WriteFileAtomically("/dev/null", "gone", error)) << error;
  EXPECT_TRUE(fsys::is_character_file("/dev/null"));
}

// A disk that fills up half way through (here a file size limit, which fails the write the same
// way): the old report stays whole and no cut file or temporary file is left.
TEST(AtomicFile, AWriteCutShortKeepsTheOldFile) {
  ScratchFolder dir;
  Plant(dir / "report.txt", "the old report");
  rlimit old{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &old), 0);
  auto previous = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = old;
  small.rlim_cur = 4096;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  std::string error;
  bool ok = WriteFileAtomically(dir / "report.txt", std::string(100000, 'y'), error);
  ::setrlimit(RLIMIT_FSIZE, &old);
  std::signal(SIGXFSZ, previous);
  EXPECT_FALSE(ok);
  EXPECT_EQ(error, "File too large");
  EXPECT_EQ(Slurp(dir / "report.txt"), "the old report");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"report.txt"});
}

// A file that may be written in a folder that may not (no room for a temporary file): written in
// place, as before there was a temporary file.
TEST(AtomicFile, AWritableFileInALockedFolderIsWrittenInPlace) {
  if (::geteuid() == 0) GTEST_SKIP() << "root may make files in any folder: nothing to try";
  ScratchFolder dir;
  Plant(dir / "report.txt", "old");
  ::chmod(dir.path.c_str(), 0500);
  std::string error;
  bool ok = WriteFileAtomically(dir / "report.txt", "new", error);
  ::chmod(dir.path.c_str(), 0700);
  EXPECT_TRUE(ok) << error;
  EXPECT_EQ(Slurp(dir / "report.txt"), "new");
  EXPECT_EQ(dir.Names(), std::vector<std::string>{"report.txt"});
}

}  // namespace
}  // namespace fs
