/*
 * GLSL 3.30 sources for the 3D scene and the 2D layer, held as string constants that pair up into
 * programs. The shadow pair draws depth from the light, and the surface fragment shader then
 * samples that map, so it has to be filled first. Outlines reuse the surface vertex shader, while
 * sky, billboards and 2D shapes have their own pairs. Within a pair the `v_` outputs and inputs
 * must agree in name and type. Surfaces, outlines and billboards apply the same linear fog to view
 * depth; change all three together, or objects at equal distance will fade differently.
 */
#include "platform/render/gl_shaders.h"

namespace cf::render::gl {

// A `#define` for OUTLINE or WATER has to go in after the `#version` line, since GLSL wants that
// first. `i_model` fills locations 3 to 6, one per column, which is why `i_color` sits at 7. The
// normal is divided by the squared column lengths and then multiplied by the matrix: a scale of 2
// along x gives 1/4 * 2 = 1/2, the inverse scale. A sheared matrix would break this, and the
// result isn't unit length. Swell speed follows deep-water waves, so the 26-unit swell has k =
// 0.24 and repeats about every 4 seconds.
const char* const kSurfaceVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_color;   // per vertex; constant white for meshes
layout(location = 3) in mat4 i_model;   // per instance; constant identity for geometry
layout(location = 7) in vec4 i_color;   // per instance; constant white for geometry
uniform mat4 u_view;
uniform mat4 u_projection;
uniform float u_time;  // seconds
#ifdef OUTLINE
// World units the edge stands out, and the view depth from which it does;
// nearer, it narrows with the depth, so it keeps its size on screen.
uniform vec2 u_width;
#endif
out vec3 v_normal;
out vec3 v_world;
out vec4 v_color;
out float v_depth;
#ifdef WATER
// Three long swells (amplitude, wavelength, direction): the height and its slope.
const vec4 kSwell[3] = vec4[3](vec4(0.14, 26.0, 0.8, 0.6), vec4(0.09, 15.0, -0.5, 0.87), vec4(0.05, 8.5, 0.2, -0.98));
vec3 swell(vec2 p, float t) {
  vec3 hs = vec3(0.0);  // height, d/dx, d/dz
  for (int i = 0; i < 3; ++i) {
    float k = 6.2831853 / kSwell[i].y;
    vec2 d = normalize(kSwell[i].zw);
    float phase = dot(d, p) * k + t * sqrt(9.81 * k);
    hs += vec3(kSwell[i].x * sin(phase), kSwell[i].x * k * cos(phase) * d);
  }
  return hs;
}
#endif
void main() {
  vec4 world = i_model * vec4(a_position, 1.0);
  // Inverse-transpose of a scale-and-rotation matrix without the inverse.
  mat3 m = mat3(i_model);
  vec3 scale2 = vec3(dot(m[0], m[0]), dot(m[1], m[1]), dot(m[2], m[2]));
  v_normal = m * (a_normal / max(scale2, vec3(1e-12)));
#ifdef OUTLINE
  float len = length(v_normal);
  float near = clamp(-(u_view * world).z / u_width.y, 0.0, 1.0);
  if (len > 1e-8) world.xyz += v_normal / len * (u_width.x * near);
#endif
#ifdef WATER
  vec3 hs = swell(world.xz, u_time);
  world.y += hs.x;
  v_normal = vec3(-hs.y, 1.0, -hs.z);
#endif
  v_world = world.xyz;
  v_color = a_color * i_color;
  vec4 eye = u_view * world;
  v_depth = -eye.z;
  gl_Position = u_projection * eye;
}
)";

