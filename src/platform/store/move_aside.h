// Moving a broken database file out of the way without losing it.
#pragma once

#include <filesystem>
#include <optional>

namespace cf::store {

// Renames `db` to "<db>.corrupt-<YYYYmmdd-HHMMSS>" (adding "-2", "-3"... if that
// name is taken) and its "-wal" and "-shm" companions to the same name plus their
// suffix, so the pair still opens together. Returns the new name of the database
// file, or nothing if it could not be renamed (the companions are then left alone).
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& db);

}  // namespace cf::store
