/*
 * Picks an unused name stamped with local time, renames the database to it, then moves the
 * companion files after it under the same stem.
 */
#include "platform/store/move_aside.h"

#include <chrono>
#include <ctime>
#include <string>
#include <system_error>

namespace cf::store {
namespace {

std::string timestamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Looks at the entry itself, so a dangling symlink counts as taken; a failed lookup reads as
// absent.
bool present(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::exists(std::filesystem::symlink_status(p, ec));
}

// A name no file holds yet, so two failures in the same second keep both files.
std::filesystem::path freeName(const std::filesystem::path& db) {
  const std::string base = db.string() + ".corrupt-" + timestamp();
  std::string name = base;
  // POSIX rename silently replaces an existing target, hence the check; a leftover "-wal" also
  // rules a name out, as it would pair with the wrong database.
  for (int n = 2; present(name) || present(name + "-wal"); ++n) name = base + "-" + std::to_string(n);
  return name;
}

}  // namespace

std::optional<std::filesystem::path> moveAside(const std::filesystem::path& db) {
  const std::filesystem::path target = freeName(db);
  std::error_code ec;
  // The database goes first, so a failure here leaves all the files together under their old
  // names.
  std::filesystem::rename(db, target, ec);
  if (ec) return std::nullopt;
  for (const char* suffix : {"-wal", "-shm"}) {
    const std::filesystem::path companion = db.string() + suffix;
    if (present(companion)) std::filesystem::rename(companion, target.string() + suffix, ec);
  }
  return target;
}

}  // namespace cf::store
