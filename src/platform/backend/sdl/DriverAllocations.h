#pragma once
// DriverAllocations: a scope in which the leak checker of sanitizer builds looks away. The GL driver
// (Mesa) leaks a few strings of its own when a context is made and unloads itself at exit, so the
// leak checker cannot tell them apart by library: driver set-up, the GL calls of a frame and the
// tear-down run inside this scope. The world's own steps stay checked. Without sanitizers it does
// nothing.
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace fs {

struct DriverAllocations {
#if defined(__SANITIZE_ADDRESS__)
  DriverAllocations() { __lsan_disable(); }
  ~DriverAllocations() { __lsan_enable(); }
#else
  DriverAllocations() {}  // user-provided: a scope guard is not an unused variable
  ~DriverAllocations() {}
#endif
  DriverAllocations(const DriverAllocations&) = delete;
  DriverAllocations& operator=(const DriverAllocations&) = delete;
};

}  // namespace fs
