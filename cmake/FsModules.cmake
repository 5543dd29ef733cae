# fs_module(<name> [DEPS targets...] [PUBLIC_DEPS targets...])
# Builds the static library fs_<name> from every source file in the calling folder (recursively).
# Folders own their CMakeLists.txt; adding a file to a folder needs no CMake change.
# Other fs_ modules named in the dependencies only document the layering: every program links all
# modules as whole archives through fs_game (types declared for content register themselves from
# their own source file), so modules never link each other.
function(fs_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PUBLIC_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(fs_${name} STATIC ${sources})
  target_include_directories(fs_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  list(FILTER ARG_PUBLIC_DEPS EXCLUDE REGEX "^fs_")
  list(FILTER ARG_DEPS EXCLUDE REGEX "^fs_")
  target_link_libraries(fs_${name} PUBLIC fs_flags ${ARG_PUBLIC_DEPS} PRIVATE ${ARG_DEPS})
  set_property(GLOBAL APPEND PROPERTY FS_MODULES fs_${name})
endfunction()
