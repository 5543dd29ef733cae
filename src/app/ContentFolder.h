#pragma once
#include <cstdio>
#include <string>

namespace fs {

// The game's content folder: "content" next to the program or in one of its parent folders (a build
// folder sits below the project). Empty when none is found.
std::string FindContentFolder(const char* argv0);

// The maps the campaign travels through ("Maps/<zone>/Map<map>", each a template whose root has a
// Map). The one list the content check holds the content against.
struct CampaignMap {
  const char* zone;
  int map;
};
inline constexpr CampaignMap kCampaignMaps[] = {
    {"ImperialRoad", 0}, {"ImperialRoad", 1}, {"ImperialRoad", 2}, {"Hub", 0},    {"Forest", 0},   {"Forest", 1},
    {"Islands", 0},      {"Islands", 1},      {"Clouds", 0},       {"Clouds", 1}, {"IceLands", 0},
};

// `--check-content`: loads everything in `folder` and prints every problem to `out`, one a line,
// then a summary line. Problems: a folder that is missing, empty or no folder; a main scene that is
// missing or unusable; a campaign map missing or not a map; folders and links that cannot be read
// or lead out of the folder; sprites and textures that do not decode; content errors and the
// warnings that refuse a value. Returns the exit code (0 when there is no problem).
int CheckContentFolder(const std::string& folder, std::FILE* out);

}  // namespace fs