const char* const kSurfaceFragment = R"(#version 330 core
in vec3 v_normal;
in vec3 v_world;
in vec4 v_color;
in float v_depth;
uniform int u_lit;  // 0 unlit, 1 lit, 2 lit ground with its detail
uniform vec3 u_eye;
uniform vec3 u_toLight;     // unit, towards the light
uniform vec3 u_lightColor;  // colour times intensity
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;    // start, end
uniform int u_shadows;
uniform mat4 u_shadowMatrix;
uniform sampler2DShadow u_shadowMap;
uniform vec3 u_shadowParams;  // texel in uv, texel in world units, strength
uniform float u_shadowDistance;
uniform float u_time;
uniform vec3 u_skyTop;      // what the water reflects, overhead and at the horizon
uniform vec3 u_skyHorizon;
uniform vec4 u_groundFinish;  // patches, speckle, sparkle, drift slope
uniform vec3 u_groundHollow;  // the tint the darker patches lean to
uniform float u_driftLength;  // world units from crest to crest
out vec4 o_color;

// 0 fully shadowed .. 1 in the sun: 3 x 3 filtered taps of the map.
float sunVisibility(vec3 n) {
  if (u_shadows == 0) return 1.0;
  float facing = dot(n, u_toLight);
  if (facing <= 0.0) return 1.0;  // facing away: the diffuse term is already 0
  // Offsetting along the normal keeps a surface from shadowing itself.
  vec3 p = v_world + n * (u_shadowParams.y * 1.5) + u_toLight * (u_shadowParams.y * 0.5);
  vec4 q = u_shadowMatrix * vec4(p, 1.0);
  vec3 c = q.xyz * 0.5 + 0.5;
  if (c.x <= 0.0 || c.x >= 1.0 || c.y <= 0.0 || c.y >= 1.0 || c.z >= 1.0) return 1.0;
  float lit = 0.0;
  for (int y = -1; y <= 1; ++y)
    for (int x = -1; x <= 1; ++x)
      lit += texture(u_shadowMap, vec3(c.xy + vec2(x, y) * u_shadowParams.x, c.z - 0.0005));
  lit /= 9.0;
  float fade = smoothstep(u_shadowDistance * 0.8, u_shadowDistance, v_depth);
  return mix(1.0 - u_shadowParams.z * (1.0 - lit), 1.0, fade);
}

// Value noise in [0, 1] on a unit lattice.
float hash21(vec2 p) { return fract(sin(dot(p, vec2(127.1, 311.7))) * 43758.5453); }
float valueNoise(vec2 p) {
  vec2 i = floor(p), f = fract(p);
  vec2 u = f * f * (3.0 - 2.0 * f);
  return mix(mix(hash21(i), hash21(i + vec2(1, 0)), u.x), mix(hash21(i + vec2(0, 1)), hash21(i + vec2(1, 1)), u.x), u.y);
}
// Ground that faces up (`up` 0..1) gets broad patches and fine speckle of
// lighter and darker tint, fixed in the world, so a flat field shows its size
// and motion; the darker patches lean to the world's hollow tint.
vec3 groundDetail(vec3 color, float up) {
  vec2 p = v_world.xz;
  float broad = valueNoise(p * 0.06) * 0.6 + valueNoise(p * 0.17) * 0.4;
  float fine = valueNoise(p * 1.3);
  float k = (broad - 0.5) * u_groundFinish.x + (fine - 0.5) * u_groundFinish.y;
  vec3 hollow = mix(vec3(1.0), u_groundHollow, clamp(-k * 5.0, 0.0, 1.0) * up);
  return color * (1.0 + k * up) * hollow;
}
// Drifts: soft ridges bent by slow noise, with a steep lee side, lying across
// the sun's way so that it lights one flank and leaves the other to the sky.
// They tilt the normal only.
vec3 driftNormal(vec3 n, float up) {
  if (u_groundFinish.w <= 0.0) return n;
  vec2 p = v_world.xz;
  vec2 across = normalize(-u_toLight.xz + vec2(1e-4, 0.0));
  float phase = dot(p, across) * (6.2831853 / u_driftLength) + valueNoise(p * 0.045) * 5.0;
  float slope = (cos(phase) + 0.7 * cos(2.0 * phase)) * u_groundFinish.w * up;
  return normalize(n - vec3(across.x, 0.0, across.y) * slope);
}
// Glints: a few tiny points that catch the sun, and come and go as the
// camera moves; gone in the distance, where they would only flicker.
// (A hash without sin: on lattice points far from the origin the sin hash
// falls into rows.)
float latticeHash(vec2 p) {
  vec3 q = fract(vec3(p.xyx) * 0.1031);
  q += dot(q, q.yzx + 33.33);
  return fract((q.x + q.y) * q.z);
}
float groundSparkle(float up) {
  if (u_groundFinish.z <= 0.0) return 0.0;
  vec2 q = v_world.xz * 4.0;
  vec2 cell = floor(q);
  float h = latticeHash(cell);
  if (h < 0.96) return 0.0;
  vec2 at = vec2(latticeHash(cell + 17.0), latticeHash(cell + 41.0)) * 0.6 + 0.2;
  float point = 1.0 - smoothstep(0.06, 0.2, length(fract(q) - at));
  float twinkle = smoothstep(0.35, 0.8, fract(h * 97.3 + dot(u_eye, vec3(0.21, 0.13, 0.17))));
  float near = 1.0 - smoothstep(25.0, 45.0, v_depth);
  return point * twinkle * near * up * u_groundFinish.z;
}

