#include "game/antagonist/jumping_off_link.h"

namespace game {

engine::Task<> JumpingOffLink::StartJumping(std::shared_ptr<JumpingOff> jumping) {
  _jumping = jumping;
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  co_await jumping->Jumping(_curve, token, _startPoint->Position(), _startPoint->Rotation(), _endPoint->Position(),
                            _setPoseDuration, _speed);
  if (!token.IsCancellationRequested()) jumping->Dispose();
}

void JumpingOffLink::Break() {
  AsyncExtensions::TryCancel(_token);
  if (_jumping) _jumping->Break();
}

void JumpingOffLink::Stop() {
  if (_jumping) _jumping->Stop();
}

void JumpingOffLink::Resume() {
  if (_jumping) _jumping->Resume();
}

void JumpingOffLink::OnDestroy() {
  AsyncExtensions::CancelAndDispose(_token);
  _jumping.reset();
}

}  // namespace game
