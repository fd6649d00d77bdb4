#pragma once
// CutSceneChanger: a cut-scene action whose player can be swapped at run time
// (the barn abduction chooses between its first and its default cut-scene).
#include "game/presentation/animations/base_animation.h"
#include "game/world/cut_scene_player.h"

namespace game {

class CutSceneChanger : public CutScenePlayer {
public:
  // Stops the current player, then takes `newAnimation`; a missing one throws
  // "Animation cannot be null" and leaves the stopped player in place.
  void ChangeAnimation(BaseAnimation* newAnimation);

  template <class V>
  void Fields(V& v) {
    CutScenePlayer::Fields(v);
  }
};

}  // namespace game
