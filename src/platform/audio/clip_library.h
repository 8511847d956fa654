// Clips by name. Clips are shared, immutable once added, and stay alive while any
// voice still plays them.
#pragma once

#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/clip.h"

namespace cf::audio {

class ClipLibrary {
 public:
  // The game's synthesised sounds, each made the first time it is found, so
  // that starting the game waits for none of them.
  static ClipLibrary gameSounds();

  // Adds or replaces the clip of that name.
  void add(Clip clip);
  // Adds or replaces a clip that `make` produces on first use.
  void addLazy(std::string name, std::function<Clip()> make);
  // Null when there is no clip of that name. Call from one thread (the game's).
  std::shared_ptr<const Clip> find(std::string_view name) const;
  // Starts making a lazy clip on a worker thread, for a clip the game is about
  // to play: find() then waits for the worker instead of making it. Nothing
  // happens for a clip already made or asked for, or an unknown name.
  void prepare(std::string_view name) const;
  std::vector<std::string> names() const;
  std::size_t size() const { return clips_.size(); }

 private:
  struct Entry {
    std::shared_ptr<const Clip> clip;  // null until made
    std::function<Clip()> make;
    std::shared_future<Clip> making;  // set while a worker makes it
  };
  // find() makes lazy clips, which changes the entry but not what it holds.
  mutable std::map<std::string, Entry, std::less<>> clips_;
};

}  // namespace cf::audio
