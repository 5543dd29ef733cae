/*
 * Locates the game's content by climbing from the program's own folder, and checks a content
 * folder by loading what the game would load from it. The check first makes sure the folder can be
 * opened at all, then runs several passes over one ResourceStore. The passes append to the store's
 * own problem list, while warnings logged during loading are captured and sorted afterwards into
 * problems or plain notices. The printed list and the exit code both come from that one list, so a
 * new pass only has to add to it before the captured warnings are read.
 */
#include "app/ContentFolder.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <vector>

#include "core/Map.h"
#include "platform/resources/PngImage.h"
#include "platform/resources/ResourceStore.h"
#include "platform/runtime/Log.h"
#include "platform/scene/GameObject.h"
#include "quests/MissionObj.h"
#include "quests/MissionSO.h"

namespace fs {

std::string FindContentFolder(const char* argv0) {
  namespace sfs = std::filesystem;
  // The filesystem calls that take ec report failure through it instead of throwing, so an
  // unreadable parent folder does not end the search.
  std::error_code ec;
#ifdef __EMSCRIPTEN__
  // Under node /proc/self/exe is node itself: the caller names the program's own file.
  ec = std::make_error_code(std::errc::not_supported);
  sfs::path exe;
#else
  sfs::path exe = sfs::canonical("/proc/self/exe", ec);
#endif
  // With no path from the system, argv0 stands in; a relative one is resolved against the current
  // directory.
  if (ec) exe = sfs::absolute(argv0, ec);
  // For /p/build/bin/game this tries /p/build/bin/content, /p/build/content, /p/content and
  // /content, and the nearest match wins. Main.json must be inside, so another folder that happens
  // to be called content is passed over.
  for (sfs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    sfs::path candidate = dir / "content";
    if (sfs::exists(candidate / "Scenes" / "Main.json", ec)) return candidate.string();
    // The parent of the root is the root itself, so without this break the loop would not end.
    if (dir == dir.root_path()) break;
  }
  return {};
}

namespace {

constexpr const char* kMainScene = "Scenes/Main";

// Why `folder` cannot be content at all, or "" when it can be looked into.
std::string FolderProblem(const std::string& folder) {
  namespace sfs = std::filesystem;
  std::error_code ec;
  if (folder.empty()) return "no folder was named";
  sfs::file_status folderStatus = sfs::status(folder, ec);
  if (ec || !sfs::exists(folderStatus)) return "there is no such folder";
  if (!sfs::is_directory(folderStatus)) return "it is not a folder";
  // Opening an iterator is the test for read access, and one that already equals the end iterator
  // has no entries.
  sfs::directory_iterator it(folder, ec);
  if (ec) return "it cannot be read (" + ec.message() + ")";
  if (it == sfs::directory_iterator()) return "it is empty";
  return {};
}

// Every image of the content decodes (the game would draw a plain panel instead, and say so).
void CheckImages(const ResourceStore& store, Problems& problems) {
  namespace sfs = std::filesystem;
  for (const char* folder : {"Sprites", "Textures"}) {
    std::error_code ec;
    const sfs::path base = sfs::path(store.root()) / folder;
    // Content without this folder is accepted; only images that exist are checked.
    if (!sfs::is_directory(base, ec)) continue;
    std::vector<std::string> files;
    // A failed increment sets ec and ends the loop. The files found so far are still checked, and
    // the failure is reported after the loop.
    for (sfs::recursive_directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec))
      if (it->path().extension() == ".png")
        files.push_back(it->path().lexically_relative(store.root()).generic_string());
    if (ec) problems.Add({folder, 0, "", "the folder cannot be read to the end (" + ec.message() + ")"});
    // Directory order is unspecified; sorting gives the same report order on every machine.
    std::sort(files.begin(), files.end());
    for (const std::string& file : files) {
      std::string why;
      std::optional<std::string> bytes = store.ReadResource(file, &why);
      if (!bytes) {
        problems.Add(
            {file, 0, "", why.empty() ? std::string("the image cannot be read") : "the image is refused: " + why});
        continue;
      }
      PngImage image;
      if (!PngImage::Decode(*bytes, image, why)) problems.Add({file, 0, "", "the image is not drawn: " + why});
    }
  }
}

void CheckCampaign(ResourceStore& store, Problems& problems) {
  for (const CampaignMap& m : kCampaignMaps) {
    const std::string path = std::string("Maps/") + m.zone + "/Map" + std::to_string(m.map);
    // A map that was refused takes this branch too, so it is not reported as absent. A template
    // that fails to load adds nothing here.
    if (!store.Locate(path + ".json").path.empty() || store.Locate(path + ".json").refused) {
      GameObject* root = store.LoadTemplate(path);
      if (root && !root->GetComponent<Map>())
        problems.Add({path + ".json", 0, "", "a campaign map whose root has no Map"});
      continue;
    }
    problems.Add({path + ".json", 0, "", "the campaign needs this map, and there is none"});
  }
}

// A mission can be completed only when the campaign's maps hold as many of its marked objects
// (those that count: not inverted) as its target, each with its own _ID.
void CheckMissions(ResourceStore& store, Problems& problems) {
  struct Marks {
    int count = 0;
    std::set<int> ids;
  };
  // One table spans all the campaign maps, so an _ID clashes even when its two objects are on
  // different maps.
  std::map<std::string, Marks> marks;  // by mission asset name
  for (const CampaignMap& m : kCampaignMaps) {
    const std::string path = std::string("Maps/") + m.zone + "/Map" + std::to_string(m.map);
    if (store.Locate(path + ".json").path.empty()) continue;
    GameObject* root = store.LoadTemplate(path);
    if (!root) continue;
    for (MissionObj* o : root->GetComponentsInChildren<MissionObj>(true)) {
      const MissionSO* mission = o->scriptableMission.Get();
      if (!mission || o->invertActivation) continue;
      Marks& mine = marks[mission->name()];
      // Counted before the _ID test: objects with _IDs 1, 2 and 2 give a count of 3 and one
      // duplicate problem.
      ++mine.count;
      if (!mine.ids.insert(o->_ID).second)
        problems.Add({path + ".json", 0, o->gameObject().name(),
                      "mission \"" + mission->missionName + "\": the _ID " + std::to_string(o->_ID) +
                          " is used twice (the second object would count for the first)"});
    }
  }
  for (MissionSO* mission : store.LoadAll<MissionSO>("Missions")) {
    // A mission that no object names gets a fresh entry with count 0, so it is still compared with
    // its target. Too many objects is a problem just as too few is.
    const int count = marks[mission->name()].count;
    if (count != mission->maxCompletion)
      problems.Add({"Missions/" + mission->name() + ".json", 0, "",
                    "mission \"" + mission->missionName + "\" has " + std::to_string(count) + " marked object" +
                        (count == 1 ? "" : "s") + " on the campaign's maps, and its target is " +
                        std::to_string(mission->maxCompletion)});
  }
}

}  // namespace

