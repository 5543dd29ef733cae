layout(location = 0) in vec2 aNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec3 vColor;
void main() {
  // The gradient by the view direction at each corner of a fine grid: the pixels only copy it.
  vec4 p = uInvViewProj * vec4(aNdc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - uEye);
  vColor = mix(uHorizon, uTop, sqrt(clamp(dir.y, 0.0, 1.0)));
  gl_Position = vec4(aNdc, 1.0, 1.0);
}
