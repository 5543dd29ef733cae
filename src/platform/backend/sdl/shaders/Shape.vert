// The shapes. The software renderer (and a phone's GPU) spends most of a frame shading pixels, so
// light and fog are worked out per facet: every triangle's last corner is a vertex of its own carrying
// the facet's normal, and the colour it gets is used flat over the triangle (the other two corners are
// the mesh's shared vertices, so each vertex is shaded about twice, not six times). The plain
// program's pixels only mix that colour with the fog (interpolated, so long floors fog evenly).
// MASKED adds the ground point for the radial mask; SURFACE is the special materials' variant
// (textures, dissolve, vortex; drawn from a buffer with three vertices per triangle and texture
// coordinates), which leaves light and emission to the pixels.
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aMvp0;  // per instance: the model-view-projection matrix by columns,
layout(location = 4) in vec4 aMvp1;
layout(location = 5) in vec4 aMvp2;
layout(location = 6) in vec4 aMvp3;
layout(location = 7) in vec4 aModel0;  // the model matrix's rows for world x and z (masks),
layout(location = 8) in vec4 aModel2;
layout(location = 9) in vec3 aNormal0;  // the normal matrix by columns,
layout(location = 10) in vec3 aNormal1;
layout(location = 11) in vec3 aNormal2;
layout(location = 12) in vec4 aColor;     // the colour,
layout(location = 13) in vec4 aEmission;  // the emission (rgb) and 1 for unlit (a)
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
uniform vec4 uFogColor;  // a: 1 with fog
uniform vec2 uFogRange;
#ifdef SURFACE
out vec4 vColor;
out vec3 vLight;
out vec3 vEmission;
out vec2 vUv;
#else
flat out vec4 vColor;
#endif
out float vFog;  // interpolated: a long floor fogs along its length
#if defined(MASKED) || defined(SURFACE)
out vec2 vGround;
#endif
void main() {
  vec4 clip = mat4(aMvp0, aMvp1, aMvp2, aMvp3) * vec4(aPosition, 1.0);
  gl_Position = clip;
  vec3 n = normalize(mat3(aNormal0, aNormal1, aNormal2) * aNormal);
  bool unlit = aEmission.a > 0.5;
  vec3 light = unlit ? vec3(1.0) : uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  vec3 emission = unlit ? vec3(0.0) : aEmission.rgb;
  // Fog by depth in front of the camera (the clip w).
  float range = max(uFogRange.y - uFogRange.x, 0.001);
  float fog = unlit ? 0.0 : clamp((clip.w - uFogRange.x) / range, 0.0, 1.0) * uFogColor.a;
  vFog = fog;
#if defined(MASKED) || defined(SURFACE)
  vec4 p = vec4(aPosition, 1.0);
  vGround = vec2(dot(aModel0, p), dot(aModel2, p));
#endif
#ifdef SURFACE
  vColor = aColor;
  vLight = light;
  vEmission = emission;
  vUv = aUv;
#else
  vColor = vec4(aColor.rgb * light + emission, aColor.a);
#endif
}
