# One precompiled header of the standard library and GLM, built once (fs_pch) and reused by every
# module and test program of the build. FS_PCH=OFF builds without it (the fuzz build with clang).
option(FS_PCH "Precompile the standard library and GLM headers" ON)
if(NOT FS_PCH)
  return()
endif()

set(FS_PCH_HEADERS
  <algorithm> <array> <cmath> <cstddef> <cstdint> <cstring> <functional> <limits> <map> <memory>
  <optional> <sstream> <string> <string_view> <type_traits> <unordered_map> <utility> <variant> <vector>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/gtc/quaternion.hpp>)

file(CONFIGURE OUTPUT "${PROJECT_BINARY_DIR}/fs_pch.cpp" CONTENT "// The precompiled header's own translation unit.\n")
add_library(fs_pch STATIC "${PROJECT_BINARY_DIR}/fs_pch.cpp")
target_link_libraries(fs_pch PRIVATE fs_flags)
target_precompile_headers(fs_pch PRIVATE ${FS_PCH_HEADERS})

function(fs_module_precompile target)
  target_precompile_headers(${target} REUSE_FROM fs_pch)
endfunction()
