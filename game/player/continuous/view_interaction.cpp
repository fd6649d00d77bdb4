/*
 * Runs a look-through as two coroutines that nobody awaits, PlayAnimation on the way in and
 * EndInteraction on the way out, sharing one token source and one permission record. Construct has
 * to come first, since EndInteraction throws without its player. Interrupt acts at once and starts
 * neither coroutine.
 */
#include "game/player/continuous/view_interaction.h"

#include <stdexcept>

#include "engine/scene/game_object.h"
#include "game/base/utils/extension_utilities.h"
#include "game/player/player.h"

namespace game {

void ViewInteraction::Construct(Player& player) {
  _player = &player;
  _token = std::make_unique<engine::CancellationTokenSource>();
}

ChangeCameraView& ViewInteraction::View() const {
  if (!_changeCameraView) throw std::invalid_argument("the look-through point " + gameObject().Path() + " has no view");
  return *_changeCameraView;
}

void ViewInteraction::OnInteract(Player&) {
  ExtensionUtilities::Invoke(_startInteraction);
  PlayAnimation().Forget();
}

void ViewInteraction::Back() { EndInteraction().Forget(); }

engine::Task<> ViewInteraction::PlayAnimation() {
  // Held locally so that this run keeps checking its own token after a later use has renewed
  // _token.
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  ChangeCameraView& view = View();
  view.Stop();
  SetIsAvailable(false);
  _onEnter.Raise();
  if (ComeToInteraction* walk = _comeInteraction.Get()) co_await walk->Play();
  if (token.IsCancellationRequested()) co_return;
  // Storing this as the returnable makes back input routed through the record end in
  // EndInteraction.
  _permessions.ChangeData(this, nullptr, nullptr, true, true, false, false, true, false);
  view.ToDefault();
  co_await view.Play(token);
  if (!token.IsCancellationRequested()) ExtensionUtilities::Invoke(_endAnimation);
}

engine::Task<> ViewInteraction::EndInteraction() {
  ChangeCameraView& view = View();
  if (ComeToInteraction* walk = _comeInteraction.Get()) walk->Stop();
  view.Stop();
  // With the returnable gone, a second back input during the flight does nothing through the
  // record.
  _permessions.ChangeData(nullptr, nullptr, nullptr, true, true, false, false, false, false);
  if (!_player) throw std::logic_error("the look-through point " + gameObject().Path() + " was not constructed");
  // The token that runs: leaving does not renew it. Taken before the wait (GCC 12
  // mishandles temporaries of a conditional inside a co_await expression).
  const engine::CancellationToken token = _token ? _token->Token() : engine::CancellationToken();
  co_await view.BackTo(_player->CameraPoint(), token);
  SetIsAvailable(true);
  ExtensionUtilities::Invoke(_endInteraction);
  _onExit.Raise();
}

void ViewInteraction::Interrupt() {
  // A running PlayAnimation notices this after its pending await and finishes without invoking
  // _endAnimation.
  AsyncExtensions::TryCancel(_token);
  SetIsAvailable(true);
  View().ToDefault();
  _onInterrupted.Raise();
}

void ViewInteraction::OnDestroy() { AsyncExtensions::CancelAndDispose(_token); }

}  // namespace game
