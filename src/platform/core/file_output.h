// Files the game writes once, at exit (the scene dump, the screenshot): whole
// or not at all.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace cf {

// Why a file can never be written at `path` (its folder is missing, is not a
// folder, or cannot be written; the path is a folder); empty when it can.
// Checked at start, so a long run is not wasted on a path that fails at exit.
std::string unwritableFileReason(const std::filesystem::path& path);

// Writes `bytes` to a temporary file beside `path`, syncs it and renames it
// over `path`, so a reader sees the old file or the whole new one and a full
// disk leaves no truncated file. On failure the temporary file is removed and
// `error` says why in one line.
bool writeFileWhole(const std::filesystem::path& path, std::string_view bytes, std::string& error);

}  // namespace cf
