// Recognising a minion's rag-doll bone in a contact.
#pragma once

namespace cf::physics {
class Collider;
}

namespace cf::game {

class MinionSc;

// The minion a collider belongs to when the collider is one of its rag-doll
// bones: the object's name contains "mixamo", it has a dynamic (not kinematic)
// rigid body, and the minion's animator is off. Null otherwise.
MinionSc* ragdollMinionOf(physics::Collider& bone);

}  // namespace cf::game
