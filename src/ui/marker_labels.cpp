#include "ui/marker_labels.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/distance_sc.h"

namespace cf::game {

namespace {

// Room one reading takes on the canvas ("150 ft" at its size, with a gap):
// a reading nearer another shown one than this is left out.
constexpr float kReadingWidth = 230;
constexpr float kReadingHeight = 66;
// Height of the posts' own digits in world units (glyph cell 1 at the
// glyph mesh's scale of 0.55).
constexpr float kPostDigitHeight = 0.55f;
// The top of the screen holds the progress bar and the distance pill; the far
// posts' readings that would go there under them are left out.
constexpr float kBarBand = 360;

bool overlaps(const Vec2& a, const Vec2& b) {
  return std::abs(a.x - b.x) < kReadingWidth && std::abs(a.y - b.y) < kReadingHeight;
}

}  // namespace

void MarkerLabels::refreshPosts() {
  // The markers live under one parent; looking it up once keeps a tree
  // walk of the whole scene out of every frame.
  if (!markers) markers = Ref<GameObject>(scene().find("DistanceCubes"));
  Transform* root = markers ? &markers->transform() : nullptr;
  const int count = root ? root->childCount() : 0;
  // The strip lays posts at the end and clears them from the end, so a
  // change to the set changes the count or the last post.
  Transform* last = count > 0 ? root->child(count - 1) : nullptr;
  const int listed = static_cast<int>(posts_.size());
  if (count == listed && lastPost_.get() == last) return;
  // New posts after the listed ones are added; any other change lists all afresh.
  const bool appended = lastPost_ && count > listed && listed > 0 && root->child(listed - 1) == lastPost_.get();
  if (!appended) posts_.clear();
  lastPost_ = Ref<Transform>(last);
  for (int i = static_cast<int>(posts_.size()); i < count; ++i) {
    Transform* post = root->child(i);
    Transform* label = post->childCount() > 0 ? post->child(0) : nullptr;
    DistanceSc* marker = label ? label->gameObject().getComponent<DistanceSc>() : nullptr;
    posts_.push_back({Ref<DistanceSc>(marker), marker ? marker->transform().position() : Vec3(0)});
  }
}

void MarkerLabels::collect(const render::CameraView& view, float scale) {
  inView_.clear();
  refreshPosts();
  const Mat4 viewProjection = render::viewProjection(view);
  for (const Post& post : posts_) {
    // Out of sight or too far is told from the post's place alone, before
    // the post itself is looked at.
    Vec3 s = render::worldToScreen(view, viewProjection, post.at + Vec3(0, above, 0));
    if (s.z < 1 || s.z > farthest || s.y < 0 || s.y > view.viewport.y) continue;
    DistanceSc* marker = post.marker.get();
    if (!marker || marker->goal < 1 || !marker->gameObject().activeInHierarchy()) continue;
    assert(marker->transform().position() == post.at && "a marker post moved after it was laid");
    // A near post's own digits read by themselves; a reading beside them
    // would only say the same again.
    const Vec3 foot = render::worldToScreen(view, viewProjection, post.at);
    const Vec3 top = render::worldToScreen(view, viewProjection, post.at + Vec3(0, kPostDigitHeight, 0));
    if (std::abs(top.y - foot.y) / scale >= ownDigitsRead) continue;
    // A post off the side of the narrow screen keeps its reading at the edge,
    // level with the post.
    const float margin = 150 * scale;
    s.x = std::clamp(s.x, margin, std::max(margin, view.viewport.x - margin));
    const Vec2 at = Vec2(s) / scale;
    if (at.y > view.viewport.y / scale - kBarBand) continue;
    inView_.push_back({s.z, at, marker->goal});
  }
}

void MarkerLabels::lateUpdate() {
  const render::Camera* camera = render::Camera::main(scene());
  const ui::Canvas* canvas = nullptr;
  for (Transform* t = &transform(); t && !canvas; t = t->parent()) canvas = t->gameObject().getComponent<ui::Canvas>();
  const bool hidden = !camera || !canvas || (resultPanel && resultPanel->activeInHierarchy());
  std::size_t next = 0;
  if (!hidden) {
    collect(camera->view(), canvas->scaleFactor());
    // Nearest first; far posts crowd together towards the horizon (and at the
    // edge, where the side posts' readings are kept), so a reading that would
    // sit on a nearer one is left out.
    std::sort(inView_.begin(), inView_.end(), [](const Reading& a, const Reading& b) { return a.depth < b.depth; });
    for (std::size_t i = 0; i < inView_.size() && next < labels.size(); ++i) {
      const Reading& r = inView_[i];
      bool free = true;
      for (std::size_t j = 0; j < i && free; ++j) free = !(inView_[j].shown && overlaps(inView_[j].at, r.at));
      if (!free) continue;
      inView_[i].shown = true;
      GameObject* reading = labels[next++].get();
      if (!reading) continue;
      reading->setActive(true);
      if (auto* rect = reading->getComponent<ui::RectTransform>()) rect->setAnchoredPosition(r.at);
      if (auto* text = reading->getComponent<ui::Text>()) {
        const std::string words = std::to_string(r.feet) + " ft";
        if (text->text() != words) text->setText(words);
      }
    }
  }
  for (std::size_t i = next; i < labels.size(); ++i)
    if (GameObject* label = labels[i].get(); label && label->activeSelf()) label->setActive(false);
}

}  // namespace cf::game