#ifdef WATER
// Small ripples that move the normal only: the glint's sparkle.
vec3 rippleNormal(vec3 n) {
  vec2 p = v_world.xz;
  float t = u_time;
  vec2 g = vec2(0.0);
  g += 0.10 * cos(dot(p, vec2(1.9, 0.7)) + t * 2.3) * vec2(1.9, 0.7);
  g += 0.07 * cos(dot(p, vec2(-1.1, 2.6)) + t * 2.9) * vec2(-1.1, 2.6);
  g += 0.04 * cos(dot(p, vec2(3.7, -2.9)) + t * 4.1) * vec2(3.7, -2.9);
  float fade = 1.0 - smoothstep(20.0, 90.0, v_depth);  // far water calms into a mirror
  return normalize(n + vec3(-g.x, 0.0, -g.y) * 0.12 * fade);
}

vec3 water(vec3 base) {
  vec3 n = rippleNormal(normalize(v_normal));
  vec3 toEye = normalize(u_eye - v_world);
  float facing = max(dot(n, toEye), 0.0);
  float fresnel = 0.04 + 0.96 * pow(1.0 - facing, 5.0);
  float sun = sunVisibility(vec3(0.0, 1.0, 0.0));
  vec3 body = base * (mix(u_ambientGround, u_ambientSky, 0.8) + u_lightColor * max(dot(n, u_toLight), 0.0) * sun);
  vec3 sky = mix(u_skyHorizon, u_skyTop, clamp(reflect(-toEye, n).y * 2.0, 0.0, 1.0));
  vec3 color = mix(body, sky, clamp(fresnel * 0.85, 0.0, 0.85));
  // The sun's glint: a tight highlight plus a broad sheen.
  float glint = max(dot(reflect(-u_toLight, n), toEye), 0.0);
  color += u_lightColor * (pow(glint, 180.0) * 1.6 + pow(glint, 24.0) * 0.12) * sun;
  return color;
}
#endif

void main() {
  vec3 color = v_color.rgb;
#ifdef WATER
  color = water(color);
#else
  if (u_lit >= 1) {
    vec3 n = normalize(v_normal);
    if (!gl_FrontFacing) n = -n;
    float up = u_lit == 2 ? smoothstep(0.85, 0.98, n.y) : 0.0;
    if (up > 0.0) {
      color = groundDetail(color, up);
      n = driftNormal(n, up);
    }
    float diffuse = max(dot(n, u_toLight), 0.0) * sunVisibility(n);
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    // A rim of sky light on edges seen side-on, so round shapes stand off any
    // ground; nothing on surfaces that face up.
    vec3 toEye = normalize(u_eye - v_world);
    float rim = pow(1.0 - max(dot(n, toEye), 0.0), 4.0) * (1.0 - max(n.y, 0.0)) * 0.45;
    color = color * (ambient + u_lightColor * diffuse) + u_ambientSky * rim;
    if (up > 0.0) color += u_lightColor * (groundSparkle(up) * diffuse);
  }
#endif
  if (u_fog == 1) {
    float span = max(u_fogRange.y - u_fogRange.x, 1e-4);
    float keep = clamp((u_fogRange.y - v_depth) / span, 0.0, 1.0);
    color = mix(u_fogColor, color, keep);
  }
  o_color = vec4(color, v_color.a);
}
)";

