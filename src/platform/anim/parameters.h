// The named values an animator's controller reads: bools, floats, ints and
// triggers (bools that a transition clears when it fires).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cf::anim {

enum class ParamType { Bool, Float, Int, Trigger };

struct ParameterDef {
  std::string name;
  ParamType type = ParamType::Float;
  float initial = 0;  // bools and triggers: non-zero is set
};

class Parameters {
 public:
  Parameters() = default;
  explicit Parameters(const std::vector<ParameterDef>& defs);

  // Index of `name` if it exists with `type`, else -1.
  int find(std::string_view name, ParamType type) const;
  // Index of `name` of any type, else -1.
  int find(std::string_view name) const;
  int size() const { return static_cast<int>(slots_.size()); }
  const std::string& name(int i) const { return slots_[i].name; }
  ParamType type(int i) const { return slots_[i].type; }

  bool flag(int i) const { return slots_[i].value != 0; }
  float value(int i) const { return slots_[i].value; }
  int integer(int i) const { return static_cast<int>(slots_[i].value); }
  void set(int i, float v) { slots_[i].value = v; }

  // Moves float i toward `target` like a critically damped spring that takes
  // about `smoothTime` seconds [>= 0] to settle; dt in seconds.
  void damp(int i, float target, float smoothTime, float dt);

  // Every value back to its initial one.
  void reset();

 private:
  struct Slot {
    std::string name;
    ParamType type;
    float initial;
    float value;
    float velocity;  // of the damped approach
  };
  std::vector<Slot> slots_;
};

}  // namespace cf::anim
