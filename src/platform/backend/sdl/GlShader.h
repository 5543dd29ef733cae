#pragma once
// GlShader: one program from one vertex and one fragment source, written in the common subset of
// GLSL 3.30 core and GLSL ES 3.00; the version header (and the ES precision line) is prepended here.
// The sources live in shaders/ and are embedded at build time (ShaderSources.h). The locations of
// every uniform the renderer sets are looked up once, when the program is linked.
#include <string>
#include <string_view>

namespace fs {

// The uniforms of all programs; a program without one reads -1 (setting it does nothing).
enum class ShaderUniform {
  LightDir,
  LightColor,
  Ambient,
  FogColor,
  FogRange,
  Mask,
  MaskColor,  // shapes
  HasMain,
  MainTex,
  NoiseTex,
  MainST,
  Cut,
  EdgeColor,
  SwirlColor,
  Phase,  // surfaces
  InvViewProj,
  Eye,
  Top,
  Horizon,  // sky
  ViewProj,
  Soft,  // soft quads
  ToClip,
  Image,  // interface
  Count
};

class GlShader {
 public:
  GlShader();
  ~GlShader();
  GlShader(const GlShader&) = delete;
  GlShader& operator=(const GlShader&) = delete;

  // The header each source starts with (GLES 3.0 or desktop GL 3.3 core).
  static std::string Header(bool gles);
  // Compiles and links; `defines` ("#define X 1\n" lines) go before both sources. False (with the
  // compiler's message in `error`) on failure.
  bool Build(std::string_view name, std::string_view defines, std::string_view vertex, std::string_view fragment,
             bool gles, std::string& error);
  unsigned id() const { return _program; }
  bool built() const { return _program != 0; }
  int Uniform(ShaderUniform u) const { return _locations[static_cast<int>(u)]; }
  void Use() const;

 private:
  unsigned _program = 0;
  int _locations[static_cast<int>(ShaderUniform::Count)];
};

}  // namespace fs
