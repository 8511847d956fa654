#include "ui/marker_labels.h"

#include <algorithm>
#include <string>

#include "platform/core/game_object.h"
#include "platform/core/scene.h"
#include "platform/render/camera.h"
#include "platform/ui/canvas.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "world/distance_sc.h"

namespace cf::game {

void MarkerLabels::lateUpdate() {
  const render::Camera* camera = render::Camera::main(scene());
  const ui::Canvas* canvas = nullptr;
  for (Transform* t = &transform(); t && !canvas; t = t->parent()) canvas = t->gameObject().getComponent<ui::Canvas>();
  const bool hidden = !camera || !canvas || (resultPanel && resultPanel->activeInHierarchy());
  const render::CameraView view = camera ? camera->view() : render::CameraView{};
  const float scale = canvas ? canvas->scaleFactor() : 1;
  std::size_t next = 0;
  if (!hidden) {
    // The markers live under one parent; looking it up once keeps a tree
    // walk of the whole scene out of every frame.
    if (!markers) markers = Ref<GameObject>(scene().find("DistanceCubes"));
    Transform* root = markers ? &markers->transform() : nullptr;
    for (int i = 0; root && i < root->childCount(); ++i) {
      if (next >= labels.size()) break;
      Transform* post = root->child(i);
      Transform* label = post->childCount() > 0 ? post->child(0) : nullptr;
      DistanceSc* marker = label ? label->gameObject().getComponent<DistanceSc>() : nullptr;
      if (!marker || marker->goal < 1 || !marker->gameObject().activeInHierarchy()) continue;
      Vec3 s = render::worldToScreen(view, marker->transform().position() + Vec3(0, above, 0));
      if (s.z < 1 || s.z > farthest || s.y < 0 || s.y > view.viewport.y) continue;
      // A post off the side of the narrow screen keeps its reading at the edge,
      // level with the post.
      const float margin = 150 * scale;
      s.x = std::clamp(s.x, margin, std::max(margin, view.viewport.x - margin));
      GameObject* reading = labels[next++].get();
      if (!reading) continue;
      reading->setActive(true);
      if (auto* r = reading->getComponent<ui::RectTransform>()) r->setAnchoredPosition(Vec2(s) / scale);
      if (auto* text = reading->getComponent<ui::Text>()) {
        const std::string words = std::to_string(marker->goal) + " ft";
        if (text->text() != words) text->setText(words);
      }
    }
  }
  for (std::size_t i = next; i < labels.size(); ++i)
    if (GameObject* label = labels[i].get(); label && label->activeSelf()) label->setActive(false);
}

}  // namespace cf::game
