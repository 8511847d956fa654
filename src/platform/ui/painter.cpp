/*
 * Transforms local rectangles by an object's matrix into screen quads, drops those that miss the
 * screen and adds the rest to the layer. shape() adds at most one quad, text() one per drawn glyph
 * after any outline copies, and label() lays a string out and passes it to text(). Quads are added
 * in call order, which is how an outline ends up under its fill.
 */
#include "platform/ui/painter.h"

#include <algorithm>
#include <cmath>

namespace cf::ui {

namespace {

// Each corner goes through the matrix on its own, so a turned object gives a turned quad, not its
// bounding box.
render::Quad2D quadFor(const Mat4& m, const Rect& r) {
  auto at = [&](float x, float y) { return Vec2(m * Vec4(x, y, 0, 1)); };
  render::Quad2D q;
  q.corners[0] = at(r.min.x, r.min.y);
  q.corners[1] = at(r.max.x, r.min.y);
  q.corners[2] = at(r.max.x, r.max.y);
  q.corners[3] = at(r.min.x, r.max.y);
  return q;
}

// Screen pixels per local unit, the geometric mean of the two axes.
float pixelScale(const Mat4& m) { return std::sqrt(std::abs(m[0][0] * m[1][1] - m[0][1] * m[1][0])); }

// Keeps bold glyphs apart from the others in the atlas; every style but Bold shares key 0.
int faceKey(FontStyle style) { return style == FontStyle::Bold ? 1 : 0; }

}  // namespace

Painter::Painter(render::Layer2D& layer, render::TextureStore& textures, Fonts& fonts, Vec2 screen,
                 const PictureTable* pictures)
    : layer_(layer), textures_(textures), fonts_(fonts), screen_(screen), pictures_(pictures) {
  // The atlas needs its texture store before text() asks it for the first glyph.
  fonts_.atlas().useStore(textures_);
}

render::TextureId Painter::picture(const std::string& name) const {
  if (!pictures_) return 0;
  auto it = pictures_->find(name);
  return it == pictures_->end() ? 0 : it->second;
}

// Tests the bounding box, so a turned quad near a screen corner may be kept although it misses.
// Touching the screen edge counts as on it, but a box of zero width or height is dropped.
bool Painter::onScreen(const render::Quad2D& q) const {
  Vec2 lo = q.corners[0], hi = q.corners[0];
  for (const Vec2& c : q.corners) {
    lo = glm::min(lo, c);
    hi = glm::max(hi, c);
  }
  return hi.x >= 0 && hi.y >= 0 && lo.x <= screen_.x && lo.y <= screen_.y && hi.x > lo.x && hi.y > lo.y;
}

void Painter::shape(const Mat4& toScreen, const Rect& local, const Color& color, const ShapeStyle& style) {
  if (color.a <= 0) return;
  render::Quad2D q = quadFor(toScreen, local);
  if (!onScreen(q)) return;
  q.color = color;
  q.shape = style.shape;
  // The style's radius is in local units and the quad is in pixels: radius 8 at scale 2 becomes
  // 16.
  q.cornerRadius = std::max(style.cornerRadius, 0.0f) * pixelScale(toScreen);
  q.fill = style.fill;
  q.fillAmount = std::clamp(style.fillAmount, 0.0f, 1.0f);
  q.texture = style.texture;
  q.uvMin = style.uvMin;
  q.uvMax = style.uvMax;
  layer_.add(q);
}

void Painter::text(const Mat4& toScreen, const Rect& local, const TextLayout& layout, FontStyle style,
                   float fontSize, const Color& color, const TextOutline& outline) {
  // The negated comparison also rejects a NaN size, which `fontSize <= 0` would let through.
  if (color.a <= 0 || layout.glyphs.empty() || !(fontSize > 0)) return;
  const FontFace& face = fonts_.face(style);
  if (!face.hasOutlines()) return;
  const float bucket = GlyphAtlas::bucketFor(fontSize * pixelScale(toScreen));
  // Turns atlas pixels back into local units: with fontSize 20 and a bucket of 40 it is 0.5, so a
  // glyph 30 pixels wide covers 15 units.
  const float unitsPerPixel = fontSize / bucket;
  GlyphAtlas& atlas = fonts_.atlas();
  // The outline is the glyph drawn eight times round its place, under the fill;
  // at least a pixel wide so it shows at any size.
  const bool edged = outline.width > 0 && outline.color.a > 0;
  // One screen pixel is 1 / scale local units, so at scale 0.5 a width of 1 is raised to 2. The
  // 1e-3 floor prevents a division by zero when the object is scaled to nothing.
  const float w = edged ? std::max(outline.width, 1.0f / std::max(pixelScale(toScreen), 1e-3f)) : 0;
  static constexpr Vec2 kRing[8] = {{1, 0}, {0.7071f, 0.7071f}, {0, 1}, {-0.7071f, 0.7071f},
                                    {-1, 0}, {-0.7071f, -0.7071f}, {0, -1}, {0.7071f, -0.7071f}};
  // Pass 0 draws the outlines of all glyphs and pass 1 the fills, so no glyph's outline covers its
  // neighbour's fill.
  for (int pass = edged ? 0 : 1; pass < 2; ++pass) {
    for (const PlacedGlyph& g : layout.glyphs) {
      if (g.codepoint == U' ') continue;
      const AtlasGlyph* a = atlas.glyph(face, faceKey(style), g.codepoint, bucket);
      if (!a || a->texture == 0) continue;
      const Vec2 origin = local.min + g.pen + a->offset * unitsPerPixel;
      const int copies = pass == 0 ? 8 : 1;
      for (int k = 0; k < copies; ++k) {
        const Vec2 shift = pass == 0 ? kRing[k] * w : Vec2(0);
        render::Quad2D q = quadFor(toScreen, Rect::fromSize(origin + shift, a->size * unitsPerPixel));
        if (!onScreen(q)) continue;
        q.color = pass == 0 ? outline.color : color;
        q.texture = a->texture;
        q.uvMin = a->uvMin;
        q.uvMax = a->uvMax;
        layer_.add(q);
      }
    }
  }
}

void Painter::label(const Mat4& toScreen, const Rect& local, std::string_view text, FontStyle style,
                    float fontSize, const Color& color, TextAnchor alignment) {
  TextStyle ts;
  ts.fontSize = fontSize;
  ts.alignment = alignment;
  // The layout and the drawing must use the same face and size, or the pen positions would not
  // match the glyphs.
  const TextLayout layout = layoutText(fonts_.face(style), text, ts, local.size());
  this->text(toScreen, local, layout, style, fontSize, color);
}

}  // namespace cf::ui
