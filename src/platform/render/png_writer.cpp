#include "platform/render/png_writer.h"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include <cstring>

#include "platform/core/file_output.h"

namespace cf::render {

bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error) {
  if (width <= 0 || height <= 0 || rgba.size() != static_cast<size_t>(width) * height * 4) {
    error = "screenshot has no pixels to write";
    return false;
  }
  // PNG rows run top to bottom.
  const size_t stride = static_cast<size_t>(width) * 4;
  std::vector<uint8_t> flipped(rgba.size());
  for (int y = 0; y < height; ++y) {
    std::memcpy(flipped.data() + stride * y, rgba.data() + stride * (height - 1 - y), stride);
  }
  // Encoded in memory, then written whole: stb's own file writer does not
  // report a short write, which left a truncated PNG on a full disk.
  std::string png;
  auto append = [](void* out, void* data, int size) { static_cast<std::string*>(out)->append(static_cast<char*>(data), size); };
  if (!stbi_write_png_to_func(append, &png, width, height, 4, flipped.data(), static_cast<int>(stride))) {
    error = "cannot encode the screenshot";
    return false;
  }
  return writeFileWhole(path, png, error);
}

}  // namespace cf::render
