layout(location = 0) in vec4 aPosition;  // screen points (z 0, w 1), or clip space (world-space canvases)
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aShape;  // panel size (xy) and corner radius (z)
uniform mat4 uToClip;
out vec2 vUv;
out vec4 vColor;
flat out vec4 vShape;
void main() {
  vUv = aUv;
  vColor = aColor;
  vShape = aShape;
  gl_Position = uToClip * aPosition;
}
