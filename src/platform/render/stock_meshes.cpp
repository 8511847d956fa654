#include "platform/render/stock_meshes.h"

#include <array>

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
  static const std::array<MeshRef, 128> glyphs = [] {
    std::array<MeshRef, 128> out;
    for (int i = 0; i < 128; ++i) out[i] = share(makeGlyph(static_cast<char>(i)));
    return out;
  }();
  const auto i = static_cast<unsigned char>(c);
  return glyphs[i < 128 ? i : 0];
}

MeshRef textMesh(std::string_view text) { return share(makeTextMesh(text)); }

}  // namespace cf::render
