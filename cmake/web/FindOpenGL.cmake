# The web build's OpenGL: WebGL 2 through emscripten's GL library, which the linker adds itself.
set(OpenGL_FOUND TRUE)
set(OPENGL_FOUND TRUE)
if(NOT TARGET OpenGL::GL)
  add_library(OpenGL::GL INTERFACE IMPORTED)
endif()
