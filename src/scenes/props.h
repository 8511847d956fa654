// Props and effects of the game scene: the aim reticle, the goal and castle,
// speed lines, trails, confetti and sound templates.
#pragma once

#include "platform/core/scene.h"

namespace cf::scenes {

struct Props {
  Ref<GameObject> jumpSound, ouchSound, whipSound, whooshSound, coinSound, cashSound, goalSound, rewardSound,
      splashSound, flameSound;
  Ref<GameObject> punch;  // the boost's burst
};

// Everything named in the scene contract outside the canvas, the hero and the crowd.
Props buildProps(Scene& scene);

// A one-shot sound template: instanced, it plays and removes itself.
GameObject& soundTemplate(Scene& scene, const char* name, const char* clip, float volume = 1);

}  // namespace cf::scenes
