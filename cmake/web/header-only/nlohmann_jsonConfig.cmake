# The web build's stand-in for a header-only library's package config (cmake/FsWeb.cmake made its
# target and its include folder).
set(${CMAKE_FIND_PACKAGE_NAME}_FOUND TRUE)
