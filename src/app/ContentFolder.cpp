#include "app/ContentFolder.h"

#include <filesystem>

namespace fs {

std::string FindContentFolder(const char* argv0) {
  namespace sfs = std::filesystem;
  std::error_code ec;
  sfs::path exe = sfs::canonical("/proc/self/exe", ec);
  if (ec) exe = sfs::absolute(argv0, ec);
  for (sfs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
    sfs::path candidate = dir / "content";
    if (sfs::exists(candidate / "Scenes" / "Main.json", ec)) return candidate.string();
    if (dir == dir.root_path()) break;
  }
  return {};
}

}  // namespace fs
