/*
 * Draws a finished Frame with OpenGL 3.3: shadow map, sky, opaque surfaces, figure outlines,
 * transparent surfaces, billboards, then the 2D layer. create() checks the version and builds
 * programs, buffers and vertex layouts once; draw() uploads the frame's data and runs the passes.
 * State owns the GL objects, with meshes and textures cached between frames and refreshed when
 * their source changes. The passes share GL state such as culling, depth writes and the bound
 * framebuffer, so their order matters. A GL context must be current throughout, including at
 * destruction.
 */
#include "platform/render/gl_renderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <iterator>
#include <unordered_map>

#include "platform/render/gl_program.h"
#include "platform/render/gl_shaders.h"

namespace cf::render {
namespace {

// A 4 x 4 float matrix takes 64 bytes and a colour 16. A field added in between would shift what
// bindInstances() points at.
static_assert(sizeof(InstanceData) == 80, "instance layout is read by the vertex shader");
// Position 12, size 4, colour 16, look 4, spin 4 and padding 8 make 48 bytes.
static_assert(sizeof(Billboard) == 48, "billboard layout is read by the vertex shader");
// Position 12, normal 12 and colour 16 bytes.
static_assert(sizeof(ColorVertex) == 40, "geometry layout is read by the vertex shader");
static_assert(sizeof(Vertex) == 24, "mesh layout is read by the vertex shader");

constexpr int kLayerFloats = 16;  // per 2D vertex: pos 2, uv 2, local 2, size 2, colour 4, params 4

// The edge round figures: how far it stands out (world units) and how much of
// the figure's colour it keeps.
constexpr float kOutlineWidth = 0.022f;
constexpr float kOutlineFullAt = 6.0f;  // view depth; nearer, the edge narrows (a rope by the lens)
constexpr float kOutlineShade = 0.3f;

// With a buffer bound, GL takes its pointer arguments as byte offsets into that buffer, hence the
// cast from a number.
const void* offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The GPU copy of one mesh: its buffers and a vertex array that remembers their layout.
struct GpuMesh {
  // Weak, so the cache does not keep a mesh alive; an expired source tells purgeMeshes() that the
  // buffers can go.
  std::weak_ptr<const Mesh> source;
  GLuint vao = 0, vbo = 0, ibo = 0;
  GLsizei indexCount = 0;
};

// The last uploaded state of one texture. The version tells whether the pixels are stale, and the
// size whether the storage can be reused. An id of 0 marks an empty slot.
struct GpuTexture {
  GLuint id = 0;
  uint32_t version = 0;
  int width = 0, height = 0;
};

// The plain and the water program both use this set of locations. One that the linker dropped is
// -1, and GL ignores values set at -1, so a variant may leave some uniforms unused.
struct SurfaceProgram {
  GLuint id = 0;
  GLint view, projection, lit, eye, toLight, lightColor, ambientSky, ambientGround, fog, fogColor, fogRange;
  GLint shadows, shadowMatrix, shadowMap, shadowParams, shadowDistance;
  GLint time, skyTop, skyHorizon;
  GLint groundFinish, groundHollow, driftLength;
};
struct ShadowProgram {
  GLuint id = 0;
  GLint lightViewProjection;
};
struct OutlineProgram {
  GLuint id = 0;
  GLint view, projection, width, shade, fog, fogColor, fogRange;
};
// The renderer's own multisampled target, for windows whose framebuffer has none.
struct MsaaTarget {
  GLuint fbo = 0, color = 0, depth = 0;
  // The size last tried. With an fbo present, samples of 0 mean that this size was tried and could
  // not be used.
  int width = 0, height = 0, samples = 0;
};

// The sun's depth map; rebuilt when the wanted size changes.
struct ShadowMap {
  GLuint fbo = 0, depth = 0;
  // 0 while there is no usable map; setSurfaceScene() then turns shadows off.
  int size = 0;
};
struct SkyProgram {
  GLuint id = 0;
  GLint inverseViewProjection, eye, top, horizon, bottom, exponent;
};
struct BillboardProgram {
  GLuint id = 0;
  GLint view, projection, right, up, fog, fogColor, fogRange;
};
struct LayerProgram {
  GLuint id = 0;
  GLint screen, texture;
};

void setVec3(GLint location, const Vec3& v) { glUniform3f(location, v.x, v.y, v.z); }
void setRgb(GLint location, const Color& c) { glUniform3f(location, c.r, c.g, c.b); }
// glm stores matrices by column, as GL expects, so no transpose is asked for.
void setMat4(GLint location, const Mat4& m) { glUniformMatrix4fv(location, 1, GL_FALSE, &m[0][0]); }

// A shader source with `define` after its version line.
std::string withDefine(const char* source, const char* define) {
  // GLSL wants #version before anything but comments and blanks, so the define cannot simply be
  // put in front. With "#version 330" the newline is at 12 and the text goes in at 13. A source
  // without a newline gets it at the end.
  std::string s = source;
  const size_t eol = s.find('\n');
  s.insert(eol == std::string::npos ? s.size() : eol + 1, define);
  return s;
}

// Points the instance attributes (model matrix, colour) at a batch's range.
void bindInstances(GLuint buffer, uint32_t firstInstance) {
  // The vertex array to change must be bound already, since the pointers are recorded in it.
  // Moving them for each batch stands in for a base instance argument, which GL has only from 4.2
  // on.
  glBindBuffer(GL_ARRAY_BUFFER, buffer);
  // Batch start 3 gives byte 240: the matrix columns lie at 240, 256, 272 and 288 and the colour
  // at 304.
  const size_t base = static_cast<size_t>(firstInstance) * sizeof(InstanceData);
  for (int k = 0; k < 4; ++k) {
    // A mat4 attribute takes four consecutive locations, one for each column, so the matrix fills
    // 3 to 6.
    glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                          offset(base + sizeof(Vec4) * k));
  }
  glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, sizeof(InstanceData),
                        offset(base + offsetof(InstanceData, color)));
}

}  // namespace

