/*
 * Turns a TrueType font held in memory into em metrics and coverage bitmaps, with stb_truetype
 * hidden behind Impl and out of the header. load() only reads a file and hands its bytes to
 * fromBytes(), which parses them once and fills the ASCII advance table. Later queries map a code
 * point to a glyph index and multiply font units by unitScale. A face without an Impl, as
 * placeholder() makes it, answers the same calls with a fixed advance, zero kerning and empty
 * bitmaps.
 */
#include "platform/ui/font_face.h"

#include <fstream>
#include <iterator>

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb_truetype.h>

namespace cf::ui {

namespace {
constexpr float kPlaceholderAdvance = 0.6f;  // em, about a DejaVu lower-case letter
constexpr float kMaxRasterSize = 512;        // pixels per em
}  // namespace

// info keeps a pointer into bytes, so the buffer must stay unchanged and alive for as long as info
// is used.
struct FontFace::Impl {
  std::vector<std::uint8_t> bytes;  // stb reads the font in place
  stbtt_fontinfo info{};
  float unitScale = 0;  // em per font unit

  int glyph(char32_t cp) const { return stbtt_FindGlyphIndex(&info, static_cast<int>(cp)); }
  float glyphAdvance(int glyph) const {
    int advance = 0, lsb = 0;
    stbtt_GetGlyphHMetrics(&info, glyph, &advance, &lsb);
    // With 2048 units per em, unitScale is 1/2048 and an advance of 1024 units comes out as 0.5
    // em.
    return advance * unitScale;
  }
};

FontFace::FontFace() = default;
// Defined here because unique_ptr can delete an Impl only where its full type is known.
FontFace::~FontFace() = default;

std::unique_ptr<FontFace> FontFace::load(const std::filesystem::path& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot open font " + path.string();
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return fromBytes(std::move(bytes), path.stem().string(), error);
}

std::unique_ptr<FontFace> FontFace::fromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                              std::string& error) {
  auto impl = std::make_unique<Impl>();
  impl->bytes = std::move(bytes);
  // An empty buffer takes the error path before stb tries to read a header from it.
  const int offset = impl->bytes.empty() ? -1 : stbtt_GetFontOffsetForIndex(impl->bytes.data(), 0);
  if (offset < 0 || !stbtt_InitFont(&impl->info, impl->bytes.data(), offset)) {
    error = "not a TrueType font: " + name;
    return nullptr;
  }
  impl->unitScale = stbtt_ScaleForMappingEmToPixels(&impl->info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&impl->info, &ascent, &descent, &gap);

  std::unique_ptr<FontFace> face(new FontFace());
  face->name_ = std::move(name);
  face->ascent_ = ascent * impl->unitScale;
  face->descent_ = descent * impl->unitScale;
  face->lineGap_ = gap * impl->unitScale;
  // Goes through the local impl, since the face's own impl_ stays null until the next step.
  for (int c = 0; c < 128; ++c) face->asciiAdvance_[c] = impl->glyphAdvance(impl->glyph(static_cast<char32_t>(c)));
  face->impl_ = std::move(impl);
  return face;
}

std::unique_ptr<FontFace> FontFace::placeholder() {
  std::unique_ptr<FontFace> face(new FontFace());
  face->name_ = "placeholder";
  for (float& a : face->asciiAdvance_) a = kPlaceholderAdvance;
  return face;
}

float FontFace::advance(char32_t cp) const {
  if (cp < 128) return asciiAdvance_[cp];
  if (!impl_) return kPlaceholderAdvance;
  return impl_->glyphAdvance(impl_->glyph(cp));
}

float FontFace::kerning(char32_t left, char32_t right) const {
  if (!impl_) return 0;
  // The left code point fills the high 32 bits, so "AV" and "VA" get separate entries.
  const std::uint64_t key = (std::uint64_t(left) << 32) | right;
  if (auto it = kerningCache_.find(key); it != kerningCache_.end()) return it->second;
  const float k = stbtt_GetGlyphKernAdvance(&impl_->info, impl_->glyph(left), impl_->glyph(right)) * impl_->unitScale;
  kerningCache_.emplace(key, k);
  return k;
}

bool FontFace::hasGlyph(char32_t cp) const { return impl_ && impl_->glyph(cp) != 0; }

GlyphBitmap FontFace::rasterize(char32_t cp, float pixelsPerEm) const {
  GlyphBitmap out;
  // The negated comparison also turns away NaN.
  if (!impl_ || !(pixelsPerEm > 0) || pixelsPerEm > kMaxRasterSize) return out;
  const int glyph = impl_->glyph(cp);
  if (stbtt_IsGlyphEmpty(&impl_->info, glyph)) return out;
  const float scale = impl_->unitScale * pixelsPerEm;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  stbtt_GetGlyphBitmapBox(&impl_->info, glyph, scale, scale, &x0, &y0, &x1, &y1);
  if (x1 <= x0 || y1 <= y0) return out;
  out.width = x1 - x0;
  out.height = y1 - y0;
  out.left = x0;
  // A box from y0 = -20 to y1 = 5 gives height 25 and top 20, which leaves 5 rows below the
  // baseline.
  out.top = -y0;  // stb's y grows downwards
  out.pixels.assign(static_cast<std::size_t>(out.width) * out.height, 0);
  stbtt_MakeGlyphBitmap(&impl_->info, out.pixels.data(), out.width, out.height, out.width, scale, scale, glyph);
  return out;
}

}  // namespace cf::ui
