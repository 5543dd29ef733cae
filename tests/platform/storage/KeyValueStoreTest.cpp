// The device store: typed values that come back bit for bit (also after reopening the file), keys
// and values that look like SQL, wrong-type reads, deletion, the file format and exclusive use.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/runtime/CharConv.h"
#include "platform/runtime/Log.h"
#include "platform/storage/KeyValueStore.h"
#include "platform/storage/SqliteBackend.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

using test::TempFolder;
using namespace std::string_literals;

// Values go in through the setters of a KeyValueStore and are read back through its getters,
// through a second store on the same folder, or through plain SQLite where the file layout itself
// matters. Samples is the shared list that WriteAll stores and ExpectAll checks, so memory and
// file face the same cases. Floats are compared by their bits, because == takes -0 for 0 and finds
// a NaN different from itself. Tests that reopen a file close the first store beforehand, since a
// second opener of a file in use gets a memory store.
float Bits(uint32_t b) { return std::bit_cast<float>(b); }
// Also gives the number a float has in the file: -1.5f is 0xBFC00000, stored as 3217031168.
uint32_t BitsOf(float f) { return std::bit_cast<uint32_t>(f); }

// Both parts own their bytes and carry a length, so a NUL inside a key or a string survives.
struct Sample {
  std::string key;
  StoredValue value;
};

// Every case a float, an int or a string may break on, under keys that would break a hand-built query.
std::vector<Sample> Samples() {
  // Keys must stay distinct, because ExpectAll compares the store's size with the length of this
  // list. The s suffix keeps the bytes after a NUL, which a plain literal would lose. The NaN
  // patterns catch a detour through double, which usually sets the quiet bit and would turn
  // 0x7f800001 into 0x7fc00001.
  return {
      {"int.zero", int32_t{0}},
      {"int.min", std::numeric_limits<int32_t>::min()},
      {"int.max", std::numeric_limits<int32_t>::max()},
      {"int.minus-one", int32_t{-1}},
      {"float.negative-zero", Bits(0x80000000u)},
      {"float.smallest-denormal", Bits(0x00000001u)},
      {"float.largest-denormal", Bits(0x007fffffu)},
      {"float.negative-denormal", Bits(0x80000003u)},
      {"float.quiet-nan-payload", Bits(0x7fc12345u)},
      {"float.signalling-nan", Bits(0x7f800001u)},
      {"float.negative-nan", Bits(0xffc00001u)},
      {"float.infinity", Bits(0x7f800000u)},
      {"float.minus-infinity", Bits(0xff800000u)},
      {"float.max", std::numeric_limits<float>::max()},
      {"float.tenth", 0.1f},
      {"string.empty", ""s},
      {"string.unicode", "Forêt 森 \xF0\x9F\x94\xA5"s},
      {"string.nul", "a\0b\0"s},
      {"string.long", std::string(20000, 'x')},
      {"string.sql", "'); DROP TABLE kv; --"s},
      {"", int32_t{42}},                              // empty key
      {"Robert'); DROP TABLE kv;--", "still here"s},  // key that is SQL
      {"key\0with nul"s, 7.f},
      {"key\0with nul2"s, int32_t{8}},  // differs from the one above after the NUL only
      {"\xFF\xFE not utf-8", "\xC3"s},  // invalid UTF-8 in key and value
  };
}

void WriteAll(KeyValueStore& store) {
  for (const Sample& s : Samples()) {
    bool ok = std::visit(
        [&](const auto& v) {
          using V = std::decay_t<decltype(v)>;
          // The choice is made at compile time because the lambda is compiled once for each type,
          // and a string would not compile as an argument of SetInt.
          if constexpr (std::is_same_v<V, int32_t>)
            return store.SetInt(s.key, v);
          else if constexpr (std::is_same_v<V, float>)
            return store.SetFloat(s.key, v);
          else
            return store.SetString(s.key, v);
        },
        s.value);
    EXPECT_TRUE(ok) << s.key;
  }
}

