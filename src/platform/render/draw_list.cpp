/*
 * Gathers one frame's meshes, world-space geometry and billboards and turns them into the ordered,
 * batched lists a back end reads. begin() takes the camera and the target list, the add calls skip
 * what cannot show and queue the rest, and finish() sorts, writes batches and instances, then lets
 * go of the list. Meshes wait as items with small sort keys until finish(), while geometry and
 * billboards go straight into the list. The working vectors are cleared rather than freed, so
 * their capacity carries over to the next frame.
 */
#include "platform/render/draw_list.h"

#include <algorithm>
#include <cassert>

namespace cf::render {

void DrawList::clear() {
  instances.clear();
  batches.clear();
  geometry.clear();
  geometryDraws.clear();
  billboards.clear();
  stats = {};
}

void DrawListBuilder::begin(const CameraView& camera, DrawList& out) {
  out_ = &out;
  out.clear();
  camera_ = camera;
  items_.clear();
  meshes_.clear();
  opaque_.clear();
  transparent_.clear();
  // Frustum planes from the rows of the view-projection matrix, pointing inward.
  const Mat4 m = glm::transpose(viewProjection(camera));
  planes_[0] = m[3] + m[0];
  planes_[1] = m[3] - m[0];
  planes_[2] = m[3] + m[1];
  planes_[3] = m[3] - m[1];
  planes_[4] = m[3] + m[2];
  planes_[5] = m[3] - m[2];
  // Dividing by the normal's length makes the plane equation yield a distance in world units,
  // which visible() compares with a radius.
  for (Vec4& p : planes_) p /= glm::length(Vec3(p));
}

bool DrawListBuilder::visible(const Vec3& center, float radius) const {
  for (const Vec4& p : planes_) {
    // A sphere is out once its centre lies more than a radius behind one plane: with radius 2, a
    // distance of -3 culls and -1 keeps.
    if (glm::dot(Vec3(p), center) + p.w < -radius) return false;
  }
  return true;
}

uint32_t DrawListBuilder::meshSlot(const MeshRef& mesh) {
  // A frame holds few distinct meshes, and repeats come in runs: search from the end.
  for (size_t i = meshes_.size(); i-- > 0;) {
    if (meshes_[i] == mesh) return static_cast<uint32_t>(i);
  }
  meshes_.push_back(mesh);
  return static_cast<uint32_t>(meshes_.size() - 1);
}

bool DrawListBuilder::addMesh(const MeshRef& mesh, const Mat4& model, const Material& material) {
  assert(out_ && "addMesh before begin");
  if (!mesh || mesh->indices.empty()) return false;
  ++out_->stats.meshesSubmitted;
  const Vec3 center = Vec3(model * Vec4(mesh->bounds.center(), 1));
  // The longest axis scales the radius, so a mesh stretched by 1, 3, 1 is tested with three times
  // its radius and not dropped while partly in view.
  const float scale = std::max({glm::length(Vec3(model[0])), glm::length(Vec3(model[1])),
                                glm::length(Vec3(model[2]))});
  if (!visible(center, mesh->bounds.radius() * scale)) {
    ++out_->stats.meshesCulled;
    return false;
  }
  // A sky material on a mesh has no gradient to show; it draws as its colour.
  const Shading shading = material.shading == Shading::Sky ? Shading::Unlit : material.shading;
  const float depth = glm::dot(center - camera_.position, camera_.forward());
  const auto index = static_cast<uint32_t>(items_.size());
  const uint32_t slot = meshSlot(mesh);
  items_.push_back({slot, model, material.color, shading, depth});
  // Slot and shading fold into one number: if kShadingCount were 5, slot 2 with shading 1 would
  // give group 11. finish() uses it as an array index.
  const SortKey key{slot * kShadingCount + static_cast<uint32_t>(shading), depth, index};
  (material.transparent() ? transparent_ : opaque_).push_back(key);
  return true;
}

GeometryBuffer& DrawListBuilder::geometry() {
  assert(out_ && "geometry before begin");
  return out_->geometry;
}

void DrawListBuilder::addGeometry(uint32_t firstIndex, uint32_t indexCount, Shading shading,
                                  bool transparent) {
  assert(out_ && firstIndex + indexCount <= out_->geometry.indices.size());
  if (indexCount == 0) return;
  out_->geometryDraws.push_back({firstIndex, indexCount, shading, transparent});
}

void DrawListBuilder::addBillboard(const Billboard& billboard) {
  assert(out_ && "addBillboard before begin");
  if (billboard.size <= 0 || billboard.color.a <= 0) return;
  out_->billboards.push_back(billboard);
}

void DrawListBuilder::emitBatches(std::vector<SortKey>& keys, bool transparent) {
  DrawList& out = *out_;
  MeshBatch* open = nullptr;
  for (const SortKey& k : keys) {
    const Item& item = items_[k.item];
    if (!open || open->mesh != meshes_[item.mesh] || open->shading != item.shading) {
      out.batches.push_back({meshes_[item.mesh], item.shading, transparent,
                             static_cast<uint32_t>(out.instances.size()), 0});
      // Taken again after the push, which may have moved the batches and left the old pointer
      // dangling.
      open = &out.batches.back();
    }
    out.instances.push_back({item.model, item.color});
    ++open->instanceCount;
  }
}

void DrawListBuilder::finish() {
  assert(out_ && "finish before begin");
  // 1. Opaque: group equal meshes and shadings (order among groups is free).
  // A frame has few groups, so a counting sort beats a comparison sort.
  groupStart_.assign(meshes_.size() * kShadingCount + 1, 0);
  // Counts go one slot up, so the running sum turns them into start positions: counts 2, 0, 1 give
  // 0, 2, 2, 3, and the third group starts at 2.
  for (const SortKey& k : opaque_) ++groupStart_[k.group + 1];
  for (size_t g = 1; g < groupStart_.size(); ++g) groupStart_[g] += groupStart_[g - 1];
  sorted_.resize(opaque_.size());
  for (const SortKey& k : opaque_) sorted_[groupStart_[k.group]++] = k;
  opaque_.swap(sorted_);
  // 2. Transparent: far to near; neighbours that match still share a draw.
  std::sort(transparent_.begin(), transparent_.end(),
            [](const SortKey& a, const SortKey& b) { return a.depth > b.depth; });
  out_->instances.reserve(items_.size());
  emitBatches(opaque_, false);
  emitBatches(transparent_, true);
  // 3. Billboards far to near.
  const Vec3 eye = camera_.position, fwd = camera_.forward();
  std::sort(out_->billboards.begin(), out_->billboards.end(),
            [&](const Billboard& a, const Billboard& b) {
              return glm::dot(a.position - eye, fwd) > glm::dot(b.position - eye, fwd);
            });
  // Drops the builder's mesh references; the batches hold their own. The null pointer below makes
  // an add call before the next begin() trip its assert.
  meshes_.clear();
  out_ = nullptr;
}

}  // namespace cf::render
