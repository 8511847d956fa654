/*
 * Collects the quads of the 2D layer in paint order; addRect() and addImage() build theirs with
 * fromRect() and pass through add(), which drops those that would not show.
 */
#include "platform/render/layer2d.h"

#include <cmath>

namespace cf::render {

Quad2D Quad2D::fromRect(const Rect2D& rect, const Color& color) {
  Quad2D q;
  q.corners[0] = rect.min;
  q.corners[1] = {rect.max.x, rect.min.y};
  q.corners[2] = rect.max;
  q.corners[3] = {rect.min.x, rect.max.y};
  q.color = color;
  return q;
}

Quad2D Quad2D::rotated(float degrees, const Vec2& pivot) const {
  const float a = glm::radians(degrees);
  const float c = std::cos(a), s = std::sin(a);
  Quad2D q = *this;
  for (Vec2& p : q.corners) {
    const Vec2 d = p - pivot;
    // The offset was taken before p is overwritten, as both its parts are needed here. At 90
    // degrees an offset of (1, 0) becomes (0, 1).
    p = pivot + Vec2(c * d.x - s * d.y, s * d.x + c * d.y);
  }
  return q;
}

void Layer2D::add(const Quad2D& quad) {
  // Fully transparent quads and empty fills draw nothing.
  if (quad.color.a <= 0) return;
  // fillAmount counts only with a fill method; a quad with None is kept whatever its amount.
  if (quad.fill != FillMethod::None && quad.fillAmount <= 0) return;
  quads_.push_back(quad);
}

void Layer2D::addRect(const Rect2D& rect, const Color& color, SpriteShape shape,
                      float cornerRadius) {
  Quad2D q = Quad2D::fromRect(rect, color);
  q.shape = shape;
  q.cornerRadius = cornerRadius;
  add(q);
}

void Layer2D::addImage(const Rect2D& rect, TextureId texture, const Vec2& uvMin,
                       const Vec2& uvMax, const Color& color) {
  Quad2D q = Quad2D::fromRect(rect, color);
  q.texture = texture;
  q.uvMin = uvMin;
  q.uvMax = uvMax;
  add(q);
}

}  // namespace cf::render
