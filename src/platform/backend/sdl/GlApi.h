#pragma once
// The OpenGL entry points of the renderer (private to this backend). Desktop GL 3.3 core; the
// shaders are written once and get their version header at compile time (GlShader).
#ifndef GL_GLEXT_PROTOTYPES
#define GL_GLEXT_PROTOTYPES 1
#endif
#include <SDL_opengl.h>
