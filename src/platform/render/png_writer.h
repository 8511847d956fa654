// PNG files from RGBA pixels (screenshots).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace cf::render {

// Writes `width` x `height` RGBA pixels given bottom row first (as OpenGL
// reads them) to `path`, whole or not at all. False with `error` set when the
// file cannot be written.
bool writePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
              std::string& error);

}  // namespace cf::render
