// Clips by name. Clips are shared, immutable once added, and stay alive while any
// voice still plays them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace cf::audio {

class ClipLibrary {
 public:
  // The game's synthesised sounds.
  static ClipLibrary gameSounds();

  // Adds or replaces the clip of that name.
  void add(Clip clip);
  // Null when there is no clip of that name.
  std::shared_ptr<const Clip> find(std::string_view name) const;
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }

 private:
  std::map<std::string, std::shared_ptr<const Clip>, std::less<>> clips_;
};

}  // namespace cf::audio