// The GL objects and caches behind a GlRenderer. Ids start at 0, which GL's delete calls ignore,
// so a State whose build() stopped halfway can still be destroyed.
struct GlRenderer::State {
  SurfaceProgram surface;
  SurfaceProgram water;
  ShadowProgram shadow;
  OutlineProgram outline;
  ShadowMap shadowMap;
  MsaaTarget msaa;
  int wantedSamples = 0;  // 0: draw straight into the window's framebuffer
  SkyProgram sky;
  BillboardProgram billboard;
  LayerProgram layer2d;
  GLuint instanceVbo = 0;
  // Keyed by address, which a new mesh may inherit from a dead one; gpuMesh() checks the weak
  // reference before trusting an entry.
  std::unordered_map<const Mesh*, GpuMesh> meshes;
  GLuint geometryVao = 0, geometryVbo = 0, geometryIbo = 0;
  GLuint billboardVao = 0, billboardCorners = 0, billboardVbo = 0;
  // The core profile refuses to draw without a bound vertex array, even when a shader reads no
  // attributes, as with the sky.
  GLuint emptyVao = 0;
  GLuint layerVao = 0, layerVbo = 0, layerIbo = 0;
  // How many quads the shared index buffer covers; it grows and does not shrink.
  size_t layerQuadCapacity = 0;
  GLuint whiteTexture = 0;
  std::vector<GpuTexture> textures;  // by id - 1
  std::vector<float> layerVertices;
  int framesSincePurge = 0;
  // Shared by the shadow map message and the GL error message: whichever comes first is the one
  // that gets printed.
  bool reportedError = false;

  ~State();
  bool build(std::string& error);
  GpuMesh& gpuMesh(const MeshRef& mesh);
  void purgeMeshes();
  void syncTextures(const TextureStore& store);
  GLuint textureFor(TextureId id) const;
  bool buildSurface(SurfaceProgram& p, const char* define, std::string& error);
  void setSurfaceScene(const SurfaceProgram& p, const Frame& frame, const CameraView& camera);
  bool ensureShadowMap(int size);
  bool ensureMsaa(int width, int height);
  void drawShadowMap(const Frame& frame, GLint targetFbo, int width, int height, GlStats& stats);
  void drawSky(const Frame& frame, const CameraView& camera);
  void drawBatches(const DrawList& list, bool transparent, GlStats& stats);
  void drawGeometry(const DrawList& list, bool transparent, GlStats& stats);
  void drawOutlines(const Frame& frame, const CameraView& camera, GlStats& stats);
  // The opaque batches and geometry ranges of one shading kind, with the program bound.
  template <typename Takes>
  void drawOpaque(const DrawList& list, Takes takes, GlStats& stats);
  void drawBillboards(const Frame& frame, const CameraView& camera, GlStats& stats);
  void drawLayer(const Layer2D& layer, int width, int height, GlStats& stats);
};

// Needs the context that created the objects to be current; it runs when the GlRenderer goes away
// or when create() gives up.
GlRenderer::State::~State() {
  for (auto& [key, m] : meshes) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
  }
  for (GpuTexture& t : textures) glDeleteTextures(1, &t.id);
  const GLuint buffers[] = {instanceVbo, geometryVbo,  geometryIbo, billboardCorners,
                            billboardVbo, layerVbo,    layerIbo};
  glDeleteBuffers(static_cast<GLsizei>(std::size(buffers)), buffers);
  const GLuint arrays[] = {geometryVao, billboardVao, emptyVao, layerVao};
  glDeleteVertexArrays(static_cast<GLsizei>(std::size(arrays)), arrays);
  glDeleteTextures(1, &whiteTexture);
  glDeleteTextures(1, &shadowMap.depth);
  const GLuint msaaBuffers[] = {msaa.color, msaa.depth};
  glDeleteRenderbuffers(2, msaaBuffers);
  glDeleteFramebuffers(1, &msaa.fbo);
  glDeleteFramebuffers(1, &shadowMap.fbo);
  for (GLuint p : {surface.id, water.id, shadow.id, outline.id, sky.id, billboard.id, layer2d.id}) glDeleteProgram(p);
}

