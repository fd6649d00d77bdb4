#include "game/antagonist/default_link.h"

namespace game {

engine::Task<> DefaultLink::StartMove(std::shared_ptr<DefaultMove> move) {
  _move = move;
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  co_await move->Move(token, _startPoint->Position(), _startPoint->Rotation(), _endPoint->Position(),
                      _setPoseDuration);
  if (!token.IsCancellationRequested()) move->Dispose();
}

void DefaultLink::Break() {
  AsyncExtensions::TryCancel(_token);
  if (_move) _move->Break();
}

void DefaultLink::Stop() {
  if (_move) _move->Stop();
}

void DefaultLink::Resume() {
  if (_move) _move->Resume();
}

void DefaultLink::OnDestroy() {
  AsyncExtensions::CancelAndDispose(_token);
  _move.reset();
}

}  // namespace game
