/*
 * Builds solid meshes for a small set of characters. drawing() describes a character as polylines
 * in a box one unit high; makeGlyph() shrinks them to leave room for the stroke, then puts a joint
 * at each point and a box between neighbouring points, and makeTextMesh() sets such glyphs in a
 * row. An unknown character has an empty drawing, so it yields no geometry but still takes up its
 * advance in a text.
 */
#include "platform/render/glyph_mesh.h"

#include <cmath>
#include <vector>

namespace cf::render {
namespace {

using Stroke = std::vector<Vec2>;
using Drawing = std::vector<Stroke>;

constexpr float kPi = 3.14159265359f;
constexpr float kWidth = 0.56f;  // glyph box width before the stroke is added

// Points on an elliptic arc; angles in degrees, counter-clockwise from +x.
Stroke arc(Vec2 center, Vec2 radii, float fromDeg, float toDeg, int steps) {
  Stroke s;
  // Both ends are included, giving steps + 1 points; a toDeg below fromDeg runs the arc clockwise.
  for (int i = 0; i <= steps; ++i) {
    const float a = glm::radians(fromDeg + (toDeg - fromDeg) * static_cast<float>(i) / steps);
    s.push_back(center + Vec2(std::cos(a) * radii.x, std::sin(a) * radii.y));
  }
  return s;
}

Stroke join(Stroke a, const Stroke& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Drawings in a box x in [0, kWidth], y in [0, 1].
Drawing drawing(char c) {
  const float w = kWidth, m = kWidth / 2;
  switch (c) {
    case '0': return {arc({m, 0.5f}, {m, 0.5f}, 0, 360, 20)};
    case '1': return {{{m - 0.18f, 0.8f}, {m + 0.04f, 1}, {m + 0.04f, 0}}};
    case '2':
      return {join(arc({m, 0.72f}, {m, 0.28f}, 160, -40, 8), {{0, 0}, {w, 0}})};
    case '3':
      return {arc({m, 0.75f}, {m * 0.9f, 0.25f}, 150, -90, 8),
              arc({m, 0.27f}, {m, 0.27f}, 90, -150, 8)};
    case '4': return {{{w * 0.75f, 0}, {w * 0.75f, 1}, {0, 0.32f}, {w, 0.32f}}};
    case '5':
      return {join({{w, 1}, {0.06f, 1}, {0.02f, 0.56f}}, arc({m, 0.33f}, {m, 0.33f}, 135, -140, 10))};
    case '6':
      // The outer arc stops at (0, 0.5) and the ring starts at (0, 0.32), so joining them draws
      // the straight left side.
      return {join(arc({m, 0.5f}, {m, 0.5f}, 60, 180, 6), arc({m, 0.32f}, {m, 0.32f}, 180, 540, 16))};
    case '7': return {{{0, 1}, {w, 1}, {w * 0.35f, 0}}};
    case '8':
      return {arc({m, 0.76f}, {m * 0.85f, 0.24f}, -90, 270, 16),
              arc({m, 0.28f}, {m, 0.28f}, 90, 450, 18)};
    case '9':
      return {join(arc({m, 0.5f}, {m, 0.5f}, 240, 360, 6), arc({m, 0.68f}, {m, 0.32f}, 0, 360, 16))};
    case 'k': return {{{0, 0}, {0, 1}}, {{w * 0.9f, 0.62f}, {0, 0.22f}}, {{w * 0.3f, 0.37f}, {w, 0}}};
    case 'f':
      return {join(arc({m + 0.06f, 0.8f}, {0.18f, 0.2f}, 20, 180, 6), {{m - 0.12f, 0}}),
              {{m - 0.28f, 0.6f}, {m + 0.16f, 0.6f}}};
    case 't':
      return {join({{m - 0.08f, 0.9f}}, arc({m + 0.14f, 0.2f}, {0.22f, 0.2f}, 180, 300, 5)),
              {{m - 0.26f, 0.62f}, {m + 0.2f, 0.62f}}};
    case '-': return {{{0.06f, 0.45f}, {w - 0.06f, 0.45f}}};
    case '.': return {{{m - 0.01f, 0.02f}, {m + 0.01f, 0.02f}}};
    default: return {};
  }
}

// A box from p to q in the x-y plane, `half` wide to each side, `depth` thick.
void addSegment(Mesh& mesh, Vec2 p, Vec2 q, float half, float depth) {
  const Vec2 d = q - p;
  const float len = glm::length(d);
  // Coincident points have no direction and would divide by zero below; the joints at them are
  // still drawn.
  if (len < 1e-5f) return;
  const Vec2 side = Vec2(-d.y, d.x) / len * half;
  const float z = depth * 0.5f;
  const Vec2 c[4] = {p - side, q - side, q + side, p + side};  // counter-clockwise in x-y
  // Front (-z), back (+z), then the two long sides; the joints close the ends.
  auto at = [&](int i, float zz) { return Vec3(c[i], zz); };
  // The front takes the corners in reverse, so that its winding faces away from the back's.
  addFlatQuad(mesh, at(0, -z), at(3, -z), at(2, -z), at(1, -z));
  addFlatQuad(mesh, at(0, z), at(1, z), at(2, z), at(3, z));
  addFlatQuad(mesh, at(0, -z), at(1, -z), at(1, z), at(0, z));
  addFlatQuad(mesh, at(2, -z), at(3, -z), at(3, z), at(2, z));
}

// Octagonal prism at a stroke joint so corners and ends look round.
void addJoint(Mesh& mesh, Vec2 p, float radius, float depth) {
  constexpr int kSides = 8;
  const float z = depth * 0.5f;
  Vec2 ring[kSides];
  for (int i = 0; i < kSides; ++i) {
    // The half step turns flat sides, not corners, towards the axes; their middles lie radius *
    // cos(pi / 8) from p.
    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / kSides;
    ring[i] = p + Vec2(std::cos(a), std::sin(a)) * radius;
  }
  for (int i = 0; i < kSides; ++i) {
    const Vec2 a = ring[i], b = ring[(i + 1) % kSides];
    addFlatTriangle(mesh, Vec3(p, -z), Vec3(b, -z), Vec3(a, -z));
    addFlatTriangle(mesh, Vec3(p, z), Vec3(a, z), Vec3(b, z));
    addFlatQuad(mesh, Vec3(a, -z), Vec3(b, -z), Vec3(b, z), Vec3(a, z));
  }
}

}  // namespace

bool hasGlyph(char c) { return !drawing(c).empty(); }

Mesh makeGlyph(char c, const GlyphStyle& style) {
  Mesh mesh;
  mesh.name = std::string("Glyph_") + c;
  const float half = style.stroke * 0.5f;
  // Strokes are drawn inside the cell so the outer edge of the ink spans [0, 1].
  const float scale = 1.0f - style.stroke;
  const Vec2 offset(half, half);
  for (const Stroke& stroke : drawing(c)) {
    for (size_t i = 0; i < stroke.size(); ++i) {
      // With stroke 0.13 the scale is 0.87 and the offset 0.065: y = 0 goes to 0.065 and y = 1 to
      // 0.935, and half a stroke beyond them reaches 0 and 1.
      const Vec2 p = stroke[i] * scale + offset;
      // Dividing by the cosine puts the flat sides half a stroke from the point, flush with the
      // edges of an upright or level segment.
      addJoint(mesh, p, half / std::cos(kPi / 8), style.depth);
      if (i + 1 < stroke.size()) {
        addSegment(mesh, p, stroke[i + 1] * scale + offset, half, style.depth);
      }
    }
  }
  computeBounds(mesh);
  return mesh;
}

Mesh makeTextMesh(std::string_view text, const GlyphStyle& style) {
  Mesh mesh;
  mesh.name = std::string(text);
  // The last glyph counts with its cell width, not its advance. With the default style that is
  // 0.56 * 0.87 + 0.13 = 0.6172, so two characters span 0.72 + 0.6172 = 1.3372 and start at x =
  // -0.6686.
  const float width = style.advance * static_cast<float>(text.size()) -
                      (style.advance - (kWidth * (1 - style.stroke) + style.stroke));
  float x = -width * 0.5f;
  for (char c : text) {
    const Mesh glyph = makeGlyph(c, style);
    appendMesh(mesh, glyph, glm::translate(Mat4(1), Vec3(x, 0, 0)));
    x += style.advance;
  }
  computeBounds(mesh);
  return mesh;
}

}  // namespace cf::render
