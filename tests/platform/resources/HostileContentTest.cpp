// Hostile content: names the file system refuses, folders that cannot be read, links out of the
// content folder and templates that multiply are missing or refused resources, never a crash.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/storage/TempFolder.h"
#include "support/FixtureTypes.h"

namespace fs {
namespace {

namespace sfs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// Builds content folders on disk that a file system or a template author can make awkward, then
// checks that the store answers with a null result and a message while the remaining content still
// loads. The tests write their files into a temporary folder, open a ResourceStore on it and read
// the outcome from return values, the captured log and the list of skipped paths. This minimal
// template serves wherever only the presence of a loadable file matters.
const char* kTemplate = R"({"template": {"name": "Thing"}})";

struct HostileContent : ::testing::Test {
  TempFolder content;
  World world;
  void Write(const std::string& file, const std::string& text) {
    sfs::path p = sfs::path(content.path()) / file;
    sfs::create_directories(p.parent_path());
    WriteBytes(p.string(), text);
  }
};

TEST_F(HostileContent, NamesTheFileSystemRefusesAreMissingResources) {
  Write("Zone/Map0.json", kTemplate);
  ResourceStore store{content.path()};
  // Common file systems allow 255 bytes in one name. The first length fits by itself but not with
  // .json added (260), the second is over by one, and 4096 reaches the usual Linux limit for a
  // whole path.
  for (size_t length : {size_t(255), size_t(256), size_t(4096)}) {
    const std::string name(length, 'z');
    SCOPED_TRACE(length);
    Log::Capture log;
    EXPECT_EQ(store.Load<GameObject>(name), nullptr);
    EXPECT_EQ(store.LoadAsset(name), nullptr);
    EXPECT_EQ(store.LoadText(name), std::nullopt);
    // Here the long name is a folder in the middle of the path, so the lookup fails before the
    // file name is reached.
    EXPECT_EQ(store.Load<GameObject>("Zone/" + name + "/Map0"), nullptr);
    // Logged cut to a readable length, with the real one.
    const std::string shown = name.substr(0, 120) + "... (" + std::to_string(length) + " bytes)";
    EXPECT_EQ(log.Count(Log::Level::Warning, "no template at '" + shown + "'"), 1);
    for (const Log::Line& l : log.lines()) EXPECT_LT(l.text.size(), 300u);
    // A template that instances such a name reports it and loads the rest.
    GameObject* g = store.ParseTemplate(R"({"template": {"name": "Root", "children": [{"instance": ")" + name +
                                        R"("}, {"instance": "Zone/Map0"}]}})");
    ASSERT_NE(g, nullptr);
    // Of the two instances only Zone/Map0 becomes a child; the unusable one is dropped without
    // failing its parent.
    EXPECT_EQ(g->transform().childCount(), 1);
  }
  EXPECT_NE(store.Load<GameObject>("Zone/Map0"), nullptr);
}

TEST_F(HostileContent, AFolderThatCannotBeReadIsReportedAndTheRestIsListed) {
  Write("Good/A.json", kTemplate);
  Write("Locked/B.json", kTemplate);
  Write("Looped/C.json", kTemplate);
  // A link to itself cannot be followed by anyone, root included.
  sfs::create_directory_symlink("Loop", sfs::path(content.path()) / "Looped" / "Loop");
  {
    // This store lists the folder while Locked is still readable, so B appears here and is gone
    // from the second listing below.
    ResourceStore store{content.path()};
    std::vector<std::string> skipped;
    EXPECT_THAT(store.ListPaths("", &skipped), testing::ElementsAre("Good/A", "Locked/B", "Looped/C"));
    EXPECT_THAT(skipped, testing::ElementsAre("'Looped/Loop' is a link that leads nowhere"));
    Log::Capture log;
    EXPECT_EQ(store.Load<GameObject>("Looped/Loop/C"), nullptr);
  }
  sfs::permissions(sfs::path(content.path()) / "Locked", sfs::perms::none);
  // The destructor gives the permissions back on every way out, including the early return of the
  // skip below. It passes an error code because an exception thrown from a destructor would end
  // the program.
  struct Restore {
    std::string folder;
    ~Restore() {
      std::error_code ec;
      sfs::permissions(folder, sfs::perms::owner_all, ec);  // so the folder can be removed
    }
  } restore{content / "Locked"};
  // Root bypasses permission bits, so the checks below would find the folder readable.
  if (geteuid() == 0) GTEST_SKIP() << "running as root: every folder can be read; the link case above still ran";
  ResourceStore store{content.path()};
  std::vector<std::string> skipped;
  EXPECT_THAT(store.ListPaths("", &skipped), testing::ElementsAre("Good/A", "Looped/C"));
  // Contains is used because the looping link is still there and is skipped too.
  EXPECT_THAT(skipped, testing::Contains("'Locked' cannot be read (Permission denied)"));
  Log::Capture log;
  EXPECT_EQ(store.Load<GameObject>("Locked/B"), nullptr);
  EXPECT_FALSE(store.CheckAll().empty());
}

