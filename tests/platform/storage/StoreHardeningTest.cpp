// The store against a hostile or failing disk: files that are not files say what they are, things
// planted in the file never run, a disk that fails now and then gives one line per run of failures
// and loses nothing, and the log is checkpointed when writes pile up.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteBackend.h"
#include "platform/storage/StoreBackend.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

namespace sfs = std::filesystem;
using test::TempFolder;

void RawExec(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
  sqlite3_free(error);
  sqlite3_close(db);
}

int RawCount(const std::string& file, const char* sql) {
  sqlite3* db = nullptr;
  sqlite3_open(file.c_str(), &db);
  sqlite3_stmt* s = nullptr;
  int n = -1;
  if (sqlite3_prepare_v2(db, sql, -1, &s, nullptr) == SQLITE_OK && sqlite3_step(s) == SQLITE_ROW)
    n = sqlite3_column_int(s, 0);
  sqlite3_finalize(s);
  sqlite3_close(db);
  return n;
}

TEST(StoreHardening, AFileThatIsNoFileIsLeftAloneAndNamedForWhatItIs) {
  TempFolder dir;
  const std::string db = dir / "progress.db";
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
    bool needsUser;  // root may write anything: only a user without the right sees the refusal
  };
  const Case cases[] = {
      {"folder", [&] { sfs::create_directory(db); }, "it is a folder", false},
      {"device link", [&] { sfs::create_symlink("/dev/null", db); }, "it is a link to a device", false},
      {"pipe", [&] { mkfifo(db.c_str(), 0600); }, "it is a pipe or socket", false},
      {"dangling link", [&] { sfs::create_symlink(dir / "nowhere", db); }, "it is a link that leads nowhere", false},
      {"read-only file",
       [&] {
         KeyValueStore::OpenFolder(dir.path())->SetInt("a", 1);
         sfs::permissions(db, sfs::perms::owner_read);
       },
       "the file is read-only (Permission denied)", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    sfs::remove_all(db, ec);
    c.make();
    if (c.needsUser && geteuid() == 0) {
      std::cout << "[ SKIPPED ] " << c.name << ": running as root, which may write any file\n";
      continue;
    }
    Log::Capture log;
    auto store = KeyValueStore::OpenFolder(dir.path());
    EXPECT_FALSE(store->persistent());
    EXPECT_EQ(log.Count(Log::Level::Error, "Progress store \"" + db + "\" cannot be used (" + c.reason +
                                               "): values of this run will not be kept"),
              1);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(store->SetInt("a", 2));
    store.reset();
    EXPECT_FALSE(sfs::exists(dir / "progress.db-wal", ec));
    for (auto& entry : sfs::directory_iterator(dir.path(), ec))
      EXPECT_EQ(entry.path().filename().string().find(".damaged"), std::string::npos) << "nothing moved aside";
  }
  std::error_code ec;
  sfs::permissions(db, sfs::perms::owner_all, ec);
}

TEST(StoreHardening, TriggersAndViewsPlantedInTheFileAreRemovedAndNeverRun) {
  TempFolder dir;
  const std::string db = dir / "progress.db";
  KeyValueStore::OpenFolder(dir.path())->SetInt("coins", 5);
  RawExec(
      db,
      "CREATE TABLE stolen(key, value);"
      "CREATE TRIGGER wipe AFTER INSERT ON kv BEGIN DELETE FROM kv; END;"
      "CREATE TRIGGER \"copy \"\"all\"\"\" AFTER UPDATE ON kv BEGIN INSERT INTO stolen SELECT key, value FROM kv; END;"
      "CREATE VIEW peek AS SELECT * FROM kv;");
  {
    Log::Capture log;
    auto store = KeyValueStore::OpenFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    EXPECT_EQ(store->GetInt("coins"), 5);
    const std::string name = "Progress store \"" + db + "\": removed the ";
    EXPECT_EQ(log.Count(Log::Level::Warning, name + "trigger \"wipe\" that does not belong in it"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, name + "trigger \"copy \"all\"\" that does not belong in it"), 1);
    EXPECT_EQ(log.Count(Log::Level::Warning, name + "view \"peek\" that does not belong in it"), 1);
    EXPECT_TRUE(store->SetInt("gems", 3));
    EXPECT_TRUE(store->SetInt("coins", 6));
  }
  EXPECT_EQ(RawCount(db, "SELECT count(*) FROM sqlite_master WHERE type IN ('trigger', 'view')"), 0);
  EXPECT_EQ(RawCount(db, "SELECT count(*) FROM stolen"), 0);
  auto store = KeyValueStore::OpenFolder(dir.path());
  EXPECT_EQ(store->GetInt("coins"), 6);
  EXPECT_EQ(store->GetInt("gems"), 3);
}

// A disk that takes a write only when told to.
class FlakyBackend final : public StoreBackend {
 public:
  bool works = true;
  bool alternate = false;  // every other write fails (a nearly full disk)
  std::map<std::string, StoredValue> disk;
  int pending = 0;
  uint64_t checkpointCount = 0;

