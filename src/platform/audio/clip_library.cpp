#include "platform/audio/clip_library.h"

#include "platform/audio/game_sounds.h"

namespace cf::audio {

ClipLibrary ClipLibrary::gameSounds() {
  ClipLibrary lib;
  for (Clip& c : synthesiseGameSounds()) lib.add(std::move(c));
  return lib;
}

void ClipLibrary::add(Clip clip) {
  std::string name = clip.name;
  clips_.insert_or_assign(std::move(name), std::make_shared<const Clip>(std::move(clip)));
}

std::shared_ptr<const Clip> ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : it->second;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace cf::audio