// Stops at the first program that fails, with the log in `error`. What was made before that is
// released by the destructor.
bool GlRenderer::State::build(std::string& error) {
  // 1. Programs.
  if (!buildSurface(surface, "", error) || !buildSurface(water, "#define WATER 1\n", error)) return false;
  shadow.id = gl::buildProgram(gl::kShadowVertex, gl::kShadowFragment, error);
  if (!shadow.id) return false;
  // The outline reuses the surface's vertex shader with OUTLINE defined, so the hull gets the same
  // attributes as the surface it surrounds.
  outline.id = gl::buildProgram(withDefine(gl::kSurfaceVertex, "#define OUTLINE 1\n").c_str(), gl::kOutlineFragment, error);
  if (!outline.id) return false;
  sky.id = gl::buildProgram(gl::kSkyVertex, gl::kSkyFragment, error);
  if (!sky.id) return false;
  billboard.id = gl::buildProgram(gl::kBillboardVertex, gl::kBillboardFragment, error);
  if (!billboard.id) return false;
  layer2d.id = gl::buildProgram(gl::kLayer2DVertex, gl::kLayer2DFragment, error);
  if (!layer2d.id) return false;
  auto u = [](GLuint p, const char* n) { return gl::uniform(p, n); };
  shadow.lightViewProjection = u(shadow.id, "u_lightViewProjection");
  outline.view = u(outline.id, "u_view");
  outline.projection = u(outline.id, "u_projection");
  outline.width = u(outline.id, "u_width");
  outline.shade = u(outline.id, "u_shade");
  outline.fog = u(outline.id, "u_fog");
  outline.fogColor = u(outline.id, "u_fogColor");
  outline.fogRange = u(outline.id, "u_fogRange");
  surface.fog = u(surface.id, "u_fog");
  surface.fogColor = u(surface.id, "u_fogColor");
  surface.fogRange = u(surface.id, "u_fogRange");
  sky.inverseViewProjection = u(sky.id, "u_inverseViewProjection");
  sky.eye = u(sky.id, "u_eye");
  sky.top = u(sky.id, "u_top");
  sky.horizon = u(sky.id, "u_horizon");
  sky.bottom = u(sky.id, "u_bottom");
  sky.exponent = u(sky.id, "u_exponent");
  billboard.view = u(billboard.id, "u_view");
  billboard.projection = u(billboard.id, "u_projection");
  billboard.right = u(billboard.id, "u_right");
  billboard.up = u(billboard.id, "u_up");
  billboard.fog = u(billboard.id, "u_fog");
  billboard.fogColor = u(billboard.id, "u_fogColor");
  billboard.fogRange = u(billboard.id, "u_fogRange");
  layer2d.screen = u(layer2d.id, "u_screen");
  layer2d.texture = u(layer2d.id, "u_texture");

  // 2. Buffers and vertex layouts.
  glGenBuffers(1, &instanceVbo);
  glGenVertexArrays(1, &emptyVao);

  glGenVertexArrays(1, &geometryVao);
  glGenBuffers(1, &geometryVbo);
  glGenBuffers(1, &geometryIbo);
  // What follows is recorded in this vertex array, including the buffer each attribute reads from.
  // draw() can therefore refill the buffers later without describing the layout again.
  glBindVertexArray(geometryVao);
  glBindBuffer(GL_ARRAY_BUFFER, geometryVbo);
  // Locations 0 to 2 come from the buffer. 3 to 7 stay disabled here, so geometry takes the
  // constant matrix and colour that draw() sets.
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), offset(offsetof(ColorVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), offset(offsetof(ColorVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(ColorVertex), offset(offsetof(ColorVertex, color)));
  // The index buffer binding belongs to the vertex array, so it must be made while that array is
  // bound.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, geometryIbo);

  glGenVertexArrays(1, &billboardVao);
  glGenBuffers(1, &billboardCorners);
  glGenBuffers(1, &billboardVbo);
  glBindVertexArray(billboardVao);
  // Corners of a unit square around the origin, in order round its edge, as the triangle fan in
  // drawBillboards() needs them.
  const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
  glBindBuffer(GL_ARRAY_BUFFER, billboardCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
  glEnableVertexAttribArray(1);
  // One vec4 covers position and size, which lie next to each other in Billboard: the size arrives
  // as w.
  glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), offset(0));
  // A divisor of 1 moves to the next billboard once per instance; the four corners at location 0
  // advance per vertex.
  glVertexAttribDivisor(1, 1);
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Billboard), offset(offsetof(Billboard, color)));
  glVertexAttribDivisor(2, 1);
  glEnableVertexAttribArray(3);
  // Two floats, look and spin; the padding after them is not read.
  glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, sizeof(Billboard), offset(offsetof(Billboard, look)));
  glVertexAttribDivisor(3, 1);

  glGenVertexArrays(1, &layerVao);
  glGenBuffers(1, &layerVbo);
  glGenBuffers(1, &layerIbo);
  glBindVertexArray(layerVao);
  glBindBuffer(GL_ARRAY_BUFFER, layerVbo);
  const GLsizei stride = kLayerFloats * sizeof(float);
  // Float counts in the order drawLayer() writes them. The offsets come out as 0, 2, 4, 6, 8 and
  // 12, and the sum is kLayerFloats. A change here must be made there too.
  const int sizes[] = {2, 2, 2, 2, 4, 4};
  size_t at = 0;
  for (int i = 0; i < 6; ++i) {
    glEnableVertexAttribArray(i);
    glVertexAttribPointer(i, sizes[i], GL_FLOAT, GL_FALSE, stride, offset(at * sizeof(float)));
    at += sizes[i];
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIbo);
  // Unbound so that a later index buffer binding cannot change the layer's vertex array by
  // accident.
  glBindVertexArray(0);

  // 3. A white texel for untextured quads, so the 2D shader always samples.
  const uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &whiteTexture);
  glBindTexture(GL_TEXTURE_2D, whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  // GL's default minifying filter wants mipmaps; a texture without them would be incomplete and
  // not sample as white.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  return true;
}

// The surface program, or its water variant with `define` after the version line.
bool GlRenderer::State::buildSurface(SurfaceProgram& p, const char* define, std::string& error) {
  // Both shaders get the same define, so the two stages agree on which variant they are.
  p.id = gl::buildProgram(withDefine(gl::kSurfaceVertex, define).c_str(), withDefine(gl::kSurfaceFragment, define).c_str(),
                          error);
  if (!p.id) return false;
  auto u = [&p](const char* n) { return gl::uniform(p.id, n); };
  p.view = u("u_view");
  p.projection = u("u_projection");
  p.lit = u("u_lit");
  p.eye = u("u_eye");
  p.toLight = u("u_toLight");
  p.lightColor = u("u_lightColor");
  p.ambientSky = u("u_ambientSky");
  p.ambientGround = u("u_ambientGround");
  p.fog = u("u_fog");
  p.fogColor = u("u_fogColor");
  p.fogRange = u("u_fogRange");
  p.shadows = u("u_shadows");
  p.shadowMatrix = u("u_shadowMatrix");
  p.shadowMap = u("u_shadowMap");
  p.shadowParams = u("u_shadowParams");
  p.shadowDistance = u("u_shadowDistance");
  p.time = u("u_time");
  p.skyTop = u("u_skyTop");
  p.skyHorizon = u("u_skyHorizon");
  p.groundFinish = u("u_groundFinish");
  p.groundHollow = u("u_groundHollow");
  p.driftLength = u("u_driftLength");
  return true;
}

