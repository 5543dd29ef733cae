# fs_module(<name> [DEPS targets...] [PRIVATE_DEPS targets...])
# Builds the static library fs_<name> from every source file in the calling folder (recursively).
# Folders own their CMakeLists.txt; adding a file to a folder needs no CMake change.
#
# DEPS are the modules (and outside libraries) whose headers this module's headers include; they are
# real links, so a module builds and links with exactly what it names. Other fs_ modules are linked as
# whole archives: types declared for content register themselves from their own source file, and
# content may name a type that no code refers to.
#
# The edges between platform modules are also written to <build>/module-deps.txt, which
# scripts/check-includes reads: an include that crosses to a module not named here fails ./check.
function(fs_module name)
  cmake_parse_arguments(ARG "" "" "DEPS;PRIVATE_DEPS" ${ARGN})
  file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/*.cpp")
  add_library(fs_${name} STATIC ${sources})
  # Includes keep their spelling from src/ ("platform/scene/GameObject.h"); which folders a module
  # may reach is the link graph below, checked over the include lines by scripts/check-includes.
  target_include_directories(fs_${name} PUBLIC "${PROJECT_SOURCE_DIR}/src")
  set(public fs_flags)
  set(module_deps "")
  foreach(dep IN LISTS ARG_DEPS)
    set(type "")
    if(TARGET ${dep})
      get_target_property(type ${dep} TYPE)
    endif()
    if(dep MATCHES "^fs_" AND NOT type STREQUAL "INTERFACE_LIBRARY")
      list(APPEND public "$<LINK_LIBRARY:WHOLE_ARCHIVE,${dep}>")
    else()
      list(APPEND public "${dep}")
    endif()
    if(dep MATCHES "^fs_")
      string(REGEX REPLACE "^fs_" "" short "${dep}")
      list(APPEND module_deps "${short}")
    endif()
  endforeach()
  target_link_libraries(fs_${name} PUBLIC ${public} PRIVATE ${ARG_PRIVATE_DEPS})
  set_property(GLOBAL APPEND PROPERTY FS_MODULES fs_${name})
  list(JOIN module_deps " " module_deps)
  set_property(GLOBAL APPEND PROPERTY FS_MODULE_DEPS "${name}: ${module_deps}")
  if(COMMAND fs_module_precompile)
    fs_module_precompile(fs_${name})
  endif()
endfunction()

# Writes the module graph for scripts/check-includes (one line per module: "name: dep dep ...").
function(fs_write_module_graph file)
  get_property(edges GLOBAL PROPERTY FS_MODULE_DEPS)
  set(text "")
  foreach(edge IN LISTS edges)
    string(APPEND text "${edge}\n")
  endforeach()
  file(CONFIGURE OUTPUT "${file}" CONTENT "${text}")
endfunction()
