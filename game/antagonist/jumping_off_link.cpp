/*
 * The points are read once, when Run calls the lambda, and passed by value, so moving them later
 * leaves that jump unchanged.
 */
#include "game/antagonist/jumping_off_link.h"

namespace game {

engine::Task<> JumpingOffLink::StartJumping(std::shared_ptr<JumpingOff> jumping) {
  co_await Run(std::move(jumping), [this](JumpingOff& jump, engine::CancellationToken token) {
    return jump.Jumping(_curve, token, _startPoint->Position(), _startPoint->Rotation(), _endPoint->Position(),
                        _setPoseDuration, _speed);
  });
}

}  // namespace game
