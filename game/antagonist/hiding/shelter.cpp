/*
 * Runs the player's way into and out of a shelter, the antagonist's catch there, and its visits
 * through a ShelterInterest. Construct must come first, since it supplies the camera, the token
 * source and that interest. Entering and leaving both take their token from _token, which
 * Interrupt cancels, whereas PlayCatchAnimation follows its caller's token. UI callbacks and
 * events mark the stages, so their order relative to the waits matters to listeners.
 */
#include "game/antagonist/hiding/shelter.h"

#include <stdexcept>
#include <string>

#include "game/base/utils/extension_utilities.h"
#include "game/player/continuous/come_to_interaction.h"
#include "game/player/player.h"

namespace game {

void Shelter::Construct(CameraMotion& cameraMotion, PlayerBindings& bindings, AntagonistBody& antagonistBody,
                        AgentAnimator& agentAnimator, AntagonistStats& antagonistStats,
                        AntagonistStateMachine& antagonistStateMachine, OtherGameSettings& otherGameSettings) {
  _cameraMotion = &cameraMotion;
  _playerCamera = bindings.CameraPoint;
  _token = std::make_unique<engine::CancellationTokenSource>();
  // Throws here when the catch start point is missing, before an interest is made. The player's
  // camera point is only checked once PlayerCamera is called.
  engine::Transform& point = Point();
  _shelterInterest = std::make_unique<ShelterInterest>(
      *this, agentAnimator, antagonistBody, antagonistStats, antagonistStateMachine, point.Position(),
      point.Rotation(), _interestWeight, otherGameSettings.SetPositionDuration(), otherGameSettings.Delay());
}

// Like the getters below, down to DefaultCameraPoint, it turns a missing reference into an
// exception that names the shelter's path, so callers can use the result without a check. Motion
// throws logic_error instead, because there it is the call to Construct that is missing.
engine::Transform& Shelter::Point() const {
  if (!_startCatchPoint)
    throw std::invalid_argument("the shelter " + gameObject().Path() + " has no catch start point");
  return *_startCatchPoint;
}

ChangeCameraView& Shelter::View() const {
  if (!_changeCameraView) throw std::invalid_argument("the shelter " + gameObject().Path() + " has no view");
  return *_changeCameraView;
}

CameraMotion& Shelter::Motion() const {
  if (!_cameraMotion) throw std::logic_error("the shelter " + gameObject().Path() + " was not constructed");
  return *_cameraMotion;
}

engine::Transform& Shelter::PlayerCamera() const {
  if (!_playerCamera) throw std::invalid_argument("the shelter " + gameObject().Path() + " sees no player camera point");
  return *_playerCamera;
}

engine::Transform& Shelter::DefaultCameraPoint() {
  if (!_defaultCameraPoint)
    throw std::invalid_argument("the shelter " + gameObject().Path() + " has no inside camera point");
  return *_defaultCameraPoint;
}

void Shelter::OnInteract(Player& player) {
  ExtensionUtilities::Invoke(_startInteraction);
  // Not awaited, so OnInteract returns while the player is still on the way in.
  PlayAnimation(player).Forget();
}

void Shelter::Back() { EndInteraction().Forget(); }

engine::Task<> Shelter::PlayAnimation(Player& player) {
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  CameraMotion& motion = Motion();
  // Checked before the icon and the enter event, so a badly set up shelter doesn't announce an
  // entry.
  if (!_startAnimationPoint || !_interactionPoint)
    throw std::invalid_argument("the shelter " + gameObject().Path() + " needs its interaction and start points");
  SetActiveIcon(false);
  _onEnter.Raise();
  // Turned from the shelter's own place: its Position is the catch start point.
  co_await ComeToInteraction::ComeTo(motion, player, *_startAnimationPoint, transform().Position(),
                                     _interactionPoint->Position(), _comeInteractionDuration);
  // ComeTo is given no token, so an interruption during the approach takes effect only here.
  if (token.IsCancellationRequested()) co_return;
  _permessions.ChangeData(this, nullptr, nullptr, true, true, false, false, true, false);
  ChangeCameraView& view = View();
  view.ToDefault();
  co_await view.Play(token);
  if (token.IsCancellationRequested()) co_return;
  // Reached only by an entry that wasn't cancelled; until then the shelter's availability is left
  // as it was.
  SetIsAvailable(false);
  ExtensionUtilities::Invoke(_startAnimationEnd);
}

engine::Task<> Shelter::EndInteraction() {
  const engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  // The three references are fetched before the first callback, so a missing one throws before
  // listeners hear of the exit.
  CameraMotion& motion = Motion();
  engine::Transform& playerCamera = PlayerCamera();
  ChangeCameraView& view = View();
  ExtensionUtilities::Invoke(_endInteractionStart);
  // Stops the view and the camera motion an unfinished entry may have left running, before the way
  // back moves the camera.
  view.Stop();
  motion.Stop();
  // The same call as on entering, but without the shelter and with the eighth argument back to
  // false.
  _permessions.ChangeData(nullptr, nullptr, nullptr, true, true, false, false, false, false);
  SetActiveIcon(true);
  co_await view.BackTo(playerCamera, token);
  SetIsAvailable(true);
  ExtensionUtilities::Invoke(_endInteraction);
  _onExit.Raise();
}

// Ends the stay at once, without the camera's way back, and raises _onInterrupted in place of
// _onExit. The view is read directly because View() would throw if it were missing.
void Shelter::Interrupt() {
  AsyncExtensions::TryCancel(_token);
  if (ChangeCameraView* view = _changeCameraView.Get()) view->Stop();
  SetIsAvailable(true);
  _onInterrupted.Raise();
}

engine::Task<> Shelter::PlayCatchAnimation(IBarrelCatch& manager, engine::CancellationToken token) {
  if (token.IsCancellationRequested()) co_return;
  ChangeCameraView& view = View();
  view.Stop();
  view.ToDefault();
  // The loose lid is required, whereas the fixed cap may be missing and is then skipped.
  if (!_fakeCap || !_grabPoint || !view.DefaultCameraParent())
    throw std::invalid_argument("the shelter " + gameObject().Path() + " needs its loose lid, grab point and view point");
  // The fixed cap is hidden while the loose lid stands in for it; both are switched back after the
  // catch.
  if (engine::Renderer* cap = _cap.Get()) cap->SetEnabled(false);
  _fakeCap->SetActive(true);
  co_await manager.PrepareBarrelCatch(_fakeCap->transform(), *_grabPoint, *view.DefaultCameraParent(),
                                      DefaultCameraPoint(), token);
  if (token.IsCancellationRequested()) co_return;
  // Both are looked up again, since they may have been destroyed during the wait.
  if (engine::Renderer* cap = _cap.Get()) cap->SetEnabled(true);
  if (engine::GameObject* fake = _fakeCap.Get()) fake->SetActive(false);
}

engine::Task<> Shelter::Interact(engine::CancellationToken token) {
  // Before Construct there is no interest, and the caller gets a finished task to await.
  if (!_shelterInterest) return engine::Task<>::CompletedTask();
  return _shelterInterest->Interact(token);
}

void Shelter::OnDestroy() {
  AsyncExtensions::CancelAndDispose(_token);
  // The interest is missing if the shelter is destroyed without having been constructed.
  if (_shelterInterest) _shelterInterest->Dispose();
}

}  // namespace game
