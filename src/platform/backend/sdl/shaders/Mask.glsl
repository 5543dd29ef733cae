uniform vec4 uMask;  // centre x, centre z, radius (0: off), softness
uniform vec3 uMaskColor;
vec3 Mask(vec3 c, vec2 ground) {
  if (uMask.z <= 0.0) return c;
  float outside = clamp((distance(ground, uMask.xy) - uMask.z) / max(uMask.w, 0.001) + 0.5, 0.0, 1.0);
  return mix(c, vec3(dot(c, vec3(0.3, 0.59, 0.11))) * uMaskColor, outside);
}
