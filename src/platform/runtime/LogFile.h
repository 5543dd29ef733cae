#pragma once
// LogFile: a text file that lines are appended to, buffered, and rotated at a size: when a write
// would take it past its size, the file becomes "<path>.1" (replacing the one before) and a new one
// starts. The log and the analytics file use it. Main thread only.
#include <cstddef>
#include <cstdio>
#include <string>
#include <string_view>

namespace fs {

class LogFile {
 public:
  static constexpr size_t kDefaultRotateBytes = size_t(8) << 20;

  explicit LogFile(size_t rotateBytes = kDefaultRotateBytes) : _rotateBytes(rotateBytes) {}
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // ---- opening
  // Opens `path` for appending (made when missing). False, with the reason in `error`, when it
  // cannot be opened.
  bool Open(const std::string& path, std::string& error);
  // Writes what is buffered and closes the file.
  void Close();
  bool isOpen() const { return _file != nullptr; }
  const std::string& path() const { return _path; }

  // ---- writing
  // Appends `text` (whole lines) to the buffer; rotates first when the file would pass its size.
  // False when the file is not open or the write failed.
  bool Write(std::string_view text);
  // Writes the buffer to the file. False when that failed (a full disk).
  bool Flush();
  // Rotations so far.
  int rotations() const { return _rotations; }

 private:
  void Rotate();

  std::FILE* _file = nullptr;
  std::string _path;
  size_t _rotateBytes;
  size_t _size = 0;
  int _rotations = 0;
};

}  // namespace fs