int CheckContentFolder(const std::string& folder, std::FILE* out) {
  // A folder that cannot be looked into ends the check here, before a store is built on it.
  if (std::string why = FolderProblem(folder); !why.empty()) {
    std::fprintf(out, "%s: %s\n", folder.c_str(), why.c_str());
    std::fprintf(out, "content check: 1 problem in 0 files of %s\n", folder.c_str());
    return EXIT_FAILURE;
  }
  ResourceStore store(folder);
  std::vector<std::string> warnings;
  Problems& problems = store.problems();
  {
    // Warnings that refuse a value (a box size, a path) leave the game without what the content
    // meant: they count as problems. Other warnings are shown.
    Log::Capture capture;
    // Runs inside the capture's scope, as do the passes below, so that their warnings can be read
    // from it before the block closes.
    store.CheckAll();
    std::string why;
    std::optional<std::string> main = store.ReadResource(std::string(kMainScene) + ".json", &why);
    // Added only when the read gave no reason of its own.
    if (!main && why.empty()) problems.Add({std::string(kMainScene) + ".json", 0, "", "the main scene is missing"});
    CheckCampaign(store, problems);
    CheckMissions(store, problems);
    CheckImages(store, problems);
    for (const Log::Line& line : capture.lines()) {
      if (line.level != Log::Level::Warning) continue;
      // The warning's wording decides: text containing " refused" counts as a problem and fails
      // the check, so rewording such a message changes the exit code.
      if (line.text.find(" refused") != std::string::npos)
        problems.Add({"content", 0, "", line.text});
      else
        warnings.push_back("warning: " + line.text);
    }
  }
  size_t files = store.ListPaths("").size();
  for (const Problem& p : problems.all()) std::fprintf(out, "%s\n", p.Text().c_str());
  for (const std::string& w : warnings) std::fprintf(out, "%s\n", w.c_str());
  std::fprintf(out, "content check: %zu problem%s in %zu file%s of %s\n", problems.size(),
               problems.size() == 1 ? "" : "s", files, files == 1 ? "" : "s", folder.c_str());
  // Plain warnings are printed but do not affect the result.
  return problems.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace fs
