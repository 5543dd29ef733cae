#include "platform/runtime/LogFile.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace fs {

namespace {
constexpr size_t kBufferBytes = 64 * 1024;
}

LogFile::~LogFile() { Close(); }

bool LogFile::Open(const std::string& path, std::string& error) {
  Close();
  _path = path;
  std::error_code ec;
  // A folder or a device under the name must not be written into.
  std::filesystem::file_status fileStatus = std::filesystem::status(path, ec);
  if (!ec && std::filesystem::exists(fileStatus) && !std::filesystem::is_regular_file(fileStatus)) {
    error = "it is not a regular file";
    return false;
  }
  _file = std::fopen(path.c_str(), "a");
  if (!_file) {
    error = std::strerror(errno);
    return false;
  }
  std::setvbuf(_file, nullptr, _IOFBF, kBufferBytes);
  auto size = std::filesystem::file_size(path, ec);
  _size = ec ? 0 : static_cast<size_t>(size);
  return true;
}

void LogFile::Close() {
  if (_file) std::fclose(_file);
  _file = nullptr;
}

bool LogFile::Write(std::string_view text) {
  if (!_file) return false;
  if (_size > 0 && _size + text.size() > _rotateBytes) Rotate();
  if (!_file) return false;
  size_t n = std::fwrite(text.data(), 1, text.size(), _file);
  _size += n;
  return n == text.size();
}

bool LogFile::Flush() { return _file && std::fflush(_file) == 0; }

void LogFile::Rotate() {
  std::fclose(_file);
  _file = nullptr;
  std::error_code ec;
  std::filesystem::rename(_path, _path + ".1", ec);
  // When the old file cannot be moved it is started again: it must not grow without end.
  _file = std::fopen(_path.c_str(), ec ? "w" : "a");
  if (_file) std::setvbuf(_file, nullptr, _IOFBF, kBufferBytes);
  _size = 0;
  ++_rotations;
}

}  // namespace fs
