/*
 * Picks the folder for the game's data from an override, the environment or the user database,
 * then creates it. Choose only computes a path from the values it is given; Resolve gathers those
 * values, calls it and touches the disk. An empty string means no folder in both, and Resolve logs
 * the reason.
 */
#include "platform/storage/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/runtime/Log.h"

namespace fs {
namespace {

bool Set(const char* v) { return v && *v; }

std::string HomeFromUserDatabase() {
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when the system states no limit, hence the fallback size.
  std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing user entry returns 0 with found left null, so both are tested.
  if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || !found || !Set(found->pw_dir))
    return {};
  return found->pw_dir;
}

}  // namespace

std::string DataFolder::Choose(std::string_view overrideFolder, const char* xdgDataHome, const char* home,
                               std::string_view appFolder) {
  namespace fsys = std::filesystem;
  if (!overrideFolder.empty()) return fsys::path(overrideFolder).lexically_normal().string();
  // A relative value falls through to the home folder.
  if (Set(xdgDataHome) && fsys::path(xdgDataHome).is_absolute())
    return (fsys::path(xdgDataHome) / appFolder).lexically_normal().string();
  if (Set(home)) return (fsys::path(home) / ".local" / "share" / appFolder).lexically_normal().string();
  return {};
}

std::string DataFolder::Resolve(std::string_view overrideFolder, std::string_view appFolder) {
  std::string home;
  if (const char* h = std::getenv("HOME"); Set(h))
    home = h;
  else
    home = HomeFromUserDatabase();
  std::string folder = Choose(overrideFolder, std::getenv("XDG_DATA_HOME"), home.c_str(), appFolder);
  if (folder.empty()) {
    Log::Error("No data folder: neither XDG_DATA_HOME nor a home folder is known; progress will not be kept");
    return {};
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The check reuses ec, so its own failure supplies the message; "not a folder" covers a path
  // that exists without any error.
  if (ec || !std::filesystem::is_directory(folder, ec)) {
    Log::Error("Data folder \"" + folder + "\" cannot be made (" + (ec ? ec.message() : "not a folder") +
               "); progress will not be kept");
    return {};
  }
  return folder;
}

}  // namespace fs
