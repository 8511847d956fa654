// The strip the game keeps free for the SDK's banner: a marker the game finds
// by type and sizes once the banner is on screen (canvas units, through its
// RectTransform's size delta; (0, 150) leaves a 150-unit band under a
// bottom-stretched backdrop, (0, 0) removes it).
#pragma once

#include "platform/core/component.h"
#include "platform/core/math.h"

namespace cf::ui {

class BannerBackdrop : public ComponentOf<BannerBackdrop> {
 public:
  // The RectTransform's size delta (added when the object has none).
  Vec2 size() const;
  void setSize(Vec2 size);
};

}  // namespace cf::ui
