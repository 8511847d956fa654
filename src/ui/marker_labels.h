// The distance markers' numbers as labels on the screen, next to each marker
// post: the 3D glyphs on the posts are a few pixels high on a phone, so these
// labels carry the reading ("90 ft") at a size that reads. Look only: the
// labels follow whatever DistanceSc labels the water strip has laid, and give
// way while the result panel is up. Where readings would overlap (far posts
// crowd towards the horizon) the nearer one shows.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/math.h"

namespace cf::render {
struct CameraView;
}

namespace cf::game {

class DistanceSc;

class MarkerLabels : public BehaviourOf<MarkerLabels> {
 public:
  void lateUpdate() override;

  std::vector<Ref<GameObject>> labels;  // text objects under this one, one per marker in view
  Ref<GameObject> resultPanel;          // the labels hide while it is active
  float farthest = 110;                 // world units from the camera beyond which none shows
  float above = 2.4f;                   // world units over the marker's label where the text sits
  float ownDigitsRead = 22;             // canvas units: a post's digits this tall need no reading
  Ref<GameObject> markers;              // "DistanceCubes", the markers' parent; found when empty

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("labels", labels);
    v.visit("resultPanel", resultPanel);
    v.visit("farthest", farthest);
    v.visit("above", above);
    v.visit("ownDigitsRead", ownDigitsRead);
    v.visit("markers", markers);
  }

 private:
  struct Reading {
    float depth;  // from the camera
    Vec2 at;      // canvas units
    int feet;
    bool shown = false;
  };
  // A laid marker post as last listed: posts stand still once laid, so
  // where it stands is read once.
  struct Post {
    Ref<DistanceSc> marker;
    Vec3 at;  // world position of its label
  };
  // The markers in view this frame, each with where its reading would go.
  void collect(const render::CameraView& view, float scale);
  // Lists the posts afresh when the strip laid or cleared some since the last frame.
  void refreshPosts();
  std::vector<Reading> inView_;  // kept between frames so a frame allocates nothing
  std::vector<Post> posts_;
  Ref<Transform> lastPost_;  // the newest post when listed; the strip lays new ones last
};

}  // namespace cf::game
