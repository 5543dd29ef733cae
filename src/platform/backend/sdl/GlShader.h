#pragma once
// GlShader: one program from one vertex and one fragment source, written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version header (and the ES precision line) is prepended here.
#include <string>
#include <string_view>

namespace fs {

class GlShader {
 public:
  GlShader() = default;
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // The header each source starts with (GLES 3.0 or desktop GL 3.3 core).
  static std::string Header(bool gles);
  // Compiles and links; false (with the compiler's message in `error`) on failure.
  bool Build(std::string_view name, std::string_view vertex, std::string_view fragment, bool gles, std::string& error);
  unsigned id() const { return _program; }
  int Uniform(const char* name) const;
  void Use() const;

 private:
  unsigned _program = 0;
};

}  // namespace fs
