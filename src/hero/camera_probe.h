// Keeps the camera out of solid things between it and what it looks at (the
// castle, the slides): a ray from the camera centre to the wanted place. When
// it meets a solid with room to spare, the camera stops short of it; it comes
// in at once (never a frame inside a wall) and goes back out smoothly, so the
// view never jumps. When the solid is so near the followed body that the
// camera would end up in the body (a minion under a slide), the camera keeps
// its place and the solid is hidden while it is in the way. Static colliders
// and kinematic bodies count; the rag dolls do not. Props that move with no
// collider at all (boats) are told to the probe once and hidden likewise
// while the camera would be in them or see the body through them.
// Solids that stand beside the body, as near the camera as it or nearer,
// fill the close view round it (a castle tower by the dancer): they are drawn
// see-through while they do, and fade back in once clear.
#pragma once

#include <utility>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/render/mesh.h"

namespace cf {
class World;
class GameObject;
}  // namespace cf
namespace cf::render {
class Renderer;
}

namespace cf::game {

class CameraProbe {
 public:
  // Where the camera may stand on the way from `centre` to `wanted` this frame;
  // `seconds` since the last call (game time).
  Vec3 place(World& world, const Vec3& centre, const Vec3& wanted, float seconds);
  // A prop with no collider the camera must not stand in: its renderers'
  // bounds, taken now in its own space, stand for it.
  void addLookOnly(GameObject& prop);
  // The solid hidden because it is in the way, if any.
  GameObject* hidden() const { return hidden_.get(); }

  static constexpr float kMargin = 0.6f;        // world units kept from the surface
  static constexpr float kReturnSpeed = 12.0f;  // world units per second back out
  static constexpr float kSkin = 0.6f;          // nearer the centre than this is the body's own footing
  static constexpr float kLeastRoom = 0.5f;     // of the placement's distance, else the solid is hidden
  static constexpr float kAside = 1.2f;         // world units round the body the view keeps clear
  static constexpr float kFadedAlpha = 0.3f;    // what is left of a crowding solid
  static constexpr float kFadeSpeed = 5.0f;     // of the whole fade per second
  static constexpr float kLargest = 14.0f;      // solids wider than this (the ground) never fade

 private:
  struct LookOnly {
    Ref<GameObject> prop;
    render::Bounds box;  // in the prop's own space
  };
  struct Faded {
    Ref<GameObject> solid;
    std::vector<std::pair<Ref<render::Renderer>, float>> looks;  // with their own alpha
    float level = 0;  // 0 as drawn .. 1 fully faded
    bool crowding = false;
  };
  void hide(GameObject* solid);
  GameObject* lookOnlyInTheWay(const Vec3& from, const Vec3& to) const;
  void fadeCrowding(World& world, const Vec3& camera, const Vec3& centre, float seconds);
  Faded* fadedEntry(GameObject& solid);

  float reach_ = 1e9f;  // how far from the centre the camera may stand now
  Ref<GameObject> hidden_;
  std::vector<Ref<render::Renderer>> hiddenRenderers_;  // the ones this probe switched off
  std::vector<LookOnly> lookOnly_;
  std::vector<Faded> faded_;
};

}  // namespace cf::game
