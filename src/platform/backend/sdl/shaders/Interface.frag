// The widgets: text, plain rectangles and rounded panels (the font atlas's glyphs, white block and
// disc, sampled as white with the coverage as alpha), sprites and render textures all take the
// colour times the texture. PANEL is the distance-field program for a radial fill of a named sprite
// without a file (rare; built the first time one is drawn). Each program has one path: the
// software renderer runs every branch of a shader for every pixel. Radial fills are geometry (the
// sector cut out of the square), not a per-pixel test.
in vec2 vUv;
in vec4 vColor;
flat in vec4 vShape;
uniform sampler2D uImage;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
#ifdef PANEL
  vec2 p = (vUv - 0.5) * vShape.xy;
  vec2 q = abs(p) - (vShape.xy * 0.5 - vec2(vShape.z));
  float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - vShape.z;
  c.a *= clamp(0.5 - d, 0.0, 1.0);
#else
  c *= texture(uImage, vUv);
#endif
  if (c.a <= 0.002) discard;
  fragColor = c;
}
