#include "game/antagonist/catch_player.h"

#include "engine/async/awaitables.h"

namespace game {

CatchPlayer::CatchPlayer(Antagonist& antagonist) : _antagonist(&antagonist) {
  _stateToken = _antagonist->OnStateChanged.Subscribe([this](game::EnemyState state) {
    if (state == game::EnemyState::CatchPlayer) Catch().Forget();
  });
}

void CatchPlayer::Dispose() {
  if (_antagonist) _antagonist->OnStateChanged.Unsubscribe(_stateToken);
}

engine::Task<> CatchPlayer::Catch() {
  _onCatch.Raise();
  co_await engine::Delay(kCutsceneMilliseconds);
  _onCatchAnimationEnd.Raise();
}

}  // namespace game
