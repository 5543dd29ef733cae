// The special materials, one program per KIND (0 textured, 1 dissolve, 2 portal vortex): each is
// built the first time a frame draws that kind, and each has only its own path (the software
// renderer runs every branch of a shader for every pixel, and sampling code is costly to prepare).
in vec4 vColor;
in float vFog;
in vec2 vGround;
in vec3 vLight;
in vec3 vEmission;
in vec2 vUv;
uniform vec4 uFogColor;
uniform int uHasMain;  // a main texture is bound
uniform sampler2D uMainTex;
uniform sampler2D uNoiseTex;
uniform vec4 uMainST;  // scale (xy) and offset (zw) of the main texture
uniform vec2 uCut;     // dissolve cutoff and edge width
uniform vec3 uEdgeColor;
uniform vec3 uSwirlColor;
uniform float uPhase;  // vortex turns so far (0..1)
out vec4 fragColor;
void main() {
#if KIND == 2
  // Three arms winding in towards a bright core, turning with the phase; a soft round rim.
  vec2 p = vUv * 2.0 - 1.0;
  float r = length(p);
  float arms = 0.5 + 0.5 * sin(3.0 * atan(p.y, p.x) + 10.0 * r - uPhase * 6.2831853);
  float t = clamp(arms * (1.0 - r) + 1.0 - smoothstep(0.0, 0.35, r), 0.0, 1.0);
  float alpha = vColor.a * (1.0 - smoothstep(0.9, 1.0, r));
  if (alpha <= 0.003) discard;
  fragColor = vec4(mix(vColor.rgb, uSwirlColor, t), alpha);
#else
  vec4 base = vColor;
  if (uHasMain == 1) base *= texture(uMainTex, vUv * uMainST.xy + uMainST.zw);
  vec3 c = base.rgb * vLight + vEmission;
#if KIND == 1
  // Noise kept inside (0.01, 0.99): a cutoff of 0 keeps every pixel, 1 removes every one.
  float n = texture(uNoiseTex, vUv).r * 0.98 + 0.01;
  if (n < uCut.x) discard;
  if (uCut.x > 0.0 && n < uCut.x + uCut.y) c = uEdgeColor;
#endif
  fragColor = vec4(mix(Mask(c, vGround), uFogColor.rgb, vFog), base.a);
#endif
}
