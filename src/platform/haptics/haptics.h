// The haptics plugin: light, medium and heavy impacts behind one global switch.
// Every delivered impact is recorded (tests read the record); a rumble device,
// such as a game controller, can be attached to feel them.
// Main thread only. Depends on nothing but the standard library.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace cf::haptics {

enum class Impact : std::uint8_t { Light, Medium, Heavy };

// How an impact feels on a two-motor rumble device.
struct Rumble {
  float low = 0.0f;   // low-frequency motor strength, 0..1
  float high = 0.0f;  // high-frequency motor strength, 0..1
  int milliseconds = 0;
};
Rumble rumbleFor(Impact impact);

class RumbleDevice {
 public:
  virtual ~RumbleDevice() = default;
  virtual void rumble(const Rumble& r) = 0;
};

class Haptics {
 public:
  // Impacts while disabled do nothing and are not recorded.
  void impact(Impact impact);

  void setEnabled(bool enabled) { enabled_ = enabled; }
  bool enabled() const { return enabled_; }

  // Not owned; pass null to detach. Detach before the device goes away.
  void attachRumble(RumbleDevice* device) { rumble_ = device; }

  // Impacts delivered since the last clearRecord(), oldest first.
  const std::vector<Impact>& delivered() const { return delivered_; }
  std::size_t count(Impact impact) const { return counts_[static_cast<std::size_t>(impact)]; }
  void clearRecord();

 private:
  bool enabled_ = true;
  RumbleDevice* rumble_ = nullptr;
  std::vector<Impact> delivered_;
  std::array<std::size_t, 3> counts_{};
};

}  // namespace cf::haptics