// Position and model matrix sit at the same locations as in the surface vertex shader, so the same
// vertex layout can feed both passes. `u_lightViewProjection` must be the transform the surface
// shader gets as `u_shadowMatrix`, or its lookups land on the wrong texels. No swell or outline
// offset is applied here: the depth drawn is that of the plain mesh.
const char* const kShadowVertex = R"(#version 330 core
layout(location = 0) in vec3 a_position;
layout(location = 3) in mat4 i_model;
uniform mat4 u_lightViewProjection;
void main() { gl_Position = u_lightViewProjection * (i_model * vec4(a_position, 1.0)); }
)";

// Has no outputs because the rasteriser writes depth by itself, and depth is all the surface
// shader's comparison sampler reads. Colour alpha plays no part, so a translucent surface drawn
// with this casts a full shadow.
const char* const kShadowFragment = R"(#version 330 core
void main() {}
)";

// The edge round figures: the surface vertex shader built with "#define
// OUTLINE" draws their back faces pushed out along the normals. Where nothing
// nearer covers them they ring the figure's outline, and they stay behind its
// own front, so a limb in front of a body keeps its edge too.
const char* const kOutlineFragment = R"(#version 330 core
in vec4 v_color;
in float v_depth;
uniform float u_shade;  // share of the figure's own colour the edge keeps
uniform int u_fog;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;
void main() {
  // A deep tone of the figure's own colour, not black: it reads as a drawn edge.
  vec3 color = v_color.rgb * u_shade;
  if (u_fog == 1) {
    float span = max(u_fogRange.y - u_fogRange.x, 1e-4);
    color = mix(u_fogColor, color, clamp((u_fogRange.y - v_depth) / span, 0.0, 1.0));
  }
  o_color = vec4(color, 1.0);
}
)";

// Takes no attributes: a draw of three vertices gives ids 0, 1 and 2, which become (-1, -1), (3,
// -1) and (-1, 3). The triangle overshoots the screen on two sides, and clipping leaves exactly
// the full view without a diagonal seam. With z = w = 1 it lies on the far plane, so against a
// depth buffer cleared to 1 a strict "less" test would reject it; the test must accept equality or
// be off.
const char* const kSkyVertex = R"(#version 330 core
out vec2 v_ndc;
void main() {
  // One triangle that covers the screen.
  vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
  v_ndc = p;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Unprojects the pixel's point on the far plane and subtracts the eye to get the view ray, so
// `u_eye` and the inverse matrix must come from the same camera. `dir.y` is the sine of the
// elevation. Both branches give `u_horizon` at 0, which leaves no seam there. The exponent must be
// above 0, as `pow(0, 0)` is undefined in GLSL; below 1 it thins the horizon band: with 0.5, a
// height of 0.25 is already halfway to `u_top`.
const char* const kSkyFragment = R"(#version 330 core
in vec2 v_ndc;
uniform mat4 u_inverseViewProjection;
uniform vec3 u_eye;
uniform vec3 u_top;
uniform vec3 u_horizon;
uniform vec3 u_bottom;
uniform float u_exponent;
out vec4 o_color;
void main() {
  vec4 p = u_inverseViewProjection * vec4(v_ndc, 1.0, 1.0);
  vec3 dir = normalize(p.xyz / p.w - u_eye);
  float y = clamp(dir.y, -1.0, 1.0);
  vec3 c = y >= 0.0 ? mix(u_horizon, u_top, pow(y, u_exponent))
                    : mix(u_horizon, u_bottom, pow(-y, u_exponent));
  o_color = vec4(c, 1.0);
}
)";

