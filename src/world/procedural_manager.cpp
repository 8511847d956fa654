/*
 * Keeps a strip of water tiles and a numbered row of markers going ahead of the followed body.
 * Setup swaps the marker set, copies the first tile and ends in Reset, which also serves later
 * restarts. From then on update moves one tile at a time from the rear to the front. Both paths go
 * through Randomize, so each placed tile also lays the next markers, numbered by the shared
 * counter distind.
 */
#include "world/procedural_manager.h"

#include "minions/minion_sc.h"
#include "platform/core/scene.h"
#include "platform/core/world.h"
#include "world/distance_sc.h"

namespace cf::game {

void ProceduralManager::start() {
  // The scene's new marker set replaces the old one.
  enhanced = true;
  if (GameObject* old = scene().find("DistanceCubes")) {
    // The old set gives up its name before it goes, so a search for "DistanceCubes" cannot meet it
    // once the new set takes that name.
    old->setName("DistanceCubesOld");
    scene().destroy(*old);
  }
  GameObject* fresh = scene().find("DistanceCubesNew");
  assert(fresh && "the scene needs \"DistanceCubesNew\" with its marker template");
  if (!fresh) return;
  if (Transform* t = fresh->transform().find("DistanceCube")) distCubeTemplate = t;
  fresh->setName("DistanceCubes");
  markers_ = fresh;
  distind = 8;
  // Four copies of the first tile.
  if (Waters.empty() || !Waters[0]) return;
  const Vec3 first = Waters[0]->position();
  for (int i = 1; i <= kCopies; ++i) {
    GameObject& copy = scene().instantiate(Waters[0]->gameObject());
    // The copies stand at z 210, 287, 364 and 441, whatever the first tile's own z.
    copy.transform().setPosition({first.x, first.y, kFirstCopyZ + kTileLength * (i - 1)});
    Waters.emplace_back(copy.transform());
  }
  initPos.clear();
  for (auto& w : Waters) initPos.push_back(w ? w->position() : Vec3(0));
  // The tiles start from their first places.
  Reset();
}

void ProceduralManager::Reset() {
  // layMarker counts up before it places, so the next marker is k = 5.
  distind = 4;
  if (markers_) {
    Transform& parent = markers_->transform();
    // Walks backwards so that a removal cannot shift the children still to be visited; the first
    // four stay.
    for (int i = parent.childCount() - 1; i >= 4; --i) scene().destroy(parent.child(i)->gameObject());
  }
  for (std::size_t i = 0; i < Waters.size() && i < initPos.size(); ++i) {
    if (!Waters[i]) continue;
    Waters[i]->setPosition(initPos[i]);
    Randomize(*Waters[i]);
  }
}

void ProceduralManager::Randomize(Transform& segment) {
  Random& rng = world().random();
  // Each decoration has a three in four chance of showing.
  for (int i = kFirstDecoration; i < segment.childCount(); ++i) segment.child(i)->gameObject().setActive(rng.value() < 0.75f);
  for (int n = 0; n < kMarkersPerTile; ++n) layMarker();
}

void ProceduralManager::layMarker() {
  if (!distCubeTemplate || !markers_) return;
  const Vec3 at = distCubeTemplate->position();
  const int k = ++distind;
  GameObject& copy = scene().instantiate(distCubeTemplate->gameObject());
  copy.setActive(true);
  // For k = 5 the marker stands at z = 20 * 5 + 15 = 115 and reads 150.
  copy.transform().setPosition({at.x, at.y, kMarkerStep * k + 15});
  cubeTransform = copy.transform();
  if (Transform* label = copy.transform().child(0))
    if (auto* digits = label->gameObject().getComponent<DistanceSc>()) {
      digits->goal = 30 * k;
      digits->DotheIt();
    }
  copy.transform().setParent(&markers_->transform());
}

void ProceduralManager::update() {
  // Nothing moves without a flyer, nor while it slides.
  if (!target || Waters.size() < 2 || !Waters[0] || !Waters[1]) return;
  if (Transform* p = target->parent())
    if (auto* m = p->gameObject().getComponent<MinionSc>(); m && m->isSliding) return;
  // Past the second tile: the rearmost goes to the front.
  if (!(target->position().z > Waters[1]->position().z)) return;
  temp = Waters[0];
  if (placeholderwater)
    if (Transform* spot = temp->find("Rectangle_LowPoly"))
      scene().instantiate(*placeholderwater, spot->position(), Quat(1, 0, 0, 0));
  const Vec3 p = temp->position();
  // With five tiles the jump is 5 * 77 = 385 units.
  temp->setPosition({p.x, p.y, p.z + static_cast<float>(Waters.size()) * kTileLength});
  // Shifts the rest down one place, which keeps the list rearmost first, as the test against
  // Waters[1] needs.
  for (std::size_t i = 0; i + 1 < Waters.size(); ++i) Waters[i] = Waters[i + 1];
  Waters.back() = temp;
  Randomize(*temp);
}

}  // namespace cf::game
