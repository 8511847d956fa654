/*
 * Maps names to clips that are either ready, waiting for a recipe to run, or being made by a
 * worker. find() moves an entry to the ready state and hands out shared ownership, so replacing an
 * entry leaves playing voices their old clip.
 */
#include "platform/audio/clip_library.h"

#include "platform/audio/game_sounds.h"

namespace cf::audio {

ClipLibrary ClipLibrary::gameSounds() {
  ClipLibrary lib;
  for (std::string_view name : kGameSoundNames)
    lib.addLazy(std::string(name), [name] { return synthesiseGameSound(name); });
  return lib;
}

void ClipLibrary::add(Clip clip) {
  // Copied first, since `clip` is moved from in the next statement.
  std::string name = clip.name;
  clips_.insert_or_assign(std::move(name), Entry{std::make_shared<const Clip>(std::move(clip)), nullptr});
}

void ClipLibrary::addLazy(std::string name, std::function<Clip()> make) {
  clips_.insert_or_assign(std::move(name), Entry{nullptr, std::move(make)});
}

std::shared_ptr<const Clip> ClipLibrary::find(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) return nullptr;
  Entry& e = it->second;
  // get() blocks until the worker is done, so a clip prepared too late still costs the caller the
  // remaining time.
  if (!e.clip && e.making.valid()) {
    e.clip = std::make_shared<const Clip>(e.making.get());
    e.making = {};
  }
  if (!e.clip && e.make) {
    e.clip = std::make_shared<const Clip>(e.make());
    e.make = nullptr;
  }
  return e.clip;
}

void ClipLibrary::prepare(std::string_view name) const {
  auto it = clips_.find(name);
  if (it == clips_.end()) return;
  Entry& e = it->second;
  if (e.clip || !e.make) return;
  e.making = std::async(std::launch::async, std::move(e.make)).share();
  // Cleared explicitly because a moved-from std::function may still test as non-empty.
  e.make = nullptr;
}

std::vector<std::string> ClipLibrary::names() const {
  std::vector<std::string> out;
  for (const auto& [name, clip] : clips_) out.push_back(name);
  return out;
}

}  // namespace cf::audio
