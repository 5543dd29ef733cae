// The content check fails on every kind of content the game cannot use, and passes on good content.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "app/ContentFolder.h"
#include "platform/storage/TempFolder.h"

namespace fs {
namespace {

namespace sfs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

// The trailing slash lets a case append a fixture's path directly. FS_SOURCE_DIR is a macro the
// build must supply.
const std::string kFixtures = std::string(FS_SOURCE_DIR) + "/tests/fixtures/";

// What one check gave: its return value, where 0 means the content passed, and the whole text of
// its report.
struct Result {
  int code;
  std::string text;
};

// The report goes to a file in a temp folder of its own, apart from the folder under check, so it
// cannot be counted among the content files.
Result Check(const std::string& folder) {
  TempFolder out;
  std::FILE* f = std::fopen((out / "out.txt").c_str(), "w");
  int code = CheckContentFolder(folder, f);
  // Closing flushes the buffered text. Reading the file back before this could give a cut or empty
  // report.
  std::fclose(f);
  return {code, test::ReadBytes(out / "out.txt")};
}

// Opening a file for writing does not make its folders, so they are created first. WriteMission
// relies on a second write to the same path replacing the first.
void Write(const sfs::path& file, const std::string& text) {
  sfs::create_directories(file.parent_path());
  WriteBytes(file.string(), text);
}

// The smallest content the checker accepts: a main scene and every map the campaign travels through.
void MakeGood(const sfs::path& root) {
  Write(root / "Scenes/Main.json", R"({"scene": [{"name": "Game"}]})");
  // The maps come from the campaign's own list, so one added there is written here too. Zone Hub
  // with map 0 becomes Maps/Hub/Map0.json.
  for (const CampaignMap& m : kCampaignMaps)
    Write(root / (std::string("Maps/") + m.zone + "/Map" + std::to_string(m.map) + ".json"),
          R"({"template": {"name": "Map", "components": [{"Map": {}}]}})");
}

// A mission of `target` and, on the forest's first map, one marked object per id (and an inverted one,
// which never counts).
void WriteMission(const sfs::path& root, int target, const std::vector<int>& ids) {
  Write(root / "Missions/MissionX.json",
        R"({"MissionSO": {"missionName": "Find the herbs", "maxCompletion": )" + std::to_string(target) + "}}");
  std::string children;
  // Builds one child object. For id 4 it is named Herb4 and carries a MissionObj with _ID 4,
  // pointing at the mission by its path without the .json ending.
  auto marked = [](int id, bool inverted) {
    return R"({"name": "Herb)" + std::to_string(id) + R"(", "components": [{"MissionObj": {"scriptableMission": )" +
           R"("Missions/MissionX", "_ID": )" + std::to_string(id) + (inverted ? ", \"invertActivation\": true" : "") +
           "}}]}";
  };
  for (int id : ids) children += marked(id, false) + ", ";
  // The inverted object closes the list, so the comma after each earlier one stays valid JSON,
  // even when ids is empty.
  children += marked(9, true);
  // This replaces the plain forest map that MakeGood wrote, so MakeGood has to run first; the
  // other way round it would wipe out the marked objects.
  Write(root / "Maps/Forest/Map0.json",
        R"({"template": {"name": "Map", "components": [{"Map": {}}], "children": [)" + children + "]}}");
}

TEST(ContentCheck, FailsOnContentTheGameCannotUse) {
  struct Case {
    const char* name;
    std::function<std::string(const sfs::path& root)> make;  // returns the folder to check
    const char* expected;
  };
  const Case cases[] = {
      {"missing folder", [](const sfs::path& root) { return (root / "nowhere").string(); }, "there is no such folder"},
      {"a file",
       [](const sfs::path& root) {
         Write(root / "file", "x");
         return (root / "file").string();
       },
       "it is not a folder"},
      {"empty folder",
       [](const sfs::path& root) {
         sfs::create_directory(root / "empty");
         return (root / "empty").string();
       },
       "it is empty"},
      {"main scene missing",
       [](const sfs::path& root) {
         // One unrelated item keeps the folder from being empty, so the report gets as far as the
         // missing scene.
         Write(root / "c/Items/A.json", R"({"template": {"name": "A"}})");
         return (root / "c").string();
       },
       "Scenes/Main.json: the main scene is missing"},
      {"main scene is a folder",
       [](const sfs::path& root) {
         // The last part of the path becomes a folder too, so Main.json exists but cannot be read
         // as a file.
         sfs::create_directories(root / "c/Scenes/Main.json");
         Write(root / "c/Items/A.json", "{\"template\": {}}");
         return (root / "c").string();
       },
       "resource file 'Scenes/Main.json' refused: it is a folder"},
      {"broken sprite",
       [](const sfs::path& root) {
         MakeGood(root / "c");
         // copy_file does not create the target's folder. The expected text stops at the opening
         // bracket, which leaves the decoder's own reason free to change.
         sfs::create_directories(root / "c/Sprites");
         sfs::copy_file(kFixtures + "hostile-png/empty-idat-null-pointer.png", root / "c/Sprites/Coin.png");
         return (root / "c").string();
       },
       "Sprites/Coin.png: the image is not drawn: it does not decode ("},
      {"refused value",
       [](const sfs::path& root) {
         MakeGood(root / "c");
         // The JSON itself is well formed; only the radius is out of range.
         Write(root / "c/Props/Ball.json",
               R"({"template": {"name": "Ball", "components": [{"SphereCollider": {"radius": -1}}]}})");
         return (root / "c").string();
       },
       "content: 'Ball': sphere radius -1 refused; it must be above 0"},
      {"link out of the folder",
       [](const sfs::path& root) {
         MakeGood(root / "c");
         // The link's target is valid content lying beside the checked folder, so its place is the
         // only reason to refuse it.
         Write(root / "secret.json", R"({"template": {"name": "S"}})");
         sfs::create_directories(root / "c/Props");
         sfs::create_symlink(root / "secret.json", root / "c/Props/Secret.json");
         return (root / "c").string();
       },
       "content: 'Props/Secret.json' leads outside the content folder"},
      {"campaign map without a Map",
       [](const sfs::path& root) {
         MakeGood(root / "c");
         Write(root / "c/Maps/Hub/Map0.json", R"({"template": {"name": "Village"}})");
         return (root / "c").string();
       },
       "Maps/Hub/Map0.json: a campaign map whose root has no Map"},
      {"mission short of its target",
       [](const sfs::path& root) {
         MakeGood(root / "c");
         // Ids 0 and 1 count and the inverted 9 does not, which gives 2 against a target of 3.
         WriteMission(root / "c", 3, {0, 1});
         return (root / "c").string();
       },
       "Missions/MissionX.json: mission \"Find the herbs\" has 2 marked objects on the campaign's maps, and its "
       "target is 3"},
      {"mission with an _ID twice",
       [](const sfs::path& root) {
         MakeGood(root / "c");
         // Two objects for a target of 2: the number fits, so the repeated _ID is what has to be
         // noticed.
         WriteMission(root / "c", 2, {4, 4});
         return (root / "c").string();
       },
       "mission \"Find the herbs\": the _ID 4 is used twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder dir;
    // Each case builds in a fresh folder, so nothing is left over from the case before.
    Result r = Check(c.make(dir.path()));
    EXPECT_NE(r.code, 0);
    // The expected text is only a part of the report, so other lines may stand around it.
    EXPECT_NE(r.text.find(c.expected), std::string::npos) << r.text;
  }
}

TEST(ContentCheck, PassesOnGoodContentAndFailsWithoutACampaignMap) {
  TempFolder dir;
  MakeGood(dir.path());
  Result r = Check(dir.path());
  EXPECT_EQ(r.code, 0) << r.text;
  sfs::remove(sfs::path(dir.path()) / "Maps/Hub/Map0.json");
  Result missing = Check(dir.path());
  EXPECT_NE(missing.code, 0);
  EXPECT_NE(missing.text.find("Maps/Hub/Map0.json: the campaign needs this map, and there is none"), std::string::npos)
      << missing.text;
  // This looks at the first report, from before the map was removed. The 12 files are the main
  // scene and eleven campaign maps, so a longer or shorter campaign changes the number.
  EXPECT_NE(r.text.find("content check: 0 problems in 12 files of "), std::string::npos) << r.text;
}

TEST(ContentCheck, PassesWhenEveryMissionHasAsManyMarkedObjectsAsItsTarget) {
  TempFolder dir;
  MakeGood(dir.path());
  // The map holds three objects, but the inverted one stays out of the sum, so the two others meet
  // the target of 2.
  WriteMission(dir.path(), 2, {0, 1});
  Result r = Check(dir.path());
  EXPECT_EQ(r.code, 0) << r.text;
}

}  // namespace
}  // namespace fs
