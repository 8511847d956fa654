// Images the 2D layer samples (the UI's glyph atlas, icons). Pixels live
// here; the GL back end uploads each texture when it is new or changed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace cf::render {

// 0 means "no texture" (plain colour).
using TextureId = uint32_t;

enum class TextureFormat {
  Alpha8,  // one byte per pixel, read as white with that alpha (glyph coverage)
  Rgba8,   // four bytes per pixel, not premultiplied
};

struct TextureImage {
  int width = 0;   // pixels [> 0]
  int height = 0;  // pixels [> 0]
  TextureFormat format = TextureFormat::Rgba8;
  bool smooth = true;           // linear filtering; false: nearest
  std::vector<uint8_t> pixels;  // rows bottom to top, tightly packed
  uint32_t version = 1;         // grows with every update
};

class TextureStore {
 public:
  // Returns 0 and sets `error` when the size and pixel count disagree.
  TextureId create(int width, int height, TextureFormat format, std::vector<uint8_t> pixels,
                   bool smooth = true, std::string* error = nullptr);
  // Replaces the pixels of a texture (same size and format); false if it does not fit.
  bool update(TextureId id, std::vector<uint8_t> pixels);
  void release(TextureId id);

  // Null for 0, released or unknown ids.
  const TextureImage* get(TextureId id) const;
  // Every id ever created, live or released, is below this.
  TextureId endId() const { return static_cast<TextureId>(images_.size() + 1); }

 private:
  std::vector<std::optional<TextureImage>> images_;  // id - 1; ids are never reused
};

}  // namespace cf::render