TEST_F(HostileContent, LinksThatLeadOutOfTheContentFolderAreRefused) {
  TempFolder outside;
  // The files outside exist and are well formed, so a refusal can only come from where the links
  // lead.
  WriteBytes(outside / "Secret.json", kTemplate);
  WriteBytes(outside / "Note.txt", "secret");
  Write("Inside/Real.json", kTemplate);
  const sfs::path root = content.path();
  sfs::create_directories(root / "Links");
  sfs::create_symlink(outside / "Secret.json", root / "Links" / "Secret.json");
  sfs::create_symlink(outside / "Note.txt", root / "Links" / "Note.txt");
  sfs::create_directory_symlink(outside.path(), root / "Links" / "Elsewhere");
  // A relative target is resolved from the link's own folder, so this leads from Links to
  // Inside/Real.json.
  sfs::create_symlink("../Inside/Real.json", root / "Links" / "Near.json");  // stays inside: fine

  ResourceStore store{content.path()};
  struct Case {
    const char* path;
    const char* warning;
  };
  const Case cases[] = {
      {"Links/Secret", "resource file 'Links/Secret.json' refused: it leads outside the content folder"},
      {"Links/Elsewhere/Secret",
       "resource file 'Links/Elsewhere/Secret.json' refused: it leads outside the content folder"},
  };
  for (const Case& c : cases) {
    Log::Capture log;
    EXPECT_EQ(store.Load<GameObject>(c.path), nullptr) << c.path;
    EXPECT_EQ(log.Count(Log::Level::Warning, c.warning), 1) << c.path;
  }
  {
    Log::Capture log;
    EXPECT_EQ(store.LoadText("Links/Note"), std::nullopt);
  }
  EXPECT_NE(store.Load<GameObject>("Links/Near"), nullptr);
  std::vector<std::string> skipped;
  // The linked file is listed under both of its paths, since a link that stays inside counts as a
  // resource of its own.
  EXPECT_THAT(store.ListPaths("", &skipped), testing::ElementsAre("Inside/Real", "Links/Near"));
  EXPECT_THAT(skipped, testing::UnorderedElementsAre("'Links/Elsewhere' leads outside the content folder",
                                                     "'Links/Note.txt' leads outside the content folder",
                                                     "'Links/Secret.json' leads outside the content folder"));
}

TEST_F(HostileContent, TemplatesThatMultiplyStopAtTheObjectLimit) {
  // Each level instances the one below twice: level 20 would make two million objects.
  Write("Bomb/T0.json", kTemplate);
  // Level n holds one object plus two copies of level n-1: 1, 3, 7 and so on, or 2^(n+1)-1, which
  // is 2097151 at level 20.
  for (int i = 1; i <= 20; ++i)
    Write("Bomb/T" + std::to_string(i) + ".json", R"({"template": {"name": "L", "children": [{"instance": "Bomb/T)" +
                                                      std::to_string(i - 1) + R"("}, {"instance": "Bomb/T)" +
                                                      std::to_string(i - 1) + R"("}]}})");
  ResourceStore store{content.path()};
  Log::Capture log;
  GameObject* top = store.Load<GameObject>("Bomb/T20");
  ASSERT_NE(top, nullptr);  // what fits is loaded
  // The margin of 64 checks that loading stops close to the limit, not at an exact count.
  EXPECT_LE(store.library().objectCount(), ResourceStore::kMaxObjectsPerLoad + 64);
  // The message gives the chain of instances from the requested template down to the one left out,
  // and its file is the template that contains that instance.
  EXPECT_TRUE(
      log.Contains("Bomb/T16.json:1: L: the load of 'Bomb/T20' > 'Bomb/T19' > 'Bomb/T18' > 'Bomb/T17' > "
                   "'Bomb/T16' > 'Bomb/T15' would make more than 200000 objects; this instance is left out"));
  EXPECT_FALSE(store.problems().empty());
  // A later load counts on its own.
  Write("Small.json", R"({"template": {"name": "S", "children": [{"instance": "Bomb/T3"}]}})");
  // The errors of the first load must be cleared, or the count below would include them. Level 3
  // adds just 15 objects, so an error here would mean that the earlier total was carried over.
  log.Clear();
  EXPECT_NE(store.Load<GameObject>("Small"), nullptr);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 0);
}

}  // namespace
}  // namespace fs
