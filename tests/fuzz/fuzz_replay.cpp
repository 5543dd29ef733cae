// Fuzzes the recording reader: any bytes must read (or be refused with a line) without a crash, a
// leak, undefined behaviour or a runaway allocation; what reads must write and read back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace fs;
  std::string error;
  std::optional<Recording> r = Recording::Read(std::string(reinterpret_cast<const char*>(data), size), error);
  if (!r) {
    if (error.rfind("line ", 0) != 0) std::abort();  // every refusal names its line
    return 0;
  }
  std::string written = r->Write();
  std::optional<Recording> back = Recording::Read(written, error);
  if (!back || back->Write() != written) std::abort();
  return 0;
}
