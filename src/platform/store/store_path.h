// Where the progress store lives when the command line does not say.
#pragma once

#include <filesystem>
#include <string_view>

namespace cf::store {

// "$XDG_DATA_HOME/chainfling/progress.db", else "$HOME/.local/share/chainfling/progress.db",
// else "chainfling/progress.db" under the working folder. Reads the environment.
std::filesystem::path defaultStorePath();

// The same rule on given values (empty = unset). A relative XDG_DATA_HOME is
// ignored, as the XDG base-directory rules require.
std::filesystem::path storePathFor(std::string_view xdgDataHome, std::string_view home);

}  // namespace cf::store
