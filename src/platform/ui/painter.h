// Turns UI shapes and laid-out text into quads of the render module's 2D
// layer. Shapes are given as a rectangle in an object's local units plus the
// object's local-to-screen matrix, so moved, scaled and turned UI objects draw
// as they are placed. Quads that miss the screen are dropped.
#pragma once

#include <string>
#include <unordered_map>

#include "platform/render/layer2d.h"
#include "platform/render/texture_store.h"
#include "platform/ui/fonts.h"
#include "platform/ui/rect.h"
#include "platform/ui/text_layout.h"

namespace cf::ui {

// Named pictures (world pictures and the like) that have a real texture.
using PictureTable = std::unordered_map<std::string, render::TextureId>;

struct ShapeStyle {
  render::SpriteShape shape = render::SpriteShape::Solid;
  float cornerRadius = 0;  // local units, RoundedRect only
  render::FillMethod fill = render::FillMethod::None;
  float fillAmount = 1;    // [0, 1]
  render::TextureId texture = 0;
  Vec2 uvMin{0, 0}, uvMax{1, 1};
};

// An edge drawn under a text's glyphs; width in the text's local units.
struct TextOutline {
  Color color{0, 0, 0, 0};
  float width = 0;
};

class Painter {
 public:
  // `screen` in pixels; quads go to `layer`, glyph pages to `textures`.
  Painter(render::Layer2D& layer, render::TextureStore& textures, Fonts& fonts, Vec2 screen,
          const PictureTable* pictures = nullptr);

  Fonts& fonts() { return fonts_; }
  Vec2 screen() const { return screen_; }
  // Texture of a named picture, 0 when it has none.
  render::TextureId picture(const std::string& name) const;

  void shape(const Mat4& toScreen, const Rect& local, const Color& color, const ShapeStyle& style = {});
  // Glyphs of `layout`, whose box is `local`; `fontSize` in local units.
  void text(const Mat4& toScreen, const Rect& local, const TextLayout& layout, FontStyle style, float fontSize,
            const Color& color, const TextOutline& outline = {});
  // Lays out and draws a string in one go (overlay screens, placeholders).
  void label(const Mat4& toScreen, const Rect& local, std::string_view text, FontStyle style, float fontSize,
             const Color& color, TextAnchor alignment = TextAnchor::MiddleCenter);

  std::size_t quadCount() const { return layer_.quads().size(); }

 private:
  bool onScreen(const render::Quad2D& quad) const;

  render::Layer2D& layer_;
  render::TextureStore& textures_;
  Fonts& fonts_;
  Vec2 screen_;
  const PictureTable* pictures_;
};

}  // namespace cf::ui