void ExpectAll(const KeyValueStore& store) {
  // Catches keys that fell together: cut at the NUL, "key\0with nul" and "key\0with nul2" would
  // both become "key" and the count would be one short.
  EXPECT_EQ(store.size(), Samples().size());
  for (const Sample& s : Samples()) {
    // The type is checked first, since a read with the wrong type would only give the default. A
    // missing key has no type and fails here as well.
    ASSERT_EQ(store.TypeOf(s.key), TypeOfValue(s.value)) << s.key;
    if (const int32_t* i = std::get_if<int32_t>(&s.value)) {
      // The defaults passed here and below (-5, 3.f and "default") are not among the samples, so a
      // getter that falls back to one cannot pass.
      EXPECT_EQ(store.GetInt(s.key, -5), *i) << s.key;
    } else if (const float* f = std::get_if<float>(&s.value)) {
      EXPECT_EQ(BitsOf(store.GetFloat(s.key, 3.f)), BitsOf(*f)) << s.key;
    } else {
      EXPECT_EQ(store.GetString(s.key, "default"), std::get<std::string>(s.value)) << s.key;
    }
  }
}

TEST(KeyValueStore, EveryValueComesBackExactlyInMemory) {
  auto store = KeyValueStore::InMemory();
  WriteAll(*store);
  ExpectAll(*store);
  EXPECT_FALSE(store->persistent());
}

TEST(KeyValueStore, EveryValueComesBackExactlyAfterReopeningTheFile) {
  TempFolder dir;
  {
    auto store = KeyValueStore::OpenFolder(dir.path());
    ASSERT_TRUE(store->persistent());
    WriteAll(*store);
    ExpectAll(*store);  // the cache
  }
  auto store = KeyValueStore::OpenFolder(dir.path());
  ExpectAll(*store);  // the file
  EXPECT_TRUE(store->CheckIntegrity());
}

TEST(KeyValueStore, MissingKeysGiveTheDefaults) {
  auto store = KeyValueStore::InMemory();
  EXPECT_EQ(store->GetInt("none"), 0);
  EXPECT_EQ(store->GetInt("none", -1), -1);
  // Zero bits mean +0; a plain comparison would let -0 through.
  EXPECT_EQ(BitsOf(store->GetFloat("none")), 0u);
  EXPECT_EQ(store->GetString("none"), "");
  EXPECT_EQ(store->GetString("none", "Fist"), "Fist");
  EXPECT_FALSE(store->HasKey("none"));
  EXPECT_FALSE(store->TypeOf("none"));
}

TEST(KeyValueStore, WrongTypeReadsGiveTheDefaultWithOneWarningPerKey) {
  auto store = KeyValueStore::InMemory();
  store->SetFloat("ShadeXP1", 12.5f);
  store->SetString("ZONE1", "Forest");
  // Starts after the sets, so only lines caused by the reads are counted.
  Log::Capture log;
  EXPECT_EQ(store->GetInt("ShadeXP1", 3), 3);
  EXPECT_EQ(store->GetInt("ShadeXP1", 3), 3);
  // The third wrong read of this key, now as a string, adds no line either: the warning is given
  // once per key, not once per requested type, and names the type asked for first.
  EXPECT_EQ(store->GetString("ShadeXP1", "x"), "x");
  EXPECT_EQ(BitsOf(store->GetFloat("ZONE1", -1.f)), BitsOf(-1.f));
  EXPECT_EQ(
      log.Count(Log::Level::Warning, "Progress store: \"ShadeXP1\" holds a float, read as an int; using the default"),
      1);
  EXPECT_EQ(
      log.Count(Log::Level::Warning, "Progress store: \"ZONE1\" holds a string, read as a float; using the default"),
      1);
  EXPECT_EQ(log.lines().size(), 2u);
  // The value is untouched and still reads with its own type.
  EXPECT_EQ(store->GetFloat("ShadeXP1"), 12.5f);
}

