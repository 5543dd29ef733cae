#pragma once
// Writes a report file (a recording, an event log, a state dump, a screenshot) whole or not at all.
// The bytes go to a temporary file beside the target, every write, flush, sync and close is
// checked, and only a complete file is renamed over the target: a full disk or a failing device
// leaves the old file (or none) and never an empty or cut one. A target that is not a regular file
// (a device such as /dev/null or /dev/stdout, a pipe) is written in place, with the same checks, and
// so is a writable file in a folder where no temporary file may be made.
#include <string>
#include <string_view>

namespace fs {

// True when all of `bytes` reached `path`; else false with the reason in `error` ("No space left on
// device"), and no temporary file is left behind.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error);

}  // namespace fs
