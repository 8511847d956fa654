/*
 * Caches rasterised glyphs by face, code point and bucket, and packs their bitmaps into square
 * pages kept both in memory and as textures. glyph() looks up the key, and on a miss rasterises,
 * finds a cell with place() and copies the pixels in. Changed pages are only marked dirty, so
 * upload() has to run after the frame's glyph() calls and before drawing. When no cell is found,
 * full_ stops new glyphs until beginFrame() clears everything.
 */
#include "platform/ui/glyph_atlas.h"

#include <algorithm>
#include <cmath>

namespace cf::ui {

namespace {

constexpr int kPadding = 1;  // blank texels around each glyph, so linear filtering never bleeds

// Bits 56 to 63 hold the face, bits from 40 the bucket and the low bits the code point. Buckets
// are whole pixels up to 256, so the cast to int loses nothing.
std::uint64_t glyphKey(int faceKey, char32_t cp, float bucket) {
  return (std::uint64_t(faceKey & 0xFF) << 56) | (std::uint64_t(static_cast<int>(bucket)) << 40) | cp;
}

}  // namespace

GlyphAtlas::GlyphAtlas(int pageSize, int maxPages)
    : pageSize_(std::max(pageSize, 64)), maxPages_(std::max(maxPages, 1)) {}

float GlyphAtlas::bucketFor(float pixelsPerEm) {
  if (!(pixelsPerEm > kMinBucket)) return kMinBucket;
  if (pixelsPerEm >= kMaxBucket) return kMaxBucket;
  // Quarter-octave steps from the smallest bucket, rounded to whole pixels.
  const float steps = std::ceil(std::log2(pixelsPerEm / kMinBucket) * 4 - 1e-4f);
  // For 20 pixels per em, log2(20 / 8) * 4 is about 5.29, rounded up to 6 steps; 8 * 2^1.5 is
  // 22.6, so the bucket is 23. The small subtraction above keeps an exact 16 at 4 steps despite
  // float error.
  return std::min(std::round(kMinBucket * std::exp2(steps / 4)), kMaxBucket);
}

void GlyphAtlas::useStore(render::TextureStore& store) {
  if (store_ == &store) return;
  // Texture ids belong to the old store: start over in the new one.
  store_ = &store;
  glyphs_.clear();
  pages_.clear();
  full_ = false;
}

void GlyphAtlas::beginFrame() {
  if (full_) clear();
}

// Pages keep their textures and are marked dirty, so the next upload() overwrites the old
// contents. Pointers returned earlier by glyph() become invalid here.
void GlyphAtlas::clear() {
  for (Page& p : pages_) {
    std::fill(p.pixels.begin(), p.pixels.end(), 0);
    p.shelfX = p.shelfY = p.shelfHeight = 0;
    p.dirty = true;
  }
  glyphs_.clear();
  full_ = false;
}

bool GlyphAtlas::place(int width, int height, int& page, int& x, int& y) {
  if (width > pageSize_ || height > pageSize_) return false;
  for (int i = 0; i <= static_cast<int>(pages_.size()); ++i) {
    if (i == static_cast<int>(pages_.size())) {
      if (i >= maxPages_) return false;
      Page fresh;
      fresh.pixels.assign(static_cast<std::size_t>(pageSize_) * pageSize_, 0);
      pages_.push_back(std::move(fresh));
    }
    Page& p = pages_[i];
    // Shelf packing: fill a row left to right, open the next row when full.
    if (p.shelfX + width > pageSize_) {
      // The row is as tall as its tallest cell, so the next one starts clear of them all.
      p.shelfY += p.shelfHeight;
      p.shelfX = 0;
      p.shelfHeight = 0;
    }
    if (p.shelfY + height > pageSize_) continue;
    page = i;
    x = p.shelfX;
    y = p.shelfY;
    p.shelfX += width;
    p.shelfHeight = std::max(p.shelfHeight, height);
    return true;
  }
  return false;
}

const AtlasGlyph* GlyphAtlas::glyph(const FontFace& face, int faceKey, char32_t cp, float bucket) {
  const std::uint64_t key = glyphKey(faceKey, cp, bucket);
  // Map entries do not move when others are added, so the pointer holds until the glyphs are
  // cleared.
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return &it->second;
  if (!store_ || full_) return nullptr;

  const GlyphBitmap bitmap = face.rasterize(cp, bucket);
  AtlasGlyph g;
  g.pixelsPerEm = bucket;
  // Blanks are cached too, with texture 0, so they are not rasterised again.
  if (bitmap.width == 0) return &glyphs_.emplace(key, g).first->second;

  int page = 0, x = 0, y = 0;
  if (!place(bitmap.width + 2 * kPadding, bitmap.height + 2 * kPadding, page, x, y)) {
    full_ = true;
    return nullptr;
  }
  Page& p = pages_[page];
  // The bitmap's top row lands on the highest page row of its cell.
  for (int row = 0; row < bitmap.height; ++row) {
    // With y = 0 and height 3, bitmap row 0 goes to page row 3 and row 2 to page row 1.
    const int pageRow = y + kPadding + (bitmap.height - 1 - row);
    std::copy_n(&bitmap.pixels[static_cast<std::size_t>(row) * bitmap.width], bitmap.width,
                &p.pixels[static_cast<std::size_t>(pageRow) * pageSize_ + x + kPadding]);
  }
  p.dirty = true;
  if (p.texture == 0) {
    // Created at once because the glyph needs the texture id now; later additions to the page wait
    // for upload().
    p.texture = store_->create(pageSize_, pageSize_, render::TextureFormat::Alpha8, p.pixels, true);
    p.dirty = false;
  }
  const float inv = 1.0f / static_cast<float>(pageSize_);
  g.texture = p.texture;
  g.uvMin = Vec2(x + kPadding, y + kPadding) * inv;
  g.uvMax = Vec2(x + kPadding + bitmap.width, y + kPadding + bitmap.height) * inv;
  // A top of 20 with height 25 gives a vertical offset of -5: the bitmap starts below the
  // baseline.
  g.offset = Vec2(bitmap.left, bitmap.top - bitmap.height);
  g.size = Vec2(bitmap.width, bitmap.height);
  return &glyphs_.emplace(key, g).first->second;
}

void GlyphAtlas::upload() {
  if (!store_) return;
  for (Page& p : pages_) {
    if (!p.dirty) continue;
    if (p.texture == 0) p.texture = store_->create(pageSize_, pageSize_, render::TextureFormat::Alpha8, p.pixels, true);
    else store_->update(p.texture, p.pixels);
    p.dirty = false;
  }
}

}  // namespace cf::ui
