// The endless water strip: five tiles, 77 units long, recycled ahead of the
// followed minion, and the distance markers (every 20 units, reading 30 ft a
// step) laid along the course each time a tile is placed. One per game scene.
//
// Tile contract: a tile has a child "Rectangle_LowPoly" (where the placeholder
// left behind goes); its children from index 14 on are decorations.
#pragma once

#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/render/material.h"

namespace cf::game {

class ProceduralManager : public BehaviourOf<ProceduralManager> {
 public:
  void start() override;
  void update() override;

  // Puts the tiles back and lays the markers again from k = 5.
  void Reset();
  // Shuffles a tile's decorations and lays the next five markers.
  void Randomize(Transform& segment);

  static constexpr float kTileLength = 77;       // world units
  static constexpr float kFirstCopyZ = 210;      // world z of the first copy of the tile
  static constexpr int kCopies = 4;
  static constexpr int kFirstDecoration = 14;    // child index
  static constexpr float kMarkerStep = 20;       // world units between markers
  static constexpr int kMarkersPerTile = 5;

  Ref<GameObject> placeholderwater;
  std::vector<Ref<Transform>> Waters;  // rearmost first
  int waterInd = 1;
  Ref<Transform> target;  // body root of the minion whose progress moves the tiles
  std::vector<Vec3> initPos;
  int distind = 8;  // k of the last marker placed
  Ref<Transform> distCubeTemplate;
  Vec3 tempPos{0};
  Ref<Transform> temp;
  Ref<Transform> cubeTransform;
  render::MaterialRef tempmaterial;
  bool enhanced = true;

  // Every public field above, in declaration order: the scene dump and the
  // handle remap of instancing walk this list (tests/game/fields_test checks it).
  void fields(FieldVisitor& v) override {
    v.visit("placeholderwater", placeholderwater);
    v.visit("Waters", Waters);
    v.visit("waterInd", waterInd);
    v.visit("target", target);
    v.visit("distind", distind);
    v.visit("distCubeTemplate", distCubeTemplate);
    v.visit("tempPos", tempPos);
    v.visit("temp", temp);
    v.visit("cubeTransform", cubeTransform);
    v.visit("enhanced", enhanced);
  }

 private:
  void layMarker();
  Ref<GameObject> markers_;  // "DistanceCubes", the parent of every marker
};

}  // namespace cf::game
