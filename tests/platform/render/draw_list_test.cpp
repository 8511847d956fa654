/*
 * Checks how DrawListBuilder turns submitted meshes and billboards into a sorted, batched
 * DrawList. Each test calls begin with a camera and the output list, adds its items, and reads
 * batches, instances and stats after finish. Opaque meshes are expected to merge by mesh and
 * shading, while blended ones and billboards must come out far to near. The fixture's three meshes
 * are shared by pointer, and that pointer is how a batch is matched to its mesh.
 */
#include <gtest/gtest.h>

#include <map>

#include "platform/render/draw_list.h"
#include "platform/render/mesh_shapes.h"

namespace cf::render {
namespace {

// Wrapping a mesh again would give a new pointer for the same shape, so the tests wrap each shape
// once and reuse the result.
MeshRef shared(Mesh m) { return std::make_shared<const Mesh>(std::move(m)); }

// The scale applies first and the translation second, so `p` is the final centre and is not
// scaled.
Mat4 at(Vec3 p, float scale = 1) { return glm::scale(glm::translate(Mat4(1), p), Vec3(scale)); }

// Looking along +z from the origin.
CameraView plainCamera() { return CameraView{}; }

class DrawListTest : public ::testing::Test {
 protected:
  MeshRef capsule = shared(makeCapsule());
  MeshRef sphere = shared(makeSphere());
  MeshRef box = shared(makeBox());
  DrawListBuilder builder;
  DrawList list;
};

TEST_F(DrawListTest, ACrowdOfIdenticalRigsBecomesOneBatchPerMesh) {
  // 100 characters of 15 parts: 10 capsules, 4 spheres and a box each, every
  // character in its own colour (colour travels per instance).
  builder.begin(plainCamera(), list);
  std::map<const Mesh*, int> expected;
  for (int c = 0; c < 100; ++c) {
    // The crowd is a 10 by 10 grid, x from -4.5 to 4.5 and y from -2 to 2.5, small enough at depth
    // 20 for nothing to be culled.
    const Vec3 origin((c % 10) - 4.5f, (c / 10) * 0.5f - 2, 20);
    Material m;
    m.color = Color(c / 100.0f, 0.5f, 1 - c / 100.0f, 1);
    for (int p = 0; p < 15; ++p) {
      const MeshRef& mesh = p < 10 ? capsule : p < 14 ? sphere : box;
      ASSERT_TRUE(builder.addMesh(mesh, at(origin + Vec3(0, p * 0.01f, 0), 0.1f), m));
      ++expected[mesh.get()];
    }
  }
  builder.finish();

  ASSERT_EQ(list.batches.size(), 3u);
  EXPECT_EQ(list.instances.size(), 1500u);
  // Running total of instances: each batch must start where the one before it ended, with no gap
  // or overlap.
  uint32_t next = 0;
  for (const MeshBatch& b : list.batches) {
    EXPECT_FALSE(b.transparent);
    EXPECT_EQ(b.firstInstance, next) << "batches own contiguous ranges in order";
    EXPECT_EQ(static_cast<int>(b.instanceCount), expected[b.mesh.get()]);
    next += b.instanceCount;
  }
  EXPECT_EQ(list.stats.meshesSubmitted, 1500);
  EXPECT_EQ(list.stats.meshesCulled, 0);
}

TEST_F(DrawListTest, ShadingAndTransparencySplitBatchesAndBlendedOnesComeFarToNear) {
  Material lit, unlit, glass;
  unlit.shading = Shading::Unlit;
  glass.color.a = 0.5f;
  builder.begin(plainCamera(), list);
  builder.addMesh(box, at({0, 0, 5}), lit);
  builder.addMesh(box, at({1, 0, 5}), unlit);
  builder.addMesh(box, at({0, 0, 6}), lit);
  builder.addMesh(box, at({0, 0, 10}), glass);  // far
  builder.addMesh(box, at({0, 0, 4}), glass);   // near
  builder.addMesh(sphere, at({0, 0, 7}), glass);  // between them
  builder.finish();

  // One lit batch, one unlit batch and three blended ones.
  ASSERT_EQ(list.batches.size(), 5u);
  int opaque = 0;
  for (size_t i = 0; i < 2; ++i) {
    EXPECT_FALSE(list.batches[i].transparent);
    opaque += static_cast<int>(list.batches[i].instanceCount);
  }
  // Two lit boxes and one unlit; summing leaves the order of the two opaque batches open.
  EXPECT_EQ(opaque, 3);
  std::vector<float> depths;
  for (size_t i = 2; i < list.batches.size(); ++i) {
    const MeshBatch& b = list.batches[i];
    EXPECT_TRUE(b.transparent);
    // The two glass boxes share mesh and material, but merging them would draw the sphere at depth
    // 7 out of order.
    ASSERT_EQ(b.instanceCount, 1u);
    // Column 3 of the model matrix is the translation, so its z is the depth given to `at`.
    depths.push_back(list.instances[b.firstInstance].model[3].z);
  }
  EXPECT_EQ(depths, (std::vector<float>{10, 7, 4}));
  EXPECT_EQ(list.batches[3].mesh, sphere);
}

TEST_F(DrawListTest, EveryShadingOfEveryMeshGetsABatchOfItsOwn) {
  // Two meshes in every shading, interleaved: a group key that let shadings
  // spill into the next mesh's range would merge or lose some of them.
  builder.begin(plainCamera(), list);
  const Shading all[] = {Shading::Lit, Shading::Unlit, Shading::Sky, Shading::Water, Shading::Ground};
  for (int round = 0; round < 2; ++round)
    for (const MeshRef& mesh : {box, sphere})
      for (Shading sh : all) {
        Material m;
        m.shading = sh;
        ASSERT_TRUE(builder.addMesh(mesh, at({0, 0, 5.0f + round}), m));
      }
  builder.finish();
  // A sky material on a mesh draws unlit: four distinct shadings per mesh.
  std::map<std::pair<const Mesh*, Shading>, int> seen;
  for (const MeshBatch& b : list.batches) seen[{b.mesh.get(), b.shading}] += static_cast<int>(b.instanceCount);
  ASSERT_EQ(list.batches.size(), 8u);
  for (const MeshRef& mesh : {box, sphere}) {
    // Two rounds of Unlit plus two rounds of Sky make 4; the other shadings get one instance a
    // round, so 2.
    EXPECT_EQ((seen[{mesh.get(), Shading::Unlit}]), 4);
    for (Shading sh : {Shading::Lit, Shading::Water, Shading::Ground}) EXPECT_EQ((seen[{mesh.get(), sh}]), 2);
  }
}

TEST_F(DrawListTest, WhatTheCameraCannotSeeIsLeftOut) {
  Material m;
  builder.begin(plainCamera(), list);
  EXPECT_FALSE(builder.addMesh(box, at({0, 0, -5}), m));      // behind
  EXPECT_FALSE(builder.addMesh(box, at({0, 0, 2000}), m));    // past the far plane
  EXPECT_FALSE(builder.addMesh(box, at({100, 0, 10}), m));    // far to the side
  // The centre at 3.6 is outside the view, so a test of the centre alone would wrongly drop this
  // box.
  EXPECT_TRUE(builder.addMesh(box, at({3.6f, 0, 10}), m));    // straddles the edge (x = 3.25)
  EXPECT_TRUE(builder.addMesh(box, at({0, 0, -5}, 20), m));   // big enough to reach in
  EXPECT_FALSE(builder.addMesh(nullptr, at({0, 0, 5}), m));
  builder.finish();
  // Four calls returned false, but the null mesh is refused without being counted as culled.
  EXPECT_EQ(list.stats.meshesCulled, 3);
  ASSERT_EQ(list.batches.size(), 1u);
  EXPECT_EQ(list.batches[0].instanceCount, 2u);
}

TEST_F(DrawListTest, BillboardsAreSortedFarToNearAndInvisibleOnesDropped) {
  builder.begin(plainCamera(), list);
  builder.addBillboard({{0, 0, 3}, 1, Color::white()});
  builder.addBillboard({{0, 0, 9}, 1, Color::white()});
  // Zero size here and zero alpha on the next line: either is enough to drop a billboard. Kept,
  // they would sit between depths 9 and 5.
  builder.addBillboard({{0, 0, 6}, 0, Color::white()});
  builder.addBillboard({{0, 0, 6}, 1, Color(1, 1, 1, 0)});
  builder.addBillboard({{0, 0, 5}, 1, Color::white()});
  builder.finish();
  ASSERT_EQ(list.billboards.size(), 3u);
  EXPECT_EQ(list.billboards[0].position.z, 9);
  EXPECT_EQ(list.billboards[1].position.z, 5);
  EXPECT_EQ(list.billboards[2].position.z, 3);
}

}  // namespace
}  // namespace cf::render
