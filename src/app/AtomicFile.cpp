#include "app/AtomicFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace fs {

namespace {

std::string Reason(int err) { return std::strerror(err); }

// Writes everything to an open descriptor; false (errno kept) on the first failure.
bool WriteAll(int fd, std::string_view bytes) {
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {  // a device that takes nothing: treat as full
      errno = ENOSPC;
      return false;
    }
    p += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

// A file system that cannot sync this kind of file says so with EINVAL / ENOTSUP: that is no
// failure of the write.
bool SyncOk(int fd) {
  if (::fsync(fd) == 0) return true;
  return errno == EINVAL || errno == ENOTSUP || errno == EROFS;
}

bool WriteInPlace(const std::string& path, std::string_view bytes, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
  if (fd < 0) {
    error = Reason(errno);
    return false;
  }
  bool ok = WriteAll(fd, bytes) && SyncOk(fd);
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) error = Reason(err);
  return ok;
}

}  // namespace

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string& error) {
  if (path.empty()) {
    error = "no file name";
    return false;
  }
  struct stat st{};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    if (S_ISDIR(st.st_mode)) {
      error = "it is a folder";
      return false;
    }
    return WriteInPlace(path, bytes, error);
  }
  // Through a symbolic link the file it names is replaced, not the link.
  std::string target = path;
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    target = real;
    std::free(real);
  }
  static std::atomic<unsigned> serial{0};
  std::string temp = target + ".part-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A file that may be written in a folder that may not: in place, still checked, as before.
    if (errno == EACCES && ::access(target.c_str(), W_OK) == 0) return WriteInPlace(target, bytes, error);
    error = Reason(errno);
    return false;
  }
  // A replaced file keeps its permissions.
  if (::stat(target.c_str(), &st) == 0) (void)::fchmod(fd, st.st_mode & 07777);
  bool ok = WriteAll(fd, bytes) && SyncOk(fd);
  int err = errno;
  if (::close(fd) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (ok && std::rename(temp.c_str(), target.c_str()) != 0) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    error = Reason(err);
  }
  return ok;
}

}  // namespace fs
