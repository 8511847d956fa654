/*
 * Reads and writes the size delta of its object's RectTransform directly, keeping no copy of its
 * own.
 */
#include "platform/ui/banner_backdrop.h"

#include "platform/core/game_object.h"
#include "platform/ui/rect_transform.h"

namespace cf::ui {

Vec2 BannerBackdrop::size() const { return rectOf(gameObject()).sizeDelta(); }

void BannerBackdrop::setSize(Vec2 size) { rectOf(gameObject()).setSizeDelta(size); }

}  // namespace cf::ui
