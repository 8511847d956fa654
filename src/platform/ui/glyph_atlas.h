// Rasterised glyphs packed into Alpha8 texture pages of the render module's
// texture store. Glyphs are made on first use at a few fixed pixel sizes
// ("buckets", a quarter octave apart), so text stays sharp at any scale
// without a bitmap per exact size; the painter scales the nearest bucket.
//
// When every page is full the atlas starts over at the next beginFrame():
// glyphs asked for in between are skipped for that frame.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/texture_store.h"
#include "platform/ui/font_face.h"

namespace cf::ui {

struct AtlasGlyph {
  render::TextureId texture = 0;  // 0: nothing to draw (a blank)
  Vec2 uvMin{0}, uvMax{0};        // texture coordinates, bottom-left and top-right
  Vec2 offset{0};                 // pixels at bucket size, pen to the bitmap's bottom-left
  Vec2 size{0};                   // pixels at bucket size
  float pixelsPerEm = 0;          // the bucket
};

class GlyphAtlas {
 public:
  static constexpr float kMinBucket = 8;    // pixels per em
  static constexpr float kMaxBucket = 256;  // larger text scales this one up

  // `pageSize` pixels square [>= 64]; at most `maxPages` pages [>= 1].
  explicit GlyphAtlas(int pageSize = 1024, int maxPages = 4);

  // The smallest bucket at least `pixelsPerEm` (clamped to the bucket range).
  static float bucketFor(float pixelsPerEm);

  // Pages live in `store`; switching stores re-creates them there.
  void useStore(render::TextureStore& store);
  // Starts over if the atlas filled up last frame.
  void beginFrame();
  // The glyph of `codepoint` of `face` at bucket size `bucket`, made on first
  // use. `faceKey` tells faces apart. Null when it does not fit this frame.
  const AtlasGlyph* glyph(const FontFace& face, int faceKey, char32_t codepoint, float bucket);
  // Hands pages changed since the last call to the store.
  void upload();

  int pageCount() const { return static_cast<int>(pages_.size()); }
  std::size_t glyphCount() const { return glyphs_.size(); }

 private:
  struct Page {
    std::vector<std::uint8_t> pixels;  // rows bottom to top
    render::TextureId texture = 0;
    int shelfX = 0, shelfY = 0, shelfHeight = 0;
    bool dirty = true;
  };
  bool place(int width, int height, int& page, int& x, int& y);
  void clear();

  int pageSize_;
  int maxPages_;
  render::TextureStore* store_ = nullptr;
  std::vector<Page> pages_;
  std::unordered_map<std::uint64_t, AtlasGlyph> glyphs_;
  bool full_ = false;
};

}  // namespace cf::ui
