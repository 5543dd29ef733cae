#pragma once
#include <string>

namespace fs {

// The game's content folder: "content" next to the program or in one of its parent folders (a build
// folder sits below the project). Empty when none is found.
std::string FindContentFolder(const char* argv0);

}  // namespace fs