// Returns the GPU copy of a mesh, uploading it on first use or when the entry belonged to another
// mesh. The reference survives later insertions, since unordered_map does not move its elements;
// purgeMeshes() may end it. The caller binds the vertex array itself, as a cache hit leaves the
// binding alone.
GpuMesh& GlRenderer::State::gpuMesh(const MeshRef& mesh) {
  GpuMesh& g = meshes[mesh.get()];
  // A dead mesh whose address was reused must not show its old triangles.
  if (g.vao && g.source.lock() == mesh) return g;
  // A reused entry keeps its GL names, and the uploads below replace their contents.
  if (!g.vao) {
    glGenVertexArrays(1, &g.vao);
    glGenBuffers(1, &g.vbo);
    glGenBuffers(1, &g.ibo);
  }
  g.source = mesh;
  g.indexCount = static_cast<GLsizei>(mesh->indices.size());
  glBindVertexArray(g.vao);
  glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->vertices.size() * sizeof(Vertex)),
               mesh->vertices.data(), GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(offsetof(Vertex, normal)));
  // Meshes have no colour per vertex; with the array off, the shader reads the constant white that
  // draw() sets at location 2.
  glDisableVertexAttribArray(2);
  // Switches on locations 3 to 7, four matrix columns and a colour, one step per instance. Their
  // pointers are still unset: bindInstances() has to run before the draw.
  for (int k = 0; k < 5; ++k) {
    glEnableVertexAttribArray(3 + k);
    glVertexAttribDivisor(3 + k, 1);
  }
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER,
               static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)),
               mesh->indices.data(), GL_STATIC_DRAW);
  return g;
}

// Frees the buffers of meshes that no longer exist elsewhere. draw() runs it now and then, as a
// dead entry costs memory but is not drawn.
void GlRenderer::State::purgeMeshes() {
  for (auto it = meshes.begin(); it != meshes.end();) {
    if (it->second.source.expired()) {
      glDeleteVertexArrays(1, &it->second.vao);
      glDeleteBuffers(1, &it->second.vbo);
      glDeleteBuffers(1, &it->second.ibo);
      // erase() hands back the next valid iterator, so the loop must not step again in this
      // branch.
      it = meshes.erase(it);
    } else {
      ++it;
    }
  }
}

// Brings the GPU textures in line with the store: frees removed ones, uploads new or changed ones
// and skips the rest. It binds on the active texture unit, which is why the passes leave unit 0
// active.
void GlRenderer::State::syncTextures(const TextureStore& store) {
  const TextureId end = store.endId();
  // Ids start at 1 and `end` is one past the last, so an end of 4 means three slots, with id 1 in
  // slot 0.
  if (textures.size() < end - 1) textures.resize(end - 1);
  // Rows are tightly packed. With GL's default alignment of 4, a coverage image 5 texels wide
  // would be read as 8 bytes per row and come out skewed.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  for (TextureId id = 1; id < end; ++id) {
    GpuTexture& g = textures[id - 1];
    const TextureImage* image = store.get(id);
    if (!image) {
      if (g.id) glDeleteTextures(1, &g.id);
      // Resets the version and size as well, so an image that later gets this id is uploaded from
      // scratch.
      g = {};
      continue;
    }
    if (g.id && g.version == image->version) continue;
    const bool alpha = image->format == TextureFormat::Alpha8;
    const GLenum format = alpha ? GL_RED : GL_RGBA;
    if (!g.id) glGenTextures(1, &g.id);
    glBindTexture(GL_TEXTURE_2D, g.id);
    // Same size: overwrite the storage in place. A fresh slot has size 0 x 0, so an image with
    // texels first takes the other branch, which allocates.
    if (g.width == image->width && g.height == image->height) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image->width, image->height, format,
                      GL_UNSIGNED_BYTE, image->pixels.data());
    } else {
      glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, image->width, image->height, 0,
                   format, GL_UNSIGNED_BYTE, image->pixels.data());
    }
    const GLint filter = image->smooth ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    // Without clamping, linear filtering would blend texels from the opposite edge into the
    // border.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (alpha) {
      // Coverage textures read as white with the coverage as alpha.
      const GLint swizzle[] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
      glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
    }
    g.version = image->version;
    g.width = image->width;
    g.height = image->height;
  }
}

// Id 0, an id past the table and an empty slot give the white texel, so a quad without an image
// shows its plain colour.
GLuint GlRenderer::State::textureFor(TextureId id) const {
  if (id == 0 || id > textures.size() || !textures[id - 1].id) return whiteTexture;
  return textures[id - 1].id;
}

// Uniform values stay with their program, so draw() calls this once for each of the two surface
// programs and the passes afterwards set just the shading kind. The parameter hides the member of
// the same name; shadowMap is the member.
void GlRenderer::State::setSurfaceScene(const SurfaceProgram& surface, const Frame& frame, const CameraView& camera) {
  glUseProgram(surface.id);
  setMat4(surface.view, viewMatrix(camera));
  setMat4(surface.projection, projectionMatrix(camera));
  setVec3(surface.eye, camera.position);
  // The frame stores the way the light travels, the shader wants the way towards it. The direction
  // must not be zero, or normalising gives NaN.
  const Vec3 toLight = -glm::normalize(frame.light.direction);
  setVec3(surface.toLight, toLight);
  const Color& lc = frame.light.color;
  const float k = frame.light.intensity;
  // Colour and intensity go in as one product, so intensity 0 removes the sun and leaves the
  // ambient light.
  glUniform3f(surface.lightColor, lc.r * k, lc.g * k, lc.b * k);
  setRgb(surface.ambientSky, frame.ambient.sky);
  setRgb(surface.ambientGround, frame.ambient.ground);
  glUniform1i(surface.fog, frame.fog.enabled ? 1 : 0);
  setRgb(surface.fogColor, frame.fog.color);
  glUniform2f(surface.fogRange, frame.fog.start, frame.fog.end);
  glUniform1f(surface.time, frame.time);
  const GroundState& ground = frame.ground;
  glUniform4f(surface.groundFinish, ground.patches, ground.speckle, ground.sparkle, ground.drift);
  setRgb(surface.groundHollow, ground.hollow);
  // Keeps the crest distance at 0.5 or more, so a length of 0 cannot reach the shader.
  glUniform1f(surface.driftLength, std::max(ground.driftLength, 0.5f));
  // Water reflects the sky it is seen under; under a plain background, the fog's colour.
  const bool sky = frame.clearMode == ClearMode::Sky;
  setRgb(surface.skyTop, sky ? frame.sky.top : frame.fog.color);
  setRgb(surface.skyHorizon, sky ? frame.sky.horizon : frame.fog.color);
  // Reads the size that ensureShadowMap() left, so drawShadowMap() has to run first in the frame.
  const bool shadows = frame.shadow.enabled && shadowMap.size > 0;
  glUniform1i(surface.shadows, shadows ? 1 : 0);
  // The map sits on unit 1, away from unit 0, where the 2D layer's textures are bound. The sampler
  // is assigned even when shadows are off.
  glUniform1i(surface.shadowMap, 1);
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadowMap.depth);
  // Back to unit 0, as code that binds textures later relies on it.
  glActiveTexture(GL_TEXTURE0);
  if (!shadows) return;
  setMat4(surface.shadowMatrix, frame.shadow.lightViewProjection);
  // The size of one texel in texture coordinates, such as 1 / 2048, then the same texel in world
  // units, then the strength.
  glUniform3f(surface.shadowParams, 1.0f / static_cast<float>(shadowMap.size), frame.shadow.texelSize,
              frame.shadow.strength);
  glUniform1f(surface.shadowDistance, frame.shadow.distance);
}

