#pragma once
// DataFolder: where the game keeps its progress store and log. In order: the folder given on the
// command line; $XDG_DATA_HOME/<app> when that variable holds an absolute path (relative values are
// ignored, as the XDG rules ask); <home>/.local/share/<app>.
#include <string>
#include <string_view>

namespace fs {

class DataFolder {
 public:
  static constexpr const char* kAppFolder = "fiveseals";

  // The folder by the rules above, from the given values (null or empty: unset). Empty when there is
  // neither an override, nor a usable XDG_DATA_HOME, nor a home. Reads and creates nothing.
  static std::string Choose(std::string_view overrideFolder, const char* xdgDataHome, const char* home,
                            std::string_view appFolder = kAppFolder);
  // Choose with this process's environment (HOME, else the user database), then makes the folder and
  // its parents. Empty, after one error line, when there is none or it cannot be made.
  static std::string Resolve(std::string_view overrideFolder = {}, std::string_view appFolder = kAppFolder);
};

}  // namespace fs
