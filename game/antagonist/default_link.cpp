/*
 * Gives Run a callback that starts the walk, reading the start and end points only when it is
 * called.
 */
#include "game/antagonist/default_link.h"

namespace game {

engine::Task<> DefaultLink::StartMove(std::shared_ptr<DefaultMove> move) {
  co_await Run(std::move(move), [this](DefaultMove& walk, engine::CancellationToken token) {
    return walk.Move(token, _startPoint->Position(), _startPoint->Rotation(), _endPoint->Position(),
                     _setPoseDuration);
  });
}

}  // namespace game
