# The web build's GoogleTest: built from Debian's sources by cmake/FsWeb.cmake.
set(GTest_FOUND TRUE)
set(GTEST_FOUND TRUE)