TEST(KeyValueStore, ASetReplacesValueAndTypeAlsoOnDisk) {
  TempFolder dir;
  {
    auto store = KeyValueStore::OpenFolder(dir.path());
    store->SetInt("k", 1);
    // The second set changes the type as well as the value, so the row must get both; a string
    // under the old int type would be skipped as a bad row on loading.
    store->SetString("k", "one");
    store->SetFloat("z", 0.f);
    store->SetFloat("z", Bits(0x80000000u));  // -0 is another value than 0: it must be written
  }
  auto store = KeyValueStore::OpenFolder(dir.path());
  EXPECT_EQ(store->TypeOf("k"), ValueType::String);
  EXPECT_EQ(store->GetString("k"), "one");
  EXPECT_EQ(BitsOf(store->GetFloat("z")), 0x80000000u);
}

TEST(KeyValueStore, DeletionsReachTheFile) {
  TempFolder dir;
  {
    auto store = KeyValueStore::OpenFolder(dir.path());
    for (const char* k : {"a", "b", "c", "keep1", "keep2"}) store->SetInt(k, 1);
    EXPECT_TRUE(store->DeleteKey("a"));
    // Deleting a key that does not exist counts as success.
    EXPECT_TRUE(store->DeleteKey("never there"));
    // The function names the keys to keep. "a" is already gone, so just "b" and "c" are removed
    // and the result is 2.
    EXPECT_EQ(store->DeleteAllExcept([](std::string_view k) { return k.starts_with("keep"); }), 2);
  }
  {
    auto store = KeyValueStore::OpenFolder(dir.path());
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"keep1", "keep2"}));
    // Clearing is tested in a new store, on rows that were loaded from the file, and the last
    // opening shows that the file is empty too.
    EXPECT_TRUE(store->DeleteAll());
    EXPECT_EQ(store->size(), 0u);
  }
  EXPECT_EQ(KeyValueStore::OpenFolder(dir.path())->size(), 0u);
}

TEST(KeyValueStore, ForceSaveFoldsEveryValueIntoTheDatabaseFile) {
  test::TempFolder dir, copy;
  auto store = KeyValueStore::OpenFolder(dir.path());
  // The 3000 sets go round 100 keys, and each one changes the value, so none is dropped as
  // unchanged. The last has i = 2999, and 2999 % 100 = 99 makes its key "Item_991".
  for (int i = 0; i < 3000; ++i) store->SetInt("Item_" + std::to_string(i % 100) + "1", i);
  store->SetFloat("ShadeXP1", 2.5f);
  // Must be measured while the store is open and before the save, as SQLite normally folds the log
  // in and deletes it when the last connection closes.
  const uint64_t wal = std::filesystem::file_size(dir / "progress.db-wal");
  EXPECT_GT(wal, 3000u * 1024u);  // one page per set went to the log
  EXPECT_TRUE(store->ForceSave());
  EXPECT_EQ(store->stats().saves, 1u);
  // The database file alone, without its log, now holds everything.
  std::filesystem::copy_file(dir / "progress.db", copy / "progress.db");
  // Opening the copy does not disturb the first store, which still holds its own file. It must
  // find 100 items and the float, 101 keys.
  auto saved = KeyValueStore::OpenFolder(copy.path());
  EXPECT_EQ(saved->size(), 101u);
  EXPECT_EQ(saved->GetInt("Item_991"), 2999);
  EXPECT_EQ(saved->GetFloat("ShadeXP1"), 2.5f);
  // The log starts over and is kept small.
  store->SetInt("LEVEL1", 2);
  // SQLite goes back to the start of its log with the first write after a complete checkpoint,
  // which is why a set comes before this measurement. The limit is 1048576 bytes, against more
  // than 3072000 before the save.
  EXPECT_LE(std::filesystem::file_size(dir / "progress.db-wal"), 1u << 20);
}

TEST(KeyValueStore, SettingTheValueAKeyHoldsWritesNothing) {
  auto store = KeyValueStore::InMemory();
  store->SetInt("LEVEL1", 2);
  store->SetInt("LEVEL1", 2);
  store->SetFloat("z", 0.f);
  store->SetFloat("z", Bits(0x80000000u));  // -0 is not 0
  // Of the four sets, the second LEVEL1 repeats the value held and counts as unchanged. The other
  // three are writes, -0 over 0 among them, because values are compared by their bits.
  EXPECT_EQ(store->stats().writes, 3u);
  EXPECT_EQ(store->stats().unchangedSets, 1u);
}

