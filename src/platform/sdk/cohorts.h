// The player cohorts the publisher's A/B tests can report. The game compares the
// cohort string with these names exactly; anything else plays the default game.
#pragma once

#include <array>
#include <string_view>

namespace cf::sdk {

// The names the cohort debug menu offers, in menu order. The last entry, the
// empty string, is "no cohort".
inline constexpr std::array<std::string_view, 9> kCohortNames = {
    "TapnHold", "Jetpack", "Enhanced", "UpgradesUI", "WaterBounce", "Sideview", "MultiFly", "NewWorlds", "",
};

// How a menu shows a cohort name: the empty cohort reads "none".
constexpr std::string_view cohortLabel(std::string_view name) { return name.empty() ? "none" : name; }

}  // namespace cf::sdk
