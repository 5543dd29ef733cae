// A store file that is damaged is moved aside under a dated name with its old bytes, the store starts
// from defaults and says so in one error line; a file it must not touch (a newer format) is left alone.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/runtime/Application.h"
#include "platform/runtime/Log.h"
#include "platform/runtime/Random.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteBackend.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

using test::TempFolder;
namespace fsys = std::filesystem;

// Each test puts a progress.db into a temporary folder, as raw bytes, through plain SQLite or from
// a real store that is then spoiled, and opens the folder with KeyValueStore::OpenFolder. It then
// compares the log lines and the files on disk with what was there before. The wall clock is
// pinned to this moment, so the dated names can be compared as exact strings. A store holds its
// file exclusively, so each one is closed, by a block, a reset or the end of a statement, before
// anything else opens the same file.
constexpr int64_t kJan2At030405 = 1735787045;  // 2025-01-02 03:04:05 UTC

class DamagedStore : public ::testing::Test {
 public:
  void SetUp() override {
    Application::SetWallClock([] { return kJan2At030405; });
  }
  // The clock belongs to the whole process, so the pinned one must not outlive the test.
  void TearDown() override { Application::SetWallClock(nullptr); }

  std::string db() const { return dir / "progress.db"; }
  // Uses a connection of its own, which creates the file when it is missing and bypasses the
  // checks of the store. No store may be open on the file at that time.
  void Sql(const std::string& sql) {
    sqlite3* h = nullptr;
    ASSERT_EQ(sqlite3_open(db().c_str(), &h), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(h, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(h);
    sqlite3_close(h);
  }
  // A healthy store of many keys (several pages), closed cleanly.
  void MakeBigStore() {
    // The values alone take 400 * 40 = 16000 bytes, far more than one page, so cutting the file in
    // half is sure to lose stored data. The store closes on return, before the caller touches the
    // file.
    auto store = KeyValueStore::OpenFolder(dir.path());
    for (int i = 0; i < 400; ++i) store->SetString("Item_" + std::to_string(i) + "1", std::string(40, 'v'));
  }

  TempFolder dir;
};

// The function gets the fixture as an argument because the cases need its path and helpers; the
// name only labels failures.
struct Damage {
  const char* name;
  std::function<void(DamagedStore&)> make;
};

TEST_F(DamagedStore, IsMovedAsideWithItsBytesAndTheStoreStartsFromDefaults) {
  const Damage cases[] = {
      {"truncated",
       [](DamagedStore& t) {
         t.MakeBigStore();
         // The header at the start of the file survives the cut, so this damage shows only to a
         // check that looks further.
         fsys::resize_file(t.db(), fsys::file_size(t.db()) / 2);
       }},
      {"garbage",
       [](DamagedStore& t) {
         // A fixed seed gives the same garbage on every run, so a failure can be repeated.
         Random::InitState(7);
         std::string bytes(8192, '\0');
         for (char& c : bytes) c = static_cast<char>(Random::Range(0, 256));
         test::WriteBytes(t.db(), bytes);
         test::WriteBytes(t.db() + "-wal", "an old log that must leave with its database");
       }},
      {"shorter than a header", [](DamagedStore& t) { test::WriteBytes(t.db(), "SQLite format 3"); }},
      {"another program's database", [](DamagedStore& t) { t.Sql("CREATE TABLE scores(name TEXT, points INT)"); }},
      {"our header, another table",
       [](DamagedStore& t) {
         // Both header numbers are the ones a real store has, so only the columns of kv (k instead
         // of key, and no type) give this file away.
         t.Sql("PRAGMA application_id=" + std::to_string(SqliteBackend::kApplicationId) +
               "; PRAGMA user_version=1; CREATE TABLE kv(k TEXT, v)");
       }},
  };
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.name);
    // All cases share one fixture, so the folder is emptied here; otherwise the files moved aside
    // by the previous case would still hold the dated name.
    fsys::remove_all(dir.path());
    fsys::create_directories(dir.path());
    c.make(*this);
    const std::string before = test::ReadBytes(db());
    // Empty stands for "no log to check", which skips the comparison of the logs further down.
    const std::string walBefore = fsys::exists(db() + "-wal") ? test::ReadBytes(db() + "-wal") : "";
    const std::string aside = db() + ".damaged-20250102-030405";

    // Capturing starts after the damage is made, so the single line expected below can only come
    // from opening the store.
    Log::Capture log;
    {
      auto store = KeyValueStore::OpenFolder(dir.path());
      ASSERT_TRUE(store->persistent());
      EXPECT_EQ(store->size(), 0u);
      store->SetInt("LEVEL1", 3);
    }
    // This has to be an ASSERT: with no line captured, the access to the first element below would
    // be out of range.
    ASSERT_EQ(log.lines().size(), 1u);
    const Log::Line& line = log.lines()[0];
    EXPECT_EQ(line.level, Log::Level::Error);
    // Only the start and the end are compared, because the reason in the brackets differs from
    // case to case.
    EXPECT_TRUE(line.text.starts_with("Progress store \"" + db() + "\" is damaged (")) << line.text;
    EXPECT_TRUE(line.text.ends_with("): moved aside to \"" + aside + "\"; starting from defaults")) << line.text;
    // Comparing inside EXPECT_TRUE keeps a failure from printing thousands of binary bytes.
    EXPECT_TRUE(test::ReadBytes(aside) == before) << "the old bytes must be kept";
    if (!walBefore.empty()) {
      EXPECT_TRUE(test::ReadBytes(aside + "-wal") == walBefore) << "the old log must go with its file";
    }
    // The new file works and keeps what was written into it.
    auto again = KeyValueStore::OpenFolder(dir.path());
    EXPECT_EQ(again->GetInt("LEVEL1"), 3);
    EXPECT_TRUE(again->CheckIntegrity());
  }
}

