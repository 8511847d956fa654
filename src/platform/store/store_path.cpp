/*
 * Builds the store's path from two environment values, taking the first usable one; it neither
 * creates folders nor checks that they exist.
 */
#include "platform/store/store_path.h"

#include <cstdlib>

namespace cf::store {
namespace {

std::string_view env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string_view(value) : std::string_view();
}

}  // namespace

std::filesystem::path storePathFor(std::string_view xdgDataHome, std::string_view home) {
  const std::filesystem::path leaf = std::filesystem::path("chainfling") / "progress.db";
  // Only a leading slash counts as absolute, so "data" falls through to the home folder.
  if (!xdgDataHome.empty() && xdgDataHome.front() == '/') return std::filesystem::path(xdgDataHome) / leaf;
  if (!home.empty()) return std::filesystem::path(home) / ".local" / "share" / leaf;
  return leaf;
}

std::filesystem::path defaultStorePath() { return storePathFor(env("XDG_DATA_HOME"), env("HOME")); }

}  // namespace cf::store