// Makes the multisampled target fit the given size and tells whether it can be used. The answer
// for a size is remembered, failure included, so a driver that cannot do it is asked again only
// after a resize.
bool GlRenderer::State::ensureMsaa(int width, int height) {
  if (msaa.fbo && msaa.width == width && msaa.height == height) return msaa.samples > 0;
  if (!msaa.fbo) {
    glGenFramebuffers(1, &msaa.fbo);
    glGenRenderbuffers(1, &msaa.color);
    glGenRenderbuffers(1, &msaa.depth);
  }
  GLint most = 0;
  glGetIntegerv(GL_MAX_SAMPLES, &most);
  // Wanting 8 samples on a driver that offers 4 gives 4.
  const int samples = std::min(wantedSamples, static_cast<int>(most));
  glBindRenderbuffer(GL_RENDERBUFFER, msaa.color);
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, width, height);
  glBindRenderbuffer(GL_RENDERBUFFER, msaa.depth);
  // Colour and depth need the same sample count, or the framebuffer is not complete.
  glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
  glBindFramebuffer(GL_FRAMEBUFFER, msaa.fbo);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, msaa.color);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, msaa.depth);
  const bool complete = samples > 1 && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  // Leaves framebuffer 0 bound, so draw() reads the window's binding before this call and binds
  // its target after it.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  msaa.width = width;
  msaa.height = height;
  msaa.samples = complete ? samples : 0;
  return complete;
}

// Makes the depth map fit the wanted size. After a failure the size stays 0, so the next frame
// tries again, but the message is printed once at most. It may leave the map's framebuffer bound;
// drawShadowMap() puts the right one back.
bool GlRenderer::State::ensureShadowMap(int size) {
  if (shadowMap.size == size) return true;
  if (!shadowMap.fbo) glGenFramebuffers(1, &shadowMap.fbo);
  if (!shadowMap.depth) glGenTextures(1, &shadowMap.depth);
  glBindTexture(GL_TEXTURE_2D, shadowMap.depth);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
  // Hardware comparison with linear filtering: every tap is already a 2 x 2 blend.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  // Sampling returns the result of comparing a reference depth with the stored one, not the depth
  // itself. With LEQUAL a point no farther from the sun than the stored depth counts as lit.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap.depth, 0);
  // No colour is attached, and older GL versions call such a framebuffer incomplete unless drawing
  // and reading colour are both switched off. The setting belongs to this framebuffer, not to the
  // window's.
  glDrawBuffer(GL_NONE);
  glReadBuffer(GL_NONE);
  const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
  shadowMap.size = complete ? size : 0;
  if (!complete && !reportedError) {
    std::fprintf(stderr, "render: no shadow map on this driver; drawing without shadows\n");
    reportedError = true;
  }
  return complete;
}

// Draws with whatever program is bound, so the shadow and outline passes share it and differ in
// program, state and the shadings they accept. It counts draw calls but not instances, which
// drawBatches() counts once per frame.
template <typename Takes>
void GlRenderer::State::drawOpaque(const DrawList& list, Takes takes, GlStats& stats) {
  for (const MeshBatch& b : list.batches) {
    if (b.transparent || !takes(b.shading) || b.instanceCount == 0) continue;
    GpuMesh& g = gpuMesh(b.mesh);
    glBindVertexArray(g.vao);
    // After the vertex array is bound, because the pointers are stored in it.
    bindInstances(instanceVbo, b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instanceCount));
    ++stats.drawCalls;
  }
  // The ranges share one vertex array and index buffer. Their vertices are already in world space,
  // so the constant identity matrix from draw() applies.
  glBindVertexArray(geometryVao);
  for (const GeometryDraw& d : list.geometryDraws) {
    if (d.transparent || !takes(d.shading)) continue;
    // The offset is in bytes: a first index of 6 starts at byte 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT, offset(d.firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
}