TEST_F(DamagedStore, ASecondDamageInTheSameSecondGetsItsOwnName) {
  Log::Capture log;
  test::WriteBytes(db(), std::string(4096, 'x'));
  KeyValueStore::OpenFolder(dir.path());
  // Overwrites the fresh store that the first opening left here. The clock has not moved, so the
  // plain dated name is already taken and the second file gets "-2".
  test::WriteBytes(db(), std::string(4096, 'y'));
  KeyValueStore::OpenFolder(dir.path());
  EXPECT_TRUE(log.Contains("moved aside to \"" + db() + ".damaged-20250102-030405-2\""));
  EXPECT_EQ(test::ReadBytes(db() + ".damaged-20250102-030405"), std::string(4096, 'x'));
  EXPECT_EQ(test::ReadBytes(db() + ".damaged-20250102-030405-2"), std::string(4096, 'y'));
}

TEST_F(DamagedStore, AFileOfANewerFormatIsLeftAloneAndTheRunKeepsValuesInMemory) {
  {
    KeyValueStore::OpenFolder(dir.path())->SetInt("LEVEL1", 9);
  }
  // Stores are written with format 1, so 2 is the nearest newer one; the rest of the file stays
  // valid.
  Sql("PRAGMA user_version=2");
  const std::string before = test::ReadBytes(db());
  Log::Capture log;
  auto store = KeyValueStore::OpenFolder(dir.path());
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.Count(Log::Level::Error, "Progress store \"" + db() +
                                             "\" cannot be used (a newer version of the game wrote it (format 2)): "
                                             "values of this run will not be kept"),
            1);
  store->SetInt("LEVEL1", 1);
  // Closing comes before the comparison, so a write held back until the close would be noticed
  // too.
  store.reset();
  EXPECT_EQ(test::ReadBytes(db()), before);
  // Makes sure the folder is not empty, as the loop below would then pass without checking a
  // single name.
  EXPECT_EQ(fsys::directory_iterator(dir.path()) == fsys::directory_iterator(), false);
  for (auto& e : fsys::directory_iterator(dir.path()))
    EXPECT_FALSE(e.path().filename().string().find("damaged") != std::string::npos);
}

TEST_F(DamagedStore, BadRowsAreSkippedWithAWarningAndTheRestLoads) {
  {
    auto store = KeyValueStore::OpenFolder(dir.path());
    store->SetInt("good", 1);
  }
  // The columns are key, type and value, with type 1 for an int and 2 for a float kept as its
  // bits. Type 9 is neither of these nor 3, the string; 'seven' is text under an int; 4294967296
  // is 2^32, one more than 32 bits can hold.
  Sql("INSERT INTO kv VALUES('unknown type', 9, 1);"
      "INSERT INTO kv VALUES('int as text', 1, 'seven');"
      "INSERT INTO kv VALUES('int too big', 1, 4294967296);"
      "INSERT INTO kv VALUES('float bits too big', 2, 4294967296);");
  Log::Capture log;
  auto store = KeyValueStore::OpenFolder(dir.path());
  EXPECT_TRUE(store->persistent());
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"good"});
  EXPECT_EQ(log.CountLevel(Log::Level::Warning), 4);
  EXPECT_EQ(log.Count("Progress store: skipped the stored value of \"unknown type\" (bad type or value)"), 1);
  // A new value of the same key replaces the bad row.
  store->SetInt("int as text", 7);
  store.reset();
  // The reopening proves that the new value replaced the bad row in the file and not just in
  // memory.
  EXPECT_EQ(KeyValueStore::OpenFolder(dir.path())->GetInt("int as text"), 7);
}

}  // namespace
}  // namespace fs
