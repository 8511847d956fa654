#include "platform/haptics/haptics.h"

namespace cf::haptics {

// Short pulses: a tap for light, a knock for medium, a thump for heavy. Phones
// play impacts of 10 to 40 ms; controller motors need a little longer to spin up.
Rumble rumbleFor(Impact impact) {
  switch (impact) {
    case Impact::Light: return {0.15f, 0.35f, 40};
    case Impact::Medium: return {0.45f, 0.6f, 60};
    case Impact::Heavy: return {1.0f, 0.8f, 110};
  }
  return {};
}

void Haptics::impact(Impact impact) {
  if (!enabled_) return;
  delivered_.push_back(impact);
  ++counts_[static_cast<std::size_t>(impact)];
  if (rumble_) rumble_->rumble(rumbleFor(impact));
}

void Haptics::clearRecord() {
  delivered_.clear();
  counts_ = {};
}

}  // namespace cf::haptics
