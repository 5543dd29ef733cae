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
layout(location = 3) in vec4 aModel0;  // per instance: the model matrix's three rows (world x, y, z),
layout(location = 4) in vec4 aModel1;
layout(location = 5) in vec4 aModel2;
layout(location = 6) in vec4 aColor;     // the colour,
layout(location = 7) in vec4 aEmission;  // the emission (rgb) and 1 for unlit (a)
uniform mat4 uViewProj;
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
  // Few per-instance inputs keep this shader small: the software renderer compiles it at its first
  // draw, and that compile is a good part of a start.
  vec4 p = vec4(aPosition, 1.0);
  vec3 world = vec3(dot(aModel0, p), dot(aModel1, p), dot(aModel2, p));
  vec4 clip = uViewProj * vec4(world, 1.0);
  gl_Position = clip;
  // The normal through the cofactors of the model's 3x3 part (its inverse transpose up to a scale):
  // right under any scale, also a mirrored one.
  vec3 c0 = vec3(aModel0.x, aModel1.x, aModel2.x);
  vec3 c1 = vec3(aModel0.y, aModel1.y, aModel2.y);
  vec3 c2 = vec3(aModel0.z, aModel1.z, aModel2.z);
  vec3 k0 = cross(c1, c2);
  vec3 n = normalize((aNormal.x * k0 + aNormal.y * cross(c2, c0) + aNormal.z * cross(c0, c1)) *
                     (dot(c0, k0) < 0.0 ? -1.0 : 1.0));
  bool unlit = aEmission.a > 0.5;
  vec3 light = unlit ? vec3(1.0) : uAmbient + uLightColor * max(dot(n, -uLightDir), 0.0);
  vec3 emission = unlit ? vec3(0.0) : aEmission.rgb;
  // Fog by depth in front of the camera (the clip w).
  float range = max(uFogRange.y - uFogRange.x, 0.001);
  float fog = unlit ? 0.0 : clamp((clip.w - uFogRange.x) / range, 0.0, 1.0) * uFogColor.a;
  vFog = fog;
#if defined(MASKED) || defined(SURFACE)
  vGround = world.xz;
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