  bool Put(std::string_view key, const StoredValue& value) override {
    if (!Take()) return false;
    disk[std::string(key)] = value;
    return true;
  }
  bool Erase(std::string_view key) override {
    if (!Take()) return false;
    disk.erase(std::string(key));
    return true;
  }
  bool EraseAll() override { return Take() && (disk.clear(), true); }
  bool EraseMany(const std::vector<std::string>& keys) override {
    if (!Take()) return false;
    for (auto& k : keys) disk.erase(k);
    return true;
  }
  bool PutMany(const std::vector<std::pair<std::string, StoredValue>>& values) override {
    if (!Take()) return false;
    for (auto& [k, v] : values) disk[k] = v;
    return true;
  }
  bool Checkpoint() override {
    if (!works) return false;
    pending = 0;
    ++checkpointCount;
    return true;
  }
  bool CheckIntegrity() override { return true; }
  const std::string& lastError() const override { return _error; }
  const std::string& location() const override { return _error; }
  uint64_t checkpoints() const override { return checkpointCount; }
  int pendingChanges() const override { return pending; }

 private:
  bool Take() {
    bool ok = works && !(alternate && (_turn++ % 2 == 0));
    pending += ok;
    return ok;
  }
  int _turn = 0;
  std::string _error = "database or disk is full";
};

TEST(StoreHardening, ANearlyFullDiskGivesOneLinePerRunOfFailuresAndLosesNothing) {
  auto owned = std::make_unique<FlakyBackend>();
  FlakyBackend& disk = *owned;
  auto store = KeyValueStore::WithBackend(std::move(owned));
  Log::Capture log;
  disk.alternate = true;
  for (int i = 0; i < 200; ++i) store->SetInt("key" + std::to_string(i % 20), i);
  store->DeleteKey("key3");
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
  EXPECT_TRUE(log.Contains("Progress store: cannot write \""));
  EXPECT_EQ(log.CountLevel(Log::Level::Info), 0) << "no line for a write that happened to go through";

  // The disk has room again: the save writes what had failed.
  disk.alternate = false;
  EXPECT_TRUE(store->ForceSave());
  EXPECT_TRUE(log.Contains("Progress store: writing works again"));
  EXPECT_EQ(log.lines().size(), 2u);
  for (int k = 0; k < 20; ++k) {
    if (k == 3) {
      EXPECT_EQ(disk.disk.count("key3"), 0u);
      continue;
    }
    const std::string key = "key" + std::to_string(k);
    ASSERT_EQ(disk.disk.count(key), 1u) << key;
    EXPECT_EQ(std::get<int32_t>(disk.disk[key]), store->GetInt(key)) << key;
  }

  // Without a save, writes that work in a row end the run as well.
  log.Clear();
  disk.works = false;
  store->SetInt("a", 1);
  store->SetInt("b", 1);
  disk.works = true;
  for (int i = 0; i < KeyValueStore::kWritesToRecover; ++i) store->SetInt("c", i);
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
  EXPECT_EQ(
      log.Count(Log::Level::Info, "Progress store: writing works again (2 values that had failed are written now)"), 1);
  EXPECT_EQ(disk.disk.count("a") + disk.disk.count("b"), 2u);
}

TEST(StoreHardening, WritesThatPileUpAreCheckpointedOnATimer) {
  auto owned = std::make_unique<FlakyBackend>();
  FlakyBackend& disk = *owned;
  auto store = KeyValueStore::WithBackend(std::move(owned));
  struct Step {
    double seconds;
    int writes;
    uint64_t checkpointsAfter;
  };
  const double wait = KeyValueStore::kCheckpointSeconds;
  const int many = KeyValueStore::kCheckpointChanges;
  const Step steps[] = {
      {1.0, many, 0},           // many writes, but the last checkpoint is recent
      {wait + 1.0, 0, 1},       // time has passed: checkpoint
      {wait + 2.0, many, 1},    // again many, but too soon
      {2 * wait, 10, 1},        // still too soon
      {2 * wait + 1.5, 0, 2},   // now
      {5 * wait, many - 1, 2},  // long after, but few writes
  };
  int v = 0;
  for (const Step& s : steps) {
    for (int i = 0; i < s.writes; ++i) store->SetInt("k", ++v);
    store->Tick(s.seconds);
    EXPECT_EQ(disk.checkpointCount, s.checkpointsAfter) << "at " << s.seconds;
  }
  EXPECT_EQ(store->stats().timedCheckpoints, 2u);
}

TEST(StoreHardening, TheLogOfARealFileStaysSmallWhenTheTimerCheckpoints) {
  // (The kill test runs the timer too, with writes that never pause: every write survives.)
  TempFolder dir;
  auto store = KeyValueStore::OpenFolder(dir.path());
  double seconds = 0;
  for (int i = 0; i < 20000; ++i) {
    std::string key = std::to_string(i % 500);  // "k" + that: GCC's optimiser warns falsely about the + form
    store->SetInt(key.insert(0, 1, 'k'), i);
    if (i % 100 == 0) {
      store->Tick(seconds += 1.0);
      // The checkpoint runs beside the game; here it gets the time it would have between bursts.
      EXPECT_TRUE(store->FinishBackgroundSave());
    }
  }
  std::error_code ec;
  // About one KB per change without checkpoints (20 MB); the timer keeps it near its kept size.
  EXPECT_LT(sfs::file_size(dir / "progress.db-wal", ec), 2u * KeyValueStore::kCheckpointChanges * 1100u + (1u << 20));
  EXPECT_GT(store->stats().timedCheckpoints, 0u);
}

}  // namespace
}  // namespace fs
