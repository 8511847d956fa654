/*
 * Generates primitives as indexed triangles. Boxes, planes and quads are made of addBoxFace calls;
 * spheres, capsules and cylinder sides describe a profile that addRevolved sweeps around y; the
 * grid and the torus lay out their own vertex lattice. Box faces and cylinder caps get vertices of
 * their own to stay flat, while curved surfaces share them for smooth shading. Each maker ends
 * with computeBounds, since the helpers leave the bounds alone.
 */
#include "platform/render/mesh_shapes.h"

#include <cassert>
#include <cmath>

namespace cf::render {
namespace {

constexpr float kTau = 6.28318530718f;

// One quad face of a box: centre c, axes u and v with cross(u, v) along the normal.
void addBoxFace(Mesh& mesh, const Vec3& c, const Vec3& u, const Vec3& v) {
  // The corners run counter-clockwise around cross(u, v). With u along z and v along x the face
  // points to +y; swapping u and v would turn it over.
  addFlatQuad(mesh, c - u - v, c + u - v, c + u + v, c - u + v);
}

// A profile row of a surface of revolution about y.
struct ProfilePoint {
  // Exactly 0 marks a pole, which addRevolved tests for.
  float radius;
  float y;
  Vec2 normal;  // (outward, up), unit length
};

// Sweeps the profile (listed top to bottom) around y with shared, smooth normals.
void addRevolved(Mesh& mesh, const std::vector<ProfilePoint>& profile, int segments) {
  assert(segments >= 3 && profile.size() >= 2);
  const auto base = static_cast<uint32_t>(mesh.vertices.size());
  for (const ProfilePoint& p : profile) {
    for (int j = 0; j < segments; ++j) {
      const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 radial(std::cos(t), 0, std::sin(t));
      mesh.vertices.push_back(
          {radial * p.radius + Vec3(0, p.y, 0), radial * p.normal.x + Vec3(0, p.normal.y, 0)});
    }
  }
  const auto n = static_cast<uint32_t>(segments);
  for (size_t k = 0; k + 1 < profile.size(); ++k) {
    const auto row = base + static_cast<uint32_t>(k) * n;
    for (uint32_t j = 0; j < n; ++j) {
      // The modulo closes the ring: with 16 segments, column 15 pairs with column 0, so no extra
      // seam column is stored.
      const uint32_t a = row + j, d = row + (j + 1) % n;
      // b and c lie one row further down the profile, below a and d. The order a, d, c faces
      // outward only because the profile runs from top to bottom.
      const uint32_t b = a + n, c = d + n;
      // Rings of radius zero (poles) would give slivers of no area: skip them.
      if (profile[k].radius > 0) mesh.indices.insert(mesh.indices.end(), {a, d, c});
      // At an upper pole a and d coincide, at a lower pole b and c do; either way one triangle of
      // the pair remains.
      if (profile[k + 1].radius > 0) mesh.indices.insert(mesh.indices.end(), {a, c, b});
    }
  }
}

// Flat disc at height y facing up (+1) or down (-1).
void addCap(Mesh& mesh, float radius, float y, float facing, int segments) {
  // The rim vertices are made anew, not shared with the side, so the edge keeps a hard crease.
  const auto center = static_cast<uint32_t>(mesh.vertices.size());
  const Vec3 n(0, facing, 0);
  mesh.vertices.push_back({Vec3(0, y, 0), n});
  for (int j = 0; j < segments; ++j) {
    const float t = kTau * static_cast<float>(j) / static_cast<float>(segments);
    mesh.vertices.push_back({Vec3(std::cos(t) * radius, y, std::sin(t) * radius), n});
  }
  const auto s = static_cast<uint32_t>(segments);
  for (uint32_t j = 0; j < s; ++j) {
    const uint32_t r0 = center + 1 + j, r1 = center + 1 + (j + 1) % s;
    if (facing > 0) {
      // Angles run from +x towards +z, which is clockwise seen from above, so an upward cap takes
      // the rim pair in reverse.
      mesh.indices.insert(mesh.indices.end(), {center, r1, r0});
    } else {
      mesh.indices.insert(mesh.indices.end(), {center, r0, r1});
    }
  }
}

// Quarter circle rows of a hemisphere from its pole to its equator.
void appendHemisphere(std::vector<ProfilePoint>& out, float radius, float centerY, float up,
                      int rings, bool fromPole) {
  for (int i = 0; i <= rings; ++i) {
    // The combined profile must stay top to bottom: the upper half counts away from its pole, the
    // lower half back to it. With 4 rings, k runs 0 to 4 and then 4 to 0.
    const int k = fromPole ? i : rings - i;
    const float phi = (kTau / 4) * static_cast<float>(k) / static_cast<float>(rings);
    const float r = std::sin(phi), h = std::cos(phi);
    out.push_back({k == 0 ? 0.0f : radius * r, centerY + up * radius * h, Vec2(r, up * h)});
  }
}

}  // namespace

Mesh makeBox(const Vec3& size) {
  assert(size.x > 0 && size.y > 0 && size.z > 0);
  Mesh mesh;
  mesh.name = "Box";
  const Vec3 h = size * 0.5f;
  const Vec3 x(h.x, 0, 0), y(0, h.y, 0), z(0, 0, h.z);
  // In each call the cross product of the last two vectors points along the first, outward. Six
  // faces with four vertices each make 24, so normals are not blended across corners.
  addBoxFace(mesh, x, y, z);
  addBoxFace(mesh, -x, z, y);
  addBoxFace(mesh, y, z, x);
  addBoxFace(mesh, -y, x, z);
  addBoxFace(mesh, z, x, y);
  addBoxFace(mesh, -z, y, x);
  computeBounds(mesh);
  return mesh;
}

Mesh makeSphere(float radius, int segments, int rings) {
  assert(radius > 0 && rings >= 2);
  std::vector<ProfilePoint> profile;
  for (int i = 0; i <= rings; ++i) {
    const float phi = (kTau / 2) * static_cast<float>(i) / static_cast<float>(rings);
    const float r = std::sin(phi), h = std::cos(phi);
    // The sine near half a turn is not exactly zero in floats, so both poles are forced to radius
    // 0 for addRevolved's tests.
    const bool pole = i == 0 || i == rings;
    profile.push_back({pole ? 0.0f : radius * r, radius * h, Vec2(r, h)});
  }
  Mesh mesh;
  mesh.name = "Sphere";
  addRevolved(mesh, profile, segments);
  computeBounds(mesh);
  return mesh;
}

Mesh makeCapsule(float radius, float height, int segments, int capRings) {
  assert(radius > 0 && height >= 2 * radius && capRings >= 1);
  const float half = height * 0.5f - radius;  // half length of the straight part
  std::vector<ProfilePoint> profile;
  // Each half has its own equator row, and the band between the two is the straight side. At the
  // defaults half is 0.5, so rows go from y = 1 to 0.5, then from -0.5 to -1. At height = 2 *
  // radius that band has no height.
  appendHemisphere(profile, radius, half, 1, capRings, true);
  appendHemisphere(profile, radius, -half, -1, capRings, false);
  Mesh mesh;
  mesh.name = "Capsule";
  addRevolved(mesh, profile, segments);
  computeBounds(mesh);
  return mesh;
}

Mesh makeCylinder(float radius, float height, int segments) {
  assert(radius > 0 && height > 0);
  const float h = height * 0.5f;
  Mesh mesh;
  mesh.name = "Cylinder";
  // Both rows have horizontal normals, so the side shades round right up to the caps. With 16
  // segments it has 32 vertices, and each cap adds 17.
  addRevolved(mesh, {{radius, h, Vec2(1, 0)}, {radius, -h, Vec2(1, 0)}}, segments);
  addCap(mesh, radius, h, 1, segments);
  addCap(mesh, radius, -h, -1, segments);
  computeBounds(mesh);
  return mesh;
}

Mesh makePlane(float sizeX, float sizeZ) {
  assert(sizeX > 0 && sizeZ > 0);
  Mesh mesh;
  mesh.name = "Plane";
  // The half edge along z comes before the one along x because cross(z, x) is +y.
  addBoxFace(mesh, Vec3(0), Vec3(0, 0, sizeZ * 0.5f), Vec3(sizeX * 0.5f, 0, 0));
  computeBounds(mesh);
  return mesh;
}

Mesh makePlaneGrid(float sizeX, float sizeZ, int cellsX, int cellsZ) {
  assert(sizeX > 0 && sizeZ > 0 && cellsX >= 1 && cellsZ >= 1);
  Mesh mesh;
  mesh.name = "PlaneGrid";
  // Neighbouring cells share corners: 2 x 1 cells need 3 x 2 = 6 vertices and 2 * 6 = 12 indices.
  mesh.vertices.reserve(static_cast<std::size_t>(cellsX + 1) * (cellsZ + 1));
  mesh.indices.reserve(static_cast<std::size_t>(cellsX) * cellsZ * 6);
  for (int j = 0; j <= cellsZ; ++j)
    for (int i = 0; i <= cellsX; ++i)
      mesh.vertices.push_back({{sizeX * (static_cast<float>(i) / cellsX - 0.5f), 0, sizeZ * (static_cast<float>(j) / cellsZ - 0.5f)}, {0, 1, 0}});
  // Row by row along x, matching the order of the vertex loop above; the two must change together.
  const auto at = [&](int i, int j) { return static_cast<uint32_t>(j * (cellsX + 1) + i); };
  for (int j = 0; j < cellsZ; ++j)
    for (int i = 0; i < cellsX; ++i) {
      // Counter-clockwise seen from above: cross(b - a, c - a) points up.
      mesh.indices.insert(mesh.indices.end(), {at(i, j), at(i, j + 1), at(i + 1, j + 1), at(i, j), at(i + 1, j + 1), at(i + 1, j)});
    }
  computeBounds(mesh);
  return mesh;
}

Mesh makeQuad(float sizeX, float sizeY) {
  assert(sizeX > 0 && sizeY > 0);
  Mesh mesh;
  mesh.name = "Quad";
  // y before x gives cross(y, x) = -z, the side the quad faces.
  addBoxFace(mesh, Vec3(0), Vec3(0, sizeY * 0.5f, 0), Vec3(sizeX * 0.5f, 0, 0));
  computeBounds(mesh);
  return mesh;
}

Mesh makeTorus(float majorRadius, float minorRadius, int segments, int sides) {
  assert(minorRadius > 0 && majorRadius > minorRadius && segments >= 3 && sides >= 3);
  Mesh mesh;
  mesh.name = "Torus";
  for (int i = 0; i < segments; ++i) {
    const float u = kTau * static_cast<float>(i) / static_cast<float>(segments);
    const Vec3 radial(std::cos(u), 0, std::sin(u));
    for (int j = 0; j < sides; ++j) {
      const float v = kTau * static_cast<float>(j) / static_cast<float>(sides);
      // Points away from the tube's centre line, outward at v = 0 and up a quarter turn later, so
      // it serves both as normal and as offset.
      const Vec3 n = radial * std::cos(v) + Vec3(0, std::sin(v), 0);
      mesh.vertices.push_back({radial * majorRadius + n * minorRadius, n});
    }
  }
  const auto s = static_cast<uint32_t>(sides), g = static_cast<uint32_t>(segments);
  for (uint32_t i = 0; i < g; ++i) {
    for (uint32_t j = 0; j < s; ++j) {
      const uint32_t a = i * s + j, b = i * s + (j + 1) % s;
      // Both directions wrap, joining the last ring to the first and the last side to the first.
      const uint32_t c = ((i + 1) % g) * s + (j + 1) % s, d = ((i + 1) % g) * s + j;
      mesh.indices.insert(mesh.indices.end(), {a, b, c, a, c, d});
    }
  }
  computeBounds(mesh);
  return mesh;
}

}  // namespace cf::render