const char* const kBillboardVertex = R"(#version 330 core
layout(location = 0) in vec2 a_corner;         // -0.5 .. 0.5
layout(location = 1) in vec4 i_positionSize;   // world position, edge length
layout(location = 2) in vec4 i_color;
layout(location = 3) in vec2 i_lookSpin;       // look, turn in [0, 1)
uniform mat4 u_view;
uniform mat4 u_projection;
uniform vec3 u_right;
uniform vec3 u_up;
out vec2 v_corner;
out vec4 v_color;
out float v_depth;
flat out int v_look;
out float v_facing;
void main() {
  v_look = int(i_lookSpin.x + 0.5);
  // A particle turning about its upright axis (a coin, a scrap of confetti)
  // narrows to its edge and back; one that does not turn stays face-on.
  float facing = cos(6.2831853 * i_lookSpin.y);
  float width = max(abs(facing), 0.12);
  v_facing = facing;
  vec3 world = i_positionSize.xyz + (u_right * a_corner.x * width + u_up * a_corner.y) * i_positionSize.w;
  vec4 eye = u_view * vec4(world, 1.0);
  v_depth = -eye.z;
  v_corner = a_corner * 2.0;
  v_color = i_color;
  gl_Position = u_projection * eye;
}
)";

// `v_corner` runs from -1 to 1, so r reaches 1.41 in the quad's corners; each look fades to
// nothing before that, and the discard drops those pixels. A look outside 1 to 4 is drawn as a
// flake. The spark's exponent of 0.55 makes its points: (0.3, 0) gives q = 0.52 and is solid,
// while (0.3, 0.3) gives 1.03 and is empty. Fog tints the colour but leaves alpha alone, so
// blending has to use straight, not premultiplied, alpha.
const char* const kBillboardFragment = R"(#version 330 core
in vec2 v_corner;
in vec4 v_color;
in float v_depth;
flat in int v_look;
in float v_facing;
uniform int u_fog;
uniform vec3 u_fogColor;
uniform vec2 u_fogRange;
out vec4 o_color;
void main() {
  float r = length(v_corner);
  vec3 color = v_color.rgb;
  float a = v_color.a;
  if (v_look == 1) {
    // Coin: a darker rim round a face that is brightest when it turns to the
    // camera, where a white glint crosses it.
    a *= 1.0 - smoothstep(0.86, 1.0, r);
    float face = abs(v_facing);
    color *= mix(0.7, 1.1, face) * (r > 0.68 ? 0.8 : 1.0);
    float streak = 1.0 - smoothstep(0.0, 0.28, abs(v_corner.x + v_corner.y * 0.6 + 0.15));
    color = mix(color, vec3(1.0), smoothstep(0.82, 1.0, face) * streak * 0.85);
  } else if (v_look == 2) {
    // Spark: a four-pointed star, white-hot in the middle.
    float q = pow(abs(v_corner.x), 0.55) + pow(abs(v_corner.y), 0.55);
    a *= 1.0 - smoothstep(0.8, 1.0, q);
    color = mix(color, vec3(1.0), 1.0 - smoothstep(0.0, 0.45, r));
  } else if (v_look == 3) {
    // Glow: soft all the way out, white in the middle.
    float fall = clamp(1.0 - r, 0.0, 1.0);
    a *= fall * fall;
    color = mix(color, vec3(1.0), fall);
  } else if (v_look == 4) {
    // Ring: a thin bright band near the edge.
    a *= 1.0 - smoothstep(0.05, 0.11, abs(r - 0.86));
    color = mix(color, vec3(1.0), 0.35);
  } else {
    // Flake: a crisp round disc with a lighter middle: bright confetti, not blurred blots.
    a *= 1.0 - smoothstep(0.82, 1.0, r);
    color = mix(color, vec3(1.0), 0.35 * (1.0 - smoothstep(0.0, 0.6, r)));
  }
  if (a <= 0.002) discard;
  if (u_fog == 1) {
    float span = max(u_fogRange.y - u_fogRange.x, 1e-4);
    color = mix(u_fogColor, color, clamp((u_fogRange.y - v_depth) / span, 0.0, 1.0));
  }
  o_color = vec4(color, a);
}
)";