// Opaque lit meshes and ropes, seen from the sun, into the depth map.
void GlRenderer::State::drawShadowMap(const Frame& frame, GLint targetFbo, int width, int height, GlStats& stats) {
  if (!frame.shadow.enabled || !ensureShadowMap(frame.shadow.mapSize)) {
    // Needed on this path too, since a failed ensureShadowMap() can leave its own framebuffer
    // bound. The viewport has not been touched yet.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFbo));
    return;
  }
  glBindFramebuffer(GL_FRAMEBUFFER, shadowMap.fbo);
  glViewport(0, 0, shadowMap.size, shadowMap.size);
  // Clears only while depth writes are on, which draw() has made sure of.
  glClear(GL_DEPTH_BUFFER_BIT);
  glUseProgram(shadow.id);
  setMat4(shadow.lightViewProjection, frame.shadow.lightViewProjection);
  // Thin shapes (the rope, limbs) must cast from either side.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  // Pushes the stored depth away from the sun, more on slopes than on flat faces, so that a lit
  // surface does not shadow itself through rounding.
  glPolygonOffset(1.5f, 2.0f);
  // Unlit and water surfaces are not accepted, so they cast no shadow.
  drawOpaque(frame.draws, [](Shading s) { return s == Shading::Lit || s == Shading::Ground || s == Shading::Figure; },
             stats);
  glDisable(GL_POLYGON_OFFSET_FILL);
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFbo));
  // The viewport is not part of the framebuffer, so the frame's size must be put back by hand.
  glViewport(0, 0, width, height);
}

void GlRenderer::State::drawSky(const Frame& frame, const CameraView& camera) {
  glUseProgram(sky.id);
  // Lets the shader turn a point on the screen back into a direction in the world.
  setMat4(sky.inverseViewProjection, glm::inverse(viewProjection(camera)));
  setVec3(sky.eye, camera.position);
  setRgb(sky.top, frame.sky.top);
  setRgb(sky.horizon, frame.sky.horizon);
  setRgb(sky.bottom, frame.sky.bottom);
  // Keeps the exponent above zero, so a gradient left at 0 still has a defined power.
  glUniform1f(sky.exponent, std::max(frame.sky.exponent, 1e-3f));
  glBindVertexArray(emptyVao);
  // The sky ignores depth and writes none. The buffer keeps its cleared value, so what is drawn
  // afterwards lands in front of it.
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  // No vertex arrays are enabled, so the vertex shader has gl_VertexID alone to tell the three
  // corners apart.
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
  glEnable(GL_DEPTH_TEST);
}

// Runs once for opaque and once for transparent batches and keeps the list's order, which for
// transparent ones is far to near. Both surface programs must have had setSurfaceScene() in this
// frame.
void GlRenderer::State::drawBatches(const DrawList& list, bool transparent, GlStats& stats) {
  // Set here because drawGeometry() turns culling off and may have run just before.
  glEnable(GL_CULL_FACE);
  // The address of the last program's id field serves as its identity, so a run of batches with
  // the same program binds it once.
  const GLuint* current = nullptr;
  for (const MeshBatch& b : list.batches) {
    if (b.transparent != transparent || b.instanceCount == 0) continue;
    const SurfaceProgram& p = b.shading == Shading::Water ? water : surface;
    if (current != &p.id) {
      glUseProgram(p.id);
      current = &p.id;
    }
    GpuMesh& g = gpuMesh(b.mesh);
    // Codes for the shader: 0 unlit, 2 ground, 1 for the others, which here are lit, figure and
    // water.
    glUniform1i(p.lit, b.shading == Shading::Unlit ? 0 : b.shading == Shading::Ground ? 2 : 1);
    glBindVertexArray(g.vao);
    bindInstances(instanceVbo, b.firstInstance);
    glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr,
                            static_cast<GLsizei>(b.instanceCount));
    ++stats.drawCalls;
    stats.instances += static_cast<int>(b.instanceCount);
  }
}

// Draws the frame's ranges of ropes and trails with the plain surface program, whatever their
// shading. Culling is left off, so a later pass that needs it has to turn it on.
void GlRenderer::State::drawGeometry(const DrawList& list, bool transparent, GlStats& stats) {
  glUseProgram(surface.id);
  // Ribbons are seen from both sides.
  glDisable(GL_CULL_FACE);
  glBindVertexArray(geometryVao);
  for (const GeometryDraw& d : list.geometryDraws) {
    if (d.transparent != transparent) continue;
    // Two cases here: unlit gives 0, and the remaining shadings give 1, ground included.
    glUniform1i(surface.lit, d.shading == Shading::Unlit ? 0 : 1);
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(d.indexCount), GL_UNSIGNED_INT,
                   offset(d.firstIndex * sizeof(uint32_t)));
    ++stats.drawCalls;
  }
}

// After the opaque surfaces, so their depth already hides most of each hull.
void GlRenderer::State::drawOutlines(const Frame& frame, const CameraView& camera, GlStats& stats) {
  const DrawList& list = frame.draws;
  bool any = false;
  for (const MeshBatch& b : list.batches) any = any || (b.shading == Shading::Figure && !b.transparent);
  for (const GeometryDraw& d : list.geometryDraws) any = any || (d.shading == Shading::Figure && !d.transparent);
  // Without a figure in the frame the program and its uniforms are not touched.
  if (!any) return;
  glUseProgram(outline.id);
  setMat4(outline.view, viewMatrix(camera));
  setMat4(outline.projection, projectionMatrix(camera));
  // The full width and the view depth from which it applies: 0.022 world units at depth 6 and
  // beyond.
  glUniform2f(outline.width, kOutlineWidth, kOutlineFullAt);
  glUniform1f(outline.shade, kOutlineShade);
  glUniform1i(outline.fog, frame.fog.enabled ? 1 : 0);
  setRgb(outline.fogColor, frame.fog.color);
  glUniform2f(outline.fogRange, frame.fog.start, frame.fog.end);
  // drawGeometry() has just switched culling off, and the hull depends on it.
  glEnable(GL_CULL_FACE);
  // With the front faces dropped, just the far side of the widened hull is drawn. The figure's own
  // depth hides its middle, and a rim remains around the silhouette.
  glCullFace(GL_FRONT);
  drawOpaque(list, [](Shading s) { return s == Shading::Figure; }, stats);
  // The transparent pass that follows expects back faces to be culled.
  glCullFace(GL_BACK);
}



