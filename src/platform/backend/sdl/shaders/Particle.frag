in vec2 vCorner;
in vec4 vColor;
uniform float uSoft;
out vec4 fragColor;
void main() {
  // A soft round sprite (a shadow blob uses the same shape, darker and softer).
  float r = length(vCorner);
  float a = vColor.a * (1.0 - smoothstep(uSoft, 1.0, r));
  if (a <= 0.003) discard;
  fragColor = vec4(vColor.rgb, a);
}
