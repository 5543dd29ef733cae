/*
 * Gives a storage test a scratch directory that lives as long as its object, and helpers that read
 * and write whole files as raw bytes.
 */
#pragma once
// TempFolder: a fresh empty folder for one test, removed with everything in it afterwards.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace fs::test {

class TempFolder {
 public:
  TempFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "fs-storage-XXXXXX").string();
    // mkdtemp fills in the X's inside pattern itself; on failure it returns null and _path stays
    // empty.
    if (char* made = mkdtemp(pattern.data())) _path = made;
  }
  ~TempFolder() {
    std::error_code ec;
    // The ec overload reports a failed removal without throwing a filesystem_error out of the
    // destructor.
    if (!_path.empty()) std::filesystem::remove_all(_path, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return _path; }
  std::string operator/(const std::string& name) const { return _path + "/" + name; }

 private:
  std::string _path;
};

inline std::string ReadBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::string& file, const std::string& bytes) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace fs::test
