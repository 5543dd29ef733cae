# The web build: emscripten (Debian's, offline with its prebuilt cache) and the libraries that
# scripts/web-deps built from Debian's source packages into FS_WEB_DEPS (build/web-deps/prefix).
# Included by the top CMakeLists.txt when the toolchain is emscripten's (emcmake); the desktop build
# never reads this file.
set(FS_WEB_DEPS "${PROJECT_SOURCE_DIR}/build/web-deps/prefix" CACHE PATH "Libraries built for the web (scripts/web-deps)")
if(NOT EXISTS "${FS_WEB_DEPS}/lib/libSDL2.a")
  message(FATAL_ERROR "web build: no libraries in ${FS_WEB_DEPS}: run scripts/web-deps first")
endif()

# The game needs C++ exceptions (CLI11, the JSON reader): wasm's own, for every target.
add_compile_options(-fwasm-exceptions)
add_link_options(-fwasm-exceptions)

# Every program but the page runs under node (tests, replays) on the host's files as they are; all
# of them link the GL backend, which is WebGL 2.
add_link_options(-sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
                 "$<$<NOT:$<STREQUAL:$<TARGET_PROPERTY:NAME>,fiveseals_web>>:-sNODERAWFS=1>")
# node runs them (tests/web/node-run: its experimental fetch clashes with the file access of NODERAWFS).
set(CMAKE_CROSSCOMPILING_EMULATOR "${PROJECT_SOURCE_DIR}/tests/web/node-run" CACHE FILEPATH "" FORCE)

# Whole archives (types that register themselves from their own file) as the desktop links them.
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_CXX_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)
set(CMAKE_C_LINK_LIBRARY_USING_WHOLE_ARCHIVE "LINKER:--whole-archive" "<LINK_ITEM>" "LINKER:--no-whole-archive")
set(CMAKE_C_LINK_LIBRARY_USING_WHOLE_ARCHIVE_SUPPORTED TRUE)

# Find modules that name the web libraries instead of searching (the toolchain searches only its
# own sysroot, whose SDL2 config would download a port).
list(PREPEND CMAKE_MODULE_PATH "${PROJECT_SOURCE_DIR}/cmake/web")
set(SDL2_DIR "${FS_WEB_DEPS}/lib/cmake/SDL2" CACHE PATH "" FORCE)
set(BULLET_INCLUDE_DIR "${FS_WEB_DEPS}/include/bullet" CACHE PATH "" FORCE)
set(BULLET_DYNAMICS_LIBRARY "${FS_WEB_DEPS}/lib/libBulletDynamics.a" CACHE FILEPATH "" FORCE)
set(BULLET_COLLISION_LIBRARY "${FS_WEB_DEPS}/lib/libBulletCollision.a" CACHE FILEPATH "" FORCE)
set(BULLET_MATH_LIBRARY "${FS_WEB_DEPS}/lib/libLinearMath.a" CACHE FILEPATH "" FORCE)
# Soft bodies are not built for the web; the find module asks for the library all the same.
set(BULLET_SOFTBODY_LIBRARY "${FS_WEB_DEPS}/lib/libLinearMath.a" CACHE FILEPATH "" FORCE)
set(SQLite3_INCLUDE_DIR "${FS_WEB_DEPS}/include" CACHE PATH "" FORCE)
set(SQLite3_LIBRARY "${FS_WEB_DEPS}/lib/libsqlite3.a" CACHE FILEPATH "" FORCE)
set(PNG_PNG_INCLUDE_DIR "${FS_WEB_DEPS}/include" CACHE PATH "" FORCE)
set(PNG_LIBRARY "${FS_WEB_DEPS}/lib/libpng16.a" CACHE FILEPATH "" FORCE)
set(ZLIB_INCLUDE_DIR "${FS_WEB_DEPS}/include" CACHE PATH "" FORCE)
set(ZLIB_LIBRARY "${FS_WEB_DEPS}/lib/libz.a" CACHE FILEPATH "" FORCE)

# Header-only Debian libraries: only their own folders are seen (a -I/usr/include would bring the
# desktop's C library headers in front of emscripten's). A folder of links holds exactly them.
set(FS_WEB_HEADERS "${PROJECT_BINARY_DIR}/web-headers")
file(MAKE_DIRECTORY "${FS_WEB_HEADERS}")
foreach(dir glm CLI nlohmann stb fast_float)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "web build: /usr/include/${dir} is missing (scripts/install-deps --web)")
  endif()
  file(CREATE_LINK "/usr/include/${dir}" "${FS_WEB_HEADERS}/${dir}" SYMBOLIC)
endforeach()
# The web libraries' headers too (the tests include sqlite3.h directly, as the desktop finds it).
include_directories(SYSTEM "${FS_WEB_HEADERS}" "${FS_WEB_HEADERS}/fast_float" "${FS_WEB_DEPS}/include")
foreach(pkg glm CLI11 nlohmann_json)
  set(${pkg}_DIR "${PROJECT_SOURCE_DIR}/cmake/web/header-only" CACHE PATH "" FORCE)
endforeach()
add_library(glm::glm INTERFACE IMPORTED GLOBAL)
add_library(CLI11::CLI11 INTERFACE IMPORTED GLOBAL)
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED GLOBAL)

# GoogleTest from Debian's sources, built for the web beside the tests.
if(FS_BUILD_TESTS)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(/usr/src/googletest "${PROJECT_BINARY_DIR}/googletest" EXCLUDE_FROM_ALL)
  foreach(t gtest gtest_main gmock gmock_main)
    if(NOT TARGET GTest::${t})  # GoogleTest's own file makes these names too
      add_library(GTest::${t} ALIAS ${t})
    endif()
  endforeach()
endif()