// The stored layout is a file format: these rows are what older and newer builds read.
TEST(KeyValueStore, FileFormatIsTheDocumentedOne) {
  TempFolder dir;
  {
    auto store = KeyValueStore::OpenFolder(dir.path());
    store->SetInt("LEVEL1", 7);
    store->SetFloat("ShadeXP1", -1.5f);
    store->SetString("ZONE1", "Forest");
  }
  sqlite3* db = nullptr;
  // Read-only, so that looking at the file cannot alter it.
  ASSERT_EQ(sqlite3_open_v2((dir / "progress.db").c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  // Returns the whole result as text, with columns parted by "|" and each row ended by a newline.
  // When a statement cannot be prepared, s stays null, the step yields no row and the empty result
  // fails the comparison.
  auto one = [&](const char* sql) {
    sqlite3_stmt* s = nullptr;
    sqlite3_prepare_v2(db, sql, -1, &s, nullptr);
    std::string out;
    while (sqlite3_step(s) == SQLITE_ROW) {
      for (int c = 0; c < sqlite3_column_count(s); ++c) {
        const unsigned char* t = sqlite3_column_text(s, c);
        out.append(c ? "|" : "").append(t ? reinterpret_cast<const char*>(t) : "NULL");
      }
      out += "\n";
    }
    sqlite3_finalize(s);
    return out;
  };
  EXPECT_EQ(one("PRAGMA application_id"), std::to_string(0x46534B56) + "\n");
  EXPECT_EQ(one("PRAGMA user_version"), "1\n");
  EXPECT_EQ(one("PRAGMA journal_mode"), "wal\n");
  EXPECT_EQ(one("PRAGMA page_size"), "1024\n");
  // The typeof column is needed because SQLite hands out every value as text here, so 7 stored as
  // text would look the same as the integer 7. The float's row holds its bits as an unsigned
  // number, which may be larger than an int32_t can hold.
  EXPECT_EQ(one("SELECT key, type, typeof(value), value FROM kv ORDER BY key"),
            "LEVEL1|1|integer|7\n"
            "ShadeXP1|2|integer|" +
                std::to_string(BitsOf(-1.5f)) +
                "\n"
                "ZONE1|3|text|Forest\n");
  sqlite3_close(db);
}

TEST(KeyValueStore, ASecondOpenerOfTheSameFileRunsInMemoryAndTheFirstKeepsItsFile) {
  TempFolder dir;
  auto first = KeyValueStore::OpenFolder(dir.path());
  first->SetInt("coins", 5);
  Log::Capture log;
  // Even within one process the second opener is refused, since the lock belongs to the connection
  // of the first store.
  auto second = KeyValueStore::OpenFolder(dir.path());
  EXPECT_FALSE(second->persistent());
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
  EXPECT_TRUE(log.Contains("cannot be used (database is locked): values of this run will not be kept"));
  // Goes to memory alone; if it reached the file, the last reading would find 99 instead of 6.
  second->SetInt("coins", 99);
  EXPECT_TRUE(first->SetInt("coins", 6));
  first.reset();
  // The second store closes last, so anything it wrote on closing would overwrite the 6 and be
  // noticed.
  second.reset();
  EXPECT_EQ(KeyValueStore::OpenFolder(dir.path())->GetInt("coins"), 6);
  EXPECT_FALSE(std::filesystem::exists(dir / "progress.db.damaged"));
}

TEST(KeyValueStore, AFolderThatCannotBeMadeGivesAMemoryStore) {
  TempFolder dir;
  test::WriteBytes(dir / "file", "x");
  Log::Capture log;
  auto store = KeyValueStore::OpenFolder(dir / "file");  // a file where the folder should be
  EXPECT_FALSE(store->persistent());
  EXPECT_EQ(log.CountLevel(Log::Level::Error), 1);
  // Without a file a set still reports success, so callers need no special case for a store that
  // lives in memory.
  EXPECT_TRUE(store->SetInt("a", 1));
  EXPECT_EQ(store->GetInt("a"), 1);
}

}  // namespace
}  // namespace fs
