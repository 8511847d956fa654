// The strip the game keeps clear under the publisher's banner: a plain marker
// on a canvas object anchored to the bottom edge. UIManager finds it by type
// and sets its height once the banner is on screen.
#pragma once

#include "platform/core/component.h"

namespace cf::game {

class BannerBackdrop : public ComponentOf<BannerBackdrop> {};

}  // namespace cf::game
