/*
 * Gates adverts and sounds by reading switches at each call, so a change counts from the next one.
 */
#include "kit/services.h"

#include "cm/cm_manager.h"
#include "kit/progress_keys.h"
#include "platform/core/scene.h"

namespace cf::game {

bool adsAllowed(const Component& c) {
  auto* cm = c.scene().findSingleton<CMManager>(true);
  // With no manager found, adverts are allowed.
  return !cm || cm->allowads;
}

bool soundOn(const Component& c) { return key::sfx.read(prefs(c)) == 1; }

audio::AudioSource* playOneShot(const Component& c, const Ref<GameObject>& sound) {
  if (!sound || !soundOn(c)) return nullptr;
  // Null when the copy has no audio source, so callers must check.
  return c.scene().instantiate(*sound).getComponent<audio::AudioSource>();
}

}  // namespace cf::game