void GlRenderer::State::drawBillboards(const Frame& frame, const CameraView& camera,
                                       GlStats& stats) {
  const auto& list = frame.draws.billboards;
  if (list.empty()) return;
  glUseProgram(billboard.id);
  setMat4(billboard.view, viewMatrix(camera));
  setMat4(billboard.projection, projectionMatrix(camera));
  // The camera's own axes in world space; corners spread along them keep the squares facing the
  // camera.
  setVec3(billboard.right, camera.rotation * kRight);
  setVec3(billboard.up, camera.rotation * kUp);
  glUniform1i(billboard.fog, frame.fog.enabled ? 1 : 0);
  setRgb(billboard.fogColor, frame.fog.color);
  glUniform2f(billboard.fogRange, frame.fog.start, frame.fog.end);
  glBindVertexArray(billboardVao);
  glBindBuffer(GL_ARRAY_BUFFER, billboardVbo);
  // Uploaded as they lie in the list. finish() sorted them far to near, and instances blend in
  // that order.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.size() * sizeof(Billboard)),
               list.data(), GL_STREAM_DRAW);
  glDisable(GL_CULL_FACE);
  // Four corners per square, one instance per billboard, in a single draw.
  glDrawArraysInstanced(GL_TRIANGLE_FAN, 0, 4, static_cast<GLsizei>(list.size()));
  ++stats.drawCalls;
}

// Expands the 2D quads into vertices and draws them in order, breaking the run where the texture
// changes. It expects blending on and the depth test off, which draw() sets before the call.
void GlRenderer::State::drawLayer(const Layer2D& layer, int width, int height, GlStats& stats) {
  const auto& quads = layer.quads();
  if (quads.empty()) return;
  // 1. Vertices of every quad; indices are shared and only grow.
  layerVertices.clear();
  layerVertices.reserve(quads.size() * 4 * kLayerFloats);
  for (const Quad2D& q : quads) {
    // Measured along two edges, so a rotated quad keeps its true width and height.
    const Vec2 size(glm::distance(q.corners[0], q.corners[1]),
                    glm::distance(q.corners[0], q.corners[3]));
    // Texture coordinates follow the corner order: the first edge runs along u and the next along
    // v.
    const Vec2 uv[4] = {q.uvMin, {q.uvMax.x, q.uvMin.y}, q.uvMax, {q.uvMin.x, q.uvMax.y}};
    const Vec2 local[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const float params[4] = {static_cast<float>(q.shape), q.cornerRadius,
                             static_cast<float>(q.fill), q.fillAmount};
    // Size, colour and parameters are repeated on all four corners, so the shader sees them
    // unchanged across the quad.
    for (int i = 0; i < 4; ++i) {
      const float v[kLayerFloats] = {q.corners[i].x, q.corners[i].y, uv[i].x, uv[i].y,
                                     local[i].x, local[i].y, size.x, size.y,
                                     q.color.r, q.color.g, q.color.b, q.color.a,
                                     params[0], params[1], params[2], params[3]};
      layerVertices.insert(layerVertices.end(), v, v + kLayerFloats);
    }
  }
  glBindVertexArray(layerVao);
  glBindBuffer(GL_ARRAY_BUFFER, layerVbo);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(layerVertices.size() * sizeof(float)),
               layerVertices.data(), GL_STREAM_DRAW);
  if (quads.size() > layerQuadCapacity) {
    // At least doubles: 10 quads after 0 give room for 10, and 11 after that give 20. A slowly
    // growing UI thus rarely rebuilds the indices.
    layerQuadCapacity = std::max(quads.size(), layerQuadCapacity * 2);
    std::vector<uint32_t> indices;
    indices.reserve(layerQuadCapacity * 6);
    for (uint32_t i = 0; i < layerQuadCapacity; ++i) {
      const uint32_t b = i * 4;
      // Two triangles that share a diagonal: quad 1 gives 4, 5, 6 and 4, 6, 7.
      indices.insert(indices.end(), {b, b + 1, b + 2, b, b + 2, b + 3});
    }
    // The layer's vertex array is bound, so this binding is stored in it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, layerIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
  }
  // 2. One draw per run of quads with the same texture, in painting order.
  glUseProgram(layer2d.id);
  glUniform2f(layer2d.screen, static_cast<float>(width), static_cast<float>(height));
  glUniform1i(layer2d.texture, 0);
  glActiveTexture(GL_TEXTURE0);
  size_t start = 0;
  // Goes one past the end to flush the last run. For textures A, A, B it draws 12 indices at i =
  // 2, then 6 indices from byte 48 at i = 3.
  for (size_t i = 1; i <= quads.size(); ++i) {
    if (i < quads.size() && quads[i].texture == quads[start].texture) continue;
    glBindTexture(GL_TEXTURE_2D, textureFor(quads[start].texture));
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>((i - start) * 6), GL_UNSIGNED_INT,
                   offset(start * 6 * sizeof(uint32_t)));
    ++stats.drawCalls;
    start = i;
  }
  stats.quads2D += static_cast<int>(quads.size());
}

GlRenderer::GlRenderer(std::unique_ptr<State> state) : state_(std::move(state)) {}
// Defined here, where State is a complete type, since the unique_ptr has to be able to delete it.
GlRenderer::~GlRenderer() = default;

// Returns null with a reason in `error` when the driver is too old or a program fails to build.
// The context must be current, with the window's framebuffer bound, as its sample count is read
// below.
std::unique_ptr<GlRenderer> GlRenderer::create(std::string& error, int samples) {
  if (!epoxy_is_desktop_gl() || epoxy_gl_version() < 33) {
    // The version is ten times major plus minor, so 32 prints as 3.2. When the library could not
    // be opened it is 0 and prints as 0.0.
    error = "OpenGL 3.3 or newer is needed, the driver offers " +
            std::to_string(epoxy_gl_version() / 10) + "." + std::to_string(epoxy_gl_version() % 10);
    return nullptr;
  }
  auto state = std::make_unique<State>();
  if (!state->build(error)) return nullptr;
  // The window's framebuffer may already be multisampled; then it does the work.
  GLint windowSamples = 0;
  glGetIntegerv(GL_SAMPLES, &windowSamples);
  // A window that already has 4 samples gives 0, as does a request for 1; a plain window with a
  // request for 4 gives 4.
  state->wantedSamples = windowSamples > 1 || samples < 2 ? 0 : samples;
  if (windowSamples > 1) glEnable(GL_MULTISAMPLE);
  return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(state)));
}

