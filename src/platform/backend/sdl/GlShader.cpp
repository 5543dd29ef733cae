/*
 * Compiles a vertex and a fragment source behind one shared header, links them, and keeps the
 * program with a table of its uniform locations. Build may be called again on the same object: the
 * old program and its locations stay in place until the new one has linked. Use binds the last
 * program that linked, or program 0 before there is one.
 */
#include "platform/backend/sdl/GlShader.h"

#include <algorithm>
#include <iterator>
#include <vector>

#include "platform/backend/sdl/GlApi.h"

namespace fs {

namespace {
// In the order of ShaderUniform.
constexpr const char* kUniformNames[] = {"uLightDir",  "uLightColor", "uAmbient", "uFogColor",    "uFogRange", "uMask",
                                         "uMaskColor", "uHasMain",    "uMainTex", "uNoiseTex",    "uMainST",   "uCut",
                                         "uEdgeColor", "uSwirlColor", "uPhase",   "uInvViewProj", "uEye",      "uTop",
                                         "uHorizon",   "uViewProj",   "uSoft",    "uToClip",      "uImage"};
// Only the count is checked; the order must be kept by hand, because Build stores the location of
// name u under enumerator u.
static_assert(std::size(kUniformNames) == static_cast<size_t>(ShaderUniform::Count));

// Returns a shader the caller must delete, or 0 with the driver's log in `error`.
GLuint Compile(GLenum kind, const std::string& source, std::string& error) {
  GLuint s = glCreateShader(kind);
  const char* text = source.c_str();
  glShaderSource(s, 1, &text, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint length = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(std::max(length, 1)));
    glGetShaderInfoLog(s, length, nullptr, log.data());
    error = std::string(kind == GL_VERTEX_SHADER ? "vertex: " : "fragment: ") + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}
}  // namespace

GlShader::GlShader() { std::fill(std::begin(_locations), std::end(_locations), -1); }

GlShader::~GlShader() {
  if (_program) glDeleteProgram(_program);
}

// GLSL wants #version ahead of everything else, so the defines can only follow this text.
std::string GlShader::Header(bool gles) {
  return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\n" : "#version 330 core\n";
}

bool GlShader::Build(std::string_view name, std::string_view defines, std::string_view vertex,
                     std::string_view fragment, bool gles, std::string& error) {
  std::string header = Header(gles) + std::string(defines);
  GLuint vs = Compile(GL_VERTEX_SHADER, header + std::string(vertex), error);
  // Skipped after a vertex failure, which keeps that message in `error`.
  GLuint fsh = vs ? Compile(GL_FRAGMENT_SHADER, header + std::string(fragment), error) : 0;
  if (!vs || !fsh) {
    if (vs) glDeleteShader(vs);
    error = std::string(name) + " shader: " + error;
    return false;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fsh);
  glLinkProgram(p);
  // The shaders are still attached, so GL frees them only together with the program.
  glDeleteShader(vs);
  glDeleteShader(fsh);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {0};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    error = std::string(name) + " shader: link: " + log;
    glDeleteProgram(p);
    return false;
  }
  if (_program) glDeleteProgram(_program);
  _program = p;
  for (int u = 0; u < static_cast<int>(ShaderUniform::Count); ++u)
    _locations[u] = glGetUniformLocation(p, kUniformNames[u]);
  return true;
}

void GlShader::Use() const { glUseProgram(_program); }

}  // namespace fs
