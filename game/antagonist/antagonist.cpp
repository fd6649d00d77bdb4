#include "game/antagonist/antagonist.h"

namespace game {

void Antagonist::MoveToState(game::EnemyState state) {
  _state = state;
  _history.push_back(state);
  OnStateChanged.Raise(state);
}

}  // namespace game
