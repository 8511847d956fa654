// What one frame draws of the 3D scene, in the order the back end draws it,
// and the builder that gathers and batches it. Renderers that share a mesh
// and a shading become one instanced draw (colour travels per instance), so
// a crowd of identical rag dolls costs a handful of draws.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/render/camera_math.h"
#include "platform/render/dynamic_geometry.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"

namespace cf::render {

struct InstanceData {
  Mat4 model{1};
  Color color;
};

// A run of instances of one mesh drawn with one shading.
struct MeshBatch {
  MeshRef mesh;
  Shading shading = Shading::Lit;
  bool transparent = false;
  uint32_t firstInstance = 0;
  uint32_t instanceCount = 0;
};

// A range of the frame's world-space geometry buffer (trails, ropes).
struct GeometryDraw {
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Shading shading = Shading::Lit;
  bool transparent = false;
};

// A camera-facing square: `size` is its edge in world units. `look` is a
// ParticleLook, `spin` its turn in [0, 1) (coins).
struct Billboard {
  Vec3 position{0};
  float size = 1;
  Color color;
  float look = 0;
  float spin = 0;
  float unused[2] = {0, 0};  // keeps the layout a whole number of vec4s
};

struct DrawStats {
  int meshesSubmitted = 0;
  int meshesCulled = 0;
};

struct DrawList {
  std::vector<InstanceData> instances;  // each batch owns a contiguous range
  std::vector<MeshBatch> batches;       // opaque ones, then transparent back to front
  GeometryBuffer geometry;
  std::vector<GeometryDraw> geometryDraws;
  std::vector<Billboard> billboards;    // back to front
  DrawStats stats;

  void clear();
};

class DrawListBuilder {
 public:
  // Starts a frame seen by `camera`; empties `out`. `out` must outlive finish().
  void begin(const CameraView& camera, DrawList& out);

  // Queues a mesh with its object-to-world matrix. Returns false when it lies
  // outside the view (or is empty) and was skipped.
  bool addMesh(const MeshRef& mesh, const Mat4& model, const Material& material);

  // World-space geometry: append to geometry() and then register the range.
  GeometryBuffer& geometry();
  void addGeometry(uint32_t firstIndex, uint32_t indexCount, Shading shading, bool transparent);

  void addBillboard(const Billboard& billboard);

  // Sorts, batches and writes the instances into the list given to begin().
  void finish();

 private:
  struct Item {
    uint32_t mesh;  // index in meshes_
    Mat4 model;
    Color color;
    Shading shading;
    float depth;  // along the camera's forward axis, for back-to-front order
  };
  struct SortKey {
    uint32_t group;  // mesh slot and shading: equal groups share a batch
    float depth;
    uint32_t item;
  };
  bool visible(const Vec3& center, float radius) const;
  uint32_t meshSlot(const MeshRef& mesh);
  void emitBatches(std::vector<SortKey>& keys, bool transparent);

  DrawList* out_ = nullptr;
  CameraView camera_;
  Vec4 planes_[6];
  std::vector<Item> items_;
  std::vector<MeshRef> meshes_;  // the distinct meshes of this frame
  std::vector<SortKey> opaque_, transparent_, sorted_;
  std::vector<uint32_t> groupStart_;
};

}  // namespace cf::render