// Pixel 0 maps to -1 and `u_screen` to 1, so x = 960 on a 1920-wide screen lands at 0. Depth is
// the same for all shapes, which leaves overlaps to the order of drawing. `v_size` and `v_params`
// are flat and come from one vertex of each triangle, so every vertex of a shape must carry the
// same values.
const char* const kLayer2DVertex = R"(#version 330 core
layout(location = 0) in vec2 a_position;  // pixels, origin bottom-left
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec2 a_local;     // 0..1 across the shape
layout(location = 3) in vec2 a_size;      // shape size in pixels
layout(location = 4) in vec4 a_color;
layout(location = 5) in vec4 a_params;    // shape, corner radius, fill method, fill amount
uniform vec2 u_screen;
out vec2 v_uv;
out vec2 v_local;
flat out vec2 v_size;
out vec4 v_color;
flat out vec4 v_params;
void main() {
  v_uv = a_uv;
  v_local = a_local;
  v_size = a_size;
  v_color = a_color;
  v_params = a_params;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

// The texture always multiplies the colour, so a plain shape needs a white texel bound. Shape 1
// uses a signed distance, negative inside: for 100 x 40 with radius 10, the point (50, 0) gives q
// = (10, -10), d = 0 and half coverage, a one-pixel soft edge. The radius is capped at half the
// shorter side, so a large one makes a pill. Other shape values stay full rectangles. Fills 1 and
// 2 grow from local 0 with the same soft edge, while fill 3 cuts hard; its angle stays below 1, so
// an amount of 1 shows the whole shape.
const char* const kLayer2DFragment = R"(#version 330 core
in vec2 v_uv;
in vec2 v_local;
flat in vec2 v_size;
in vec4 v_color;
flat in vec4 v_params;
uniform sampler2D u_texture;
out vec4 o_color;
const float PI = 3.14159265;
void main() {
  vec4 c = v_color * texture(u_texture, v_uv);
  vec2 p = (v_local - 0.5) * v_size;  // pixels from the centre
  vec2 half_size = v_size * 0.5;
  int shape = int(v_params.x + 0.5);
  float coverage = 1.0;
  if (shape == 1) {
    float r = min(v_params.y, min(half_size.x, half_size.y));
    vec2 q = abs(p) - half_size + r;
    float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
    coverage = clamp(0.5 - d, 0.0, 1.0);
  } else if (shape == 2) {
    // Distance to the ellipse, approximated by scaling the unit circle.
    vec2 e = p / max(half_size, vec2(1e-3));
    float d = (length(e) - 1.0) * min(half_size.x, half_size.y);
    coverage = clamp(0.5 - d, 0.0, 1.0);
  }
  int fill = int(v_params.z + 0.5);
  float amount = v_params.w;
  if (fill == 1) {
    coverage *= clamp(amount * v_size.x - v_local.x * v_size.x + 0.5, 0.0, 1.0);
  } else if (fill == 2) {
    coverage *= clamp(amount * v_size.y - v_local.y * v_size.y + 0.5, 0.0, 1.0);
  } else if (fill == 3) {
    // Clockwise from straight down: 0 at the bottom, 0.25 at the left.
    float t = fract(atan(-p.x, -p.y) / (2.0 * PI) + 1.0);
    if (t > amount) coverage = 0.0;
  }
  c.a *= coverage;
  if (c.a <= 0.002) discard;
  o_color = c;
}
)";

}  // namespace cf::render::gl
