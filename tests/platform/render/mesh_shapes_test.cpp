#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/render/glyph_mesh.h"
#include "platform/render/mesh_shapes.h"

namespace cf::render {
namespace {

constexpr float kPi = 3.14159265f;

// Volume enclosed by a closed mesh; positive when its faces point outward.
float signedVolume(const Mesh& m) {
  double v = 0;
  for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
    const Vec3 a = m.vertices[m.indices[i]].position, b = m.vertices[m.indices[i + 1]].position,
               c = m.vertices[m.indices[i + 2]].position;
    v += glm::dot(a, glm::cross(b, c)) / 6.0;
  }
  return static_cast<float>(v);
}

// Every triangle is well formed and its winding agrees with its vertex normals.
void expectWellFormed(const Mesh& m) {
  ASSERT_FALSE(m.indices.empty()) << m.name;
  ASSERT_EQ(m.indices.size() % 3, 0u) << m.name;
  for (size_t i = 0; i < m.indices.size(); i += 3) {
    for (int k = 0; k < 3; ++k) ASSERT_LT(m.indices[i + k], m.vertices.size()) << m.name;
    const Vertex& a = m.vertices[m.indices[i]];
    const Vertex& b = m.vertices[m.indices[i + 1]];
    const Vertex& c = m.vertices[m.indices[i + 2]];
    const Vec3 n = glm::cross(b.position - a.position, c.position - a.position);
    ASSERT_GT(glm::length(n), 1e-9f) << m.name << " has a degenerate triangle at " << i;
    for (const Vertex* v : {&a, &b, &c}) {
      ASSERT_NEAR(glm::length(v->normal), 1, 1e-4f) << m.name;
      ASSERT_GT(glm::dot(glm::normalize(n), v->normal), 0.1f) << m.name << " triangle " << i;
    }
  }
}

struct ShapeCase {
  const char* name;
  std::function<Mesh()> make;
  float volume;     // of the faceted solid, or the smooth one when `tolerance` is loose
  float tolerance;  // relative
  Vec3 boundsMax;   // bounds are symmetric unless noted
};

TEST(MeshShapes, PrimitivesAreClosedOutwardFacingSolidsOfTheRightSize) {
  // A regular n-gon of radius r has area n/2 r^2 sin(2 pi / n).
  const float disc16 = 8 * 0.25f * std::sin(2 * kPi / 16);
  const ShapeCase cases[] = {
      {"box", [] { return makeBox(Vec3(1, 2, 3)); }, 6, 1e-5f, {0.5f, 1, 1.5f}},
      {"cylinder", [] { return makeCylinder(0.5f, 2, 16); }, disc16 * 2, 1e-4f, {0.5f, 1, 0.5f}},
      {"sphere", [] { return makeSphere(0.5f, 24, 16); }, 4.0f / 3 * kPi * 0.125f, 0.04f,
       {0.5f, 0.5f, 0.5f}},
      {"capsule", [] { return makeCapsule(0.5f, 2, 24, 8); },
       kPi * 0.25f * 1 + 4.0f / 3 * kPi * 0.125f, 0.04f, {0.5f, 1, 0.5f}},
      {"torus", [] { return makeTorus(0.4f, 0.1f, 32, 12); }, 2 * kPi * kPi * 0.4f * 0.01f, 0.06f,
       {0.5f, 0.1f, 0.5f}},
  };
  for (const ShapeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Mesh m = c.make();
    expectWellFormed(m);
    EXPECT_NEAR(signedVolume(m), c.volume, c.volume * c.tolerance);
    EXPECT_NEAR(m.bounds.max.x, c.boundsMax.x, 0.01f);
    EXPECT_NEAR(m.bounds.max.y, c.boundsMax.y, 0.01f);
    EXPECT_NEAR(m.bounds.max.z, c.boundsMax.z, 0.01f);
    EXPECT_NEAR(m.bounds.min.y, -c.boundsMax.y, 0.01f);
  }
}

TEST(MeshShapes, FlatShapesFaceTheWayTheirCallersLookAtThem) {
  const Mesh plane = makePlane(10, 4);
  expectWellFormed(plane);
  for (const Vertex& v : plane.vertices) EXPECT_EQ(v.normal, Vec3(0, 1, 0));
  EXPECT_EQ(plane.bounds.max, Vec3(5, 0, 2));

  // A quad is seen by a camera looking along +z, so it faces -z.
  const Mesh quad = makeQuad();
  expectWellFormed(quad);
  for (const Vertex& v : quad.vertices) EXPECT_EQ(v.normal, Vec3(0, 0, -1));
}

TEST(GlyphMesh, DigitsFillTheirCellAndFaceTheCamera) {
  const GlyphStyle style;
  for (char c : std::string("0123456789kft")) {
    SCOPED_TRACE(std::string(1, c));
    ASSERT_TRUE(hasGlyph(c));
    const Mesh g = makeGlyph(c, style);
    expectWellFormed(g);
    EXPECT_GT(signedVolume(g), 0);
    EXPECT_NEAR(g.bounds.min.z, -style.depth / 2, 1e-5f);
    EXPECT_NEAR(g.bounds.max.z, style.depth / 2, 1e-5f);
    EXPECT_GE(g.bounds.min.x, -1e-4f);
    EXPECT_LE(g.bounds.max.x, 0.62f);
    EXPECT_GE(g.bounds.min.y, -1e-4f);
    EXPECT_LE(g.bounds.max.y, 1 + 1e-4f);
    if (std::isdigit(static_cast<unsigned char>(c))) {
      // Digits stand on the baseline and reach the cap height.
      EXPECT_NEAR(g.bounds.min.y, 0, 0.02f);
      EXPECT_NEAR(g.bounds.max.y, 1, 0.02f);
    }
  }
  EXPECT_FALSE(hasGlyph('?'));
  EXPECT_TRUE(makeGlyph('?').indices.empty());
}

TEST(GlyphMesh, TextIsLaidOutLeftToRightAndCentred) {
  const GlyphStyle style;
  const Mesh zero = makeGlyph('0', style);  // "0" fills its cell
  const Mesh line = makeTextMesh("00", style);
  EXPECT_NEAR(line.bounds.min.x, -line.bounds.max.x, 1e-4f);
  EXPECT_NEAR(line.bounds.max.x - line.bounds.min.x, style.advance + zero.bounds.max.x, 1e-4f);

  const Mesh three = makeGlyph('3', style);
  const Mesh text = makeTextMesh("30", style);
  EXPECT_EQ(text.vertices.size(), three.vertices.size() + zero.vertices.size());
  // "3" is on the left of the centre, "0" on the right.
  size_t left = 0;
  for (const Vertex& v : text.vertices) left += v.position.x < 0 ? 1 : 0;
  EXPECT_EQ(left, three.vertices.size());
}

}  // namespace
}  // namespace cf::render
