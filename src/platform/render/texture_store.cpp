/*
 * Keeps texture images in a list where an id is the slot number plus one, which leaves 0 free to
 * mean no texture or failure.
 */
#include "platform/render/texture_store.h"

namespace cf::render {
namespace {

size_t bytesPerPixel(TextureFormat f) { return f == TextureFormat::Alpha8 ? 1 : 4; }

}  // namespace

TextureId TextureStore::create(int width, int height, TextureFormat format,
                               std::vector<uint8_t> pixels, bool smooth, std::string* error) {
  // Widened to size_t before multiplying, so large sizes do not overflow int. A 2x3 Rgba8 image
  // needs 24 bytes.
  const size_t expected =
      width > 0 && height > 0 ? static_cast<size_t>(width) * height * bytesPerPixel(format) : 0;
  if (expected == 0 || pixels.size() != expected) {
    if (error) {
      *error = "texture " + std::to_string(width) + "x" + std::to_string(height) + " needs " +
               std::to_string(expected) + " bytes, got " + std::to_string(pixels.size());
    }
    return 0;
  }
  images_.push_back(TextureImage{width, height, format, smooth, std::move(pixels), 1});
  return static_cast<TextureId>(images_.size());
}

bool TextureStore::update(TextureId id, std::vector<uint8_t> pixels) {
  if (id == 0 || id > images_.size() || !images_[id - 1]) return false;
  TextureImage& image = *images_[id - 1];
  // Only the byte count is compared; width, height and format stay as created.
  if (pixels.size() != image.pixels.size()) return false;
  image.pixels = std::move(pixels);
  ++image.version;
  return true;
}

void TextureStore::release(TextureId id) {
  // Empties the slot but keeps it, so later ids do not shift.
  if (id > 0 && id <= images_.size()) images_[id - 1].reset();
}

const TextureImage* TextureStore::get(TextureId id) const {
  if (id == 0 || id > images_.size() || !images_[id - 1]) return nullptr;
  return &*images_[id - 1];
}

}  // namespace cf::render
