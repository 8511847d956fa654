// One TrueType face (DejaVu Sans in the game): metrics for laying out text,
// which work without any window, and glyph coverage bitmaps for the atlas.
// Metrics are in em: multiply by the font size to get canvas units.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace cf::ui {

// A glyph's coverage, one byte per pixel, rows top to bottom.
struct GlyphBitmap {
  int width = 0;   // pixels
  int height = 0;  // pixels
  int left = 0;    // pixels from the pen to the bitmap's left edge
  int top = 0;     // pixels from the baseline up to the bitmap's top edge
  std::vector<std::uint8_t> pixels;
};

class FontFace {
 public:
  // Reads a .ttf file; null with a one-line `error` when it cannot.
  static std::unique_ptr<FontFace> load(const std::filesystem::path& path, std::string& error);
  static std::unique_ptr<FontFace> fromBytes(std::vector<std::uint8_t> bytes, std::string name, std::string& error);
  // Metrics of a plain sans face with no outlines: text still measures and
  // wraps, but draws nothing. Used when a font file is missing.
  static std::unique_ptr<FontFace> placeholder();

  ~FontFace();
  FontFace(const FontFace&) = delete;

  const std::string& name() const { return name_; }
  bool hasOutlines() const { return impl_ != nullptr; }

  // Vertical metrics in em: ascent above the baseline (> 0), descent below it
  // (< 0), extra gap between lines (>= 0).
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineGap() const { return lineGap_; }
  // Baseline to baseline, in em.
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }

  // Horizontal advance of a code point, in em. Missing glyphs advance like the
  // face's "missing" box.
  float advance(char32_t codepoint) const;
  // Adjustment between two neighbours, in em (usually <= 0).
  float kerning(char32_t left, char32_t right) const;
  bool hasGlyph(char32_t codepoint) const;

  // Coverage of a code point at `pixelsPerEm` [> 0]. Empty for blanks, for
  // the placeholder face and for sizes above 512.
  GlyphBitmap rasterize(char32_t codepoint, float pixelsPerEm) const;

 private:
  struct Impl;
  FontFace();

  std::unique_ptr<Impl> impl_;
  std::string name_;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
  float asciiAdvance_[128] = {};
  mutable std::unordered_map<std::uint64_t, float> kerningCache_;
};

}  // namespace cf::ui
