// The figures of a hanging chain are solid to each other: a minion that takes
// hold meets the hero and every minion above it, whatever their layers, except
// where the grip holds hand to hand (the arm ends on both sides of it, which
// would push the grip apart). Letting go gives its pairs back to the layers,
// so the thrown minions pass through each other as they always did.
#pragma once

namespace cf {
class Transform;
}

namespace cf::game {

class MinionSc;

// After `catcher` has taken hold of `grabPoint`.
void meetChain(MinionSc& catcher, Transform& grabPoint);
// When `m` lets go.
void leaveChain(MinionSc& m);

}  // namespace cf::game
