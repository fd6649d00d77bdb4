#pragma once
// TestCatch: a developer control that makes the antagonist catch the player at
// once: it looks around, stands behind the player's view direction (at most
// 1 m away) and enters its catch state.
#include "engine/scene/component.h"
#include "game/antagonist/antagonist.h"
#include "game/player/player.h"

namespace game {

class TestCatch : public engine::Component {
public:
  void Construct(Player& player, Antagonist& antagonist) {
    _player = &player;
    _antagonist = &antagonist;
  }
  void Catch();

  template <class V>
  void Fields(V&) {}

private:
  Player* _player = nullptr;
  Antagonist* _antagonist = nullptr;
};

}  // namespace game
