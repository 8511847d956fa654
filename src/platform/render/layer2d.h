// The 2D layer drawn over the 3D scene: coloured and textured quads in
// pixels of the framebuffer, origin bottom-left, painted in the order added.
// Rounded rectangles and circles are drawn exactly (anti-aliased edges) at
// any size, so the UI needs no sprite images for them.
#pragma once

#include <vector>

#include "platform/core/color.h"
#include "platform/core/math.h"
#include "platform/render/texture_store.h"

namespace cf::render {

enum class SpriteShape {
  Solid,        // the whole quad
  RoundedRect,  // corners rounded by cornerRadius pixels
  Circle,       // the ellipse inscribed in the quad
};

// Image fill: only part of the shape is drawn, `fillAmount` in [0, 1].
enum class FillMethod {
  None,
  Horizontal,  // from the left edge
  Vertical,    // from the bottom edge
  Radial360,   // clockwise from the bottom, around the centre
};

struct Rect2D {
  Vec2 min{0};  // bottom-left, pixels
  Vec2 max{0};  // top-right, pixels

  Vec2 size() const { return max - min; }
};

struct Quad2D {
  // Pixels; bottom-left, bottom-right, top-right, top-left of the shape
  // before any rotation (they may form any parallelogram).
  Vec2 corners[4]{};
  Vec2 uvMin{0, 0};  // texture coordinates at the bottom-left corner
  Vec2 uvMax{1, 1};  // and at the top-right corner
  Color color = Color::white();
  TextureId texture = 0;  // 0: plain colour
  SpriteShape shape = SpriteShape::Solid;
  float cornerRadius = 0;  // pixels, RoundedRect only [>= 0]
  FillMethod fill = FillMethod::None;
  float fillAmount = 1;

  static Quad2D fromRect(const Rect2D& rect, const Color& color = Color::white());
  // The same quad turned by `degrees` counter-clockwise about `pivot` (pixels).
  Quad2D rotated(float degrees, const Vec2& pivot) const;
};

class Layer2D {
 public:
  void clear() { quads_.clear(); }
  void add(const Quad2D& quad);
  void addRect(const Rect2D& rect, const Color& color, SpriteShape shape = SpriteShape::Solid,
               float cornerRadius = 0);
  void addImage(const Rect2D& rect, TextureId texture, const Vec2& uvMin, const Vec2& uvMax,
                const Color& color = Color::white());

  const std::vector<Quad2D>& quads() const { return quads_; }

 private:
  std::vector<Quad2D> quads_;
};

}  // namespace cf::render
