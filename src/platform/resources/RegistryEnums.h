#pragma once
// Names of enumerations and flag sets in content: FS_ENUM / FS_FLAGS after the enum's declaration.
// Small on purpose: a header that only names an enum's values includes this, not Registry.h.
#include <string_view>
#include <utility>
#include <vector>

namespace fs {

// ---- enumerations and flag sets by name

template <class E>
struct EnumInfo {
  static constexpr bool declared = false;
};

// FS_ENUM(ElementType, {"none", ElementType::none}, {"fire", ElementType::fire}, ...) after the enum.
#define FS_ENUM(E, ...)                                                        \
  template <>                                                                  \
  struct fs::EnumInfo<E> {                                                     \
    static constexpr bool declared = true;                                     \
    static constexpr bool flags = false;                                       \
    static const std::vector<std::pair<std::string_view, E>>& Table() {        \
      static const std::vector<std::pair<std::string_view, E>> t{__VA_ARGS__}; \
      return t;                                                                \
    }                                                                          \
  }
// FS_FLAGS(PortalType, {"Zone", PortalType::Zone}, ...): data is a list of names (or a number).
#define FS_FLAGS(E, ...)                                                       \
  template <>                                                                  \
  struct fs::EnumInfo<E> {                                                     \
    static constexpr bool declared = true;                                     \
    static constexpr bool flags = true;                                        \
    static const std::vector<std::pair<std::string_view, E>>& Table() {        \
      static const std::vector<std::pair<std::string_view, E>> t{__VA_ARGS__}; \
      return t;                                                                \
    }                                                                          \
  }

}  // namespace fs
