flat in vec4 vColor;
in float vFog;
#ifdef MASKED
in vec2 vGround;
#endif
uniform vec4 uFogColor;
out vec4 fragColor;
void main() {
#ifdef MASKED
  fragColor = vec4(mix(Mask(vColor.rgb, vGround), uFogColor.rgb, vFog), vColor.a);
#else
  fragColor = vec4(mix(vColor.rgb, uFogColor.rgb, vFog), vColor.a);
#endif
}
