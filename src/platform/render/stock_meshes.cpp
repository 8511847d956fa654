#include "platform/render/stock_meshes.h"

#include <array>
#include <mutex>

#include "platform/render/glyph_mesh.h"
#include "platform/render/mesh_shapes.h"

namespace cf::render {
namespace {

MeshRef share(Mesh mesh) { return std::make_shared<const Mesh>(std::move(mesh)); }

}  // namespace

const MeshRef& stockMesh(Primitive primitive) {
  // Immutable after construction, built once (thread-safe static init).
  static const std::array<MeshRef, 7> meshes = {
      share(makeBox()),      share(makeSphere()), share(makeCapsule()), share(makeCylinder()),
      share(makePlane()),    share(makeQuad()),   share(makeTorus()),
  };
  return meshes[static_cast<size_t>(primitive)];
}

const MeshRef& glyphMesh(char c) {
  // Each glyph is made the first time it is asked for (a scene uses a dozen of
  // the 128), then never changes.
  static std::array<MeshRef, 128> glyphs;
  static std::array<std::once_flag, 128> made;
  const auto u = static_cast<unsigned char>(c);
  const std::size_t i = u < 128 ? u : 0;
  std::call_once(made[i], [i] { glyphs[i] = share(makeGlyph(static_cast<char>(i))); });
  return glyphs[i];
}

MeshRef textMesh(std::string_view text) { return share(makeTextMesh(text)); }

}  // namespace cf::render
