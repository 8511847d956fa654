// The game's two faces, DejaVu Sans and DejaVu Sans Bold, and their glyph
// atlas. A face that cannot be loaded is reported once on stderr and replaced
// by placeholder metrics, so text still lays out (and draws nothing).
#pragma once

#include <filesystem>
#include <memory>

#include "platform/ui/font_face.h"
#include "platform/ui/glyph_atlas.h"

namespace cf::ui {

enum class FontStyle { Regular, Bold };

inline const std::filesystem::path kDejaVuSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
inline const std::filesystem::path kDejaVuSansBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

class Fonts {
 public:
  Fonts(std::filesystem::path regular = kDejaVuSans, std::filesystem::path bold = kDejaVuSansBold);
  Fonts(const Fonts&) = delete;

  // Loaded on first use.
  const FontFace& face(FontStyle style);
  GlyphAtlas& atlas() { return atlas_; }

 private:
  std::filesystem::path paths_[2];
  std::unique_ptr<FontFace> faces_[2];
  GlyphAtlas atlas_;
};

}  // namespace cf::ui