void GlRenderer::draw(const Frame& frame, const TextureStore& textures, int width, int height) {
  State& s = *state_;
  stats_ = {};
  // Every 120th frame, so the walk over the cache is not paid each time.
  if (++s.framesSincePurge >= 120) {
    s.purgeMeshes();
    s.framesSincePurge = 0;
  }
  // Done before any pass, so the texture lookups of the 2D layer find current images.
  s.syncTextures(textures);
  // Where the frame is drawn: our multisampled target, resolved into the
  // window's framebuffer at the end, or the window's framebuffer itself.
  GLint windowFbo = 0;
  // Asked for rather than assumed to be 0, and read before ensureMsaa() changes the binding.
  glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &windowFbo);
  const bool resolve = s.wantedSamples > 0 && width > 0 && height > 0 && s.ensureMsaa(width, height);
  const GLint targetFbo = resolve ? static_cast<GLint>(s.msaa.fbo) : windowFbo;
  glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(targetFbo));
  glViewport(0, 0, width, height);
  // The previous frame ended with blending on and depth testing off, so the state is set anew
  // here. Scissor and depth mask also limit glClear, so both must be right before it.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDepthMask(GL_TRUE);
  // Meshes are counter-clockwise seen from outside in world space; the view
  // mirrors z (the engine looks along +z), so on screen they turn clockwise.
  glFrontFace(GL_CW);
  glCullFace(GL_BACK);
  const Color& bg = frame.background;
  glClearColor(bg.r, bg.g, bg.b, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (frame.hasCamera && width > 0 && height > 0) {
    CameraView camera = frame.camera;
    // The projection uses the size really drawn to, so the picture is not stretched when the
    // window changes.
    camera.viewport = Vec2(width, height);
    if (frame.clearMode == ClearMode::Sky) s.drawSky(frame, camera);
    // Constant attributes stand in for the arrays a draw does not use:
    // per-vertex colour for meshes, model matrix and colour for geometry.
    glVertexAttrib4f(2, 1, 1, 1, 1);
    // Locations 3 to 6 hold the columns of an identity matrix, which leaves world-space geometry
    // where it is.
    glVertexAttrib4f(3, 1, 0, 0, 0);
    glVertexAttrib4f(4, 0, 1, 0, 0);
    glVertexAttrib4f(5, 0, 0, 1, 0);
    glVertexAttrib4f(6, 0, 0, 0, 1);
    glVertexAttrib4f(7, 1, 1, 1, 1);
    const DrawList& list = frame.draws;
    glBindBuffer(GL_ARRAY_BUFFER, s.instanceVbo);
    // Uploaded once for the whole frame; the shadow, opaque, outline and transparent passes pick
    // their ranges with bindInstances().
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.instances.size() * sizeof(InstanceData)),
                 list.instances.data(), GL_STREAM_DRAW);
    // Must come before the index upload below, which goes to the index buffer of whichever vertex
    // array is bound.
    glBindVertexArray(s.geometryVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.geometryVbo);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.geometry.vertices.size() * sizeof(ColorVertex)),
                 list.geometry.vertices.data(), GL_STREAM_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.geometry.indices.size() * sizeof(uint32_t)),
                 list.geometry.indices.data(), GL_STREAM_DRAW);

    // First, because the surfaces sample the map and setSurfaceScene() needs to know whether it
    // exists.
    s.drawShadowMap(frame, targetFbo, width, height, stats_);
    glEnable(GL_CULL_FACE);
    s.setSurfaceScene(s.water, frame, camera);
    s.setSurfaceScene(s.surface, frame, camera);
    s.drawBatches(list, false, stats_);
    s.drawGeometry(list, false, stats_);
    s.drawOutlines(frame, camera, stats_);
    glEnable(GL_BLEND);
    // Alpha is blended with its own factors so the target stays opaque: 0.5 over 1 gives 0.5 + 1 x
    // 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Transparent surfaces are still hidden by opaque ones but write no depth, so they cannot cut
    // holes into what is blended after them.
    glDepthMask(GL_FALSE);
    s.drawBatches(list, true, stats_);
    s.drawGeometry(list, true, stats_);
    s.drawBillboards(frame, camera, stats_);
    glDepthMask(GL_TRUE);
  }

  // The layer covers the scene in painting order, so depth plays no part; culling is off because a
  // quad may be wound either way. It is drawn without a camera too.
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  s.drawLayer(frame.overlay, width, height, stats_);
  glBindVertexArray(0);
  if (resolve) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.msaa.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(windowFbo));
    // Averages the samples into the window's framebuffer. Both rectangles have the same size, as a
    // multisampled blit requires, and depth is not copied.
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // Binds reading as well as drawing, so readPixels() afterwards gets the resolved picture and
    // not the multisampled target.
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(windowFbo));
  }

  // Takes one pending error and reports it once, so a fault that repeats each frame does not flood
  // stderr.
  if (const GLenum e = glGetError(); e != GL_NO_ERROR && !s.reportedError) {
    std::fprintf(stderr, "render: OpenGL error 0x%04x while drawing a frame\n", e);
    s.reportedError = true;
  }
}

std::vector<uint8_t> GlRenderer::readPixels(int width, int height) const {
  // Negative sizes count as 0 and give an empty result; 2 x 2 gives 16 bytes. GL delivers the rows
  // from the bottom up.
  std::vector<uint8_t> pixels(static_cast<size_t>(std::max(width, 0)) * std::max(height, 0) * 4);
  if (pixels.empty()) return pixels;
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

std::string GlRenderer::description() const {
  // glGetString returns null when it fails, and a std::string must not be built from null, hence
  // the "?".
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return std::string(renderer ? renderer : "?") + ", OpenGL " + (version ? version : "?");
}

}  // namespace cf::render
