// Player cohort names as the publisher SDK reports them. Any other string,
// the empty one included, is the default game.
#pragma once

#include <string_view>

namespace cf::game::cohort {

inline constexpr std::string_view kTapnHold = "TapnHold";
inline constexpr std::string_view kJetpack = "Jetpack";
inline constexpr std::string_view kEnhanced = "Enhanced";
inline constexpr std::string_view kUpgradesUI = "UpgradesUI";
inline constexpr std::string_view kWaterBounce = "WaterBounce";
inline constexpr std::string_view kSideview = "Sideview";
// Compared in places but select nothing: they play the default game.
inline constexpr std::string_view kMultiFly = "MultiFly";
inline constexpr std::string_view kNewWorlds = "NewWorlds";

}  // namespace cf::game::cohort
