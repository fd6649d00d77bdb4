/*
 * Runs three kinds of interaction that hold the player for a while: a text panel, a scripted
 * animation and a swing. Each raises an enter event at its start, an exit event at its normal end
 * and an interrupted event when cut short. The first two run as coroutines that await their panel
 * or animation, while the swing is driven by separate calls and by its projectile's collision.
 */
#include "game/world/interactions/modal_interactions.h"

#include "game/base/utils/extension_utilities.h"
#include "engine/scene/game_object.h"
#include "engine/scene/project_settings.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

// ---------------------------------------------------------------- InputInteraction

void InputInteraction::OnEnable() {
  if (InputUI* input = _input.Get()) _inputToken = input->OnInput.Subscribe(this, &InputInteraction::OnInput);
}

void InputInteraction::OnDisable() {
  if (InputUI* input = _input.Get()) input->OnInput.Unsubscribe(_inputToken);
}

void InputInteraction::OnInteract(Player&) {
  ExtensionUtilities::Invoke(_startInteraction);
  PlayAnimation().Forget();
}

void InputInteraction::Interrupt() {
  AsyncExtensions::TryCancel(_token);
  _onInterrupted.Raise();
}

engine::Task<> InputInteraction::PlayAnimation() {
  _onEnter.Raise();
  // One token covers both the fade-in and the panel's play, so Interrupt or an accepted text can
  // cancel whichever is running.
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  if (CanvasFader* canvas = _canvas.Get()) co_await RenderExtensions::ActivateCanvasAwaitable(*canvas, 1, true, token);
  if (InputUI* input = _input.Get()) co_await input->Play(token);
  // The fade-out is not awaited, so the end actions and the exit event do not wait for it.
  if (CanvasFader* canvas = _canvas.Get()) RenderExtensions::ActivateCanvas(*canvas, 0, false);
  ExtensionUtilities::Invoke(_endInteraction);
  _onExit.Raise();
}

void InputInteraction::OnInput() {
  const std::string text = _input->Text();
  // Empty text leaves the token alone, so the panel stays open for another try.
  if (text.empty()) {
    ExtensionUtilities::Invoke(_wrondInput);
    return;
  }
  // The text was copied above, so listeners receive what was typed even if the field is cleared
  // once the play is cancelled.
  AsyncExtensions::TryCancel(_token);
  ExtensionUtilities::Invoke(_applyInput);
  OnApplyInput.Raise(text);
}

// ---------------------------------------------------------------- AnimatableInteraction

void AnimatableInteraction::Construct() {
  if (!_permessions) _permessions.emplace(this, nullptr, nullptr, true, true, false, false, false, true);
}

ContiniousPermissions& AnimatableInteraction::Permessions() {
  // Building on demand lets the permissions be asked for before anything else has called
  // Construct; a repeated call keeps the existing data.
  Construct();
  return _permessions->Permissions();
}

engine::Task<> AnimatableInteraction::PlayAnimation() {
  _onEnter.Raise();
  ExtensionUtilities::Invoke(_startInteraction);
  // Play gets no token here, so Back and Interrupt end it through the animation's own Stop.
  if (BaseAnimation* animation = _animation.Get()) co_await animation->Play();
  ExtensionUtilities::Invoke(_endInteraction);
  _onExit.Raise();
}

void AnimatableInteraction::Back() {
  if (BaseAnimation* animation = _animation.Get()) animation->Stop();
}

void AnimatableInteraction::Interrupt() {
  if (BaseAnimation* animation = _animation.Get()) animation->Stop();
  _onInterrupted.Raise();
}

// ---------------------------------------------------------------- SwingInteraction

void SwingInteraction::Construct() {
  if (!_permessions) _permessions.emplace(this, nullptr, _swing.Get(), true, true, false, true, true, false);
}

ContiniousPermissions::Data& SwingInteraction::Data() {
  Construct();
  return *_permessions;
}

ContiniousPermissions& SwingInteraction::Permessions() { return Data().Permissions(); }

void SwingInteraction::OnEnable() {
  if (Swing* swing = _swing.Get()) _landToken = swing->OnProjectileCollision.Subscribe(this, &SwingInteraction::Back);
}

void SwingInteraction::OnDisable() {
  if (Swing* swing = _swing.Get()) swing->OnProjectileCollision.Unsubscribe(_landToken);
}

void SwingInteraction::Interact(Player&) {
  // Action replaces this data with a narrower set, so each new start has to put the swing's values
  // back.
  Data().ChangeData(nullptr, this, _swing.Get(), true, true, false, true, true, false);
  _onEnter.Raise();
  if (Swing* swing = _swing.Get()) swing->Enter();
  SetIsAvailable(false);
}

void SwingInteraction::Action() {
  SetIsAvailable(true);
  Data().ChangeData(nullptr, nullptr, nullptr, false, true, false, false, false, false);
  if (Swing* swing = _swing.Get()) swing->LaunchProjectile();
}

// Also the handler for the projectile's collision, so after a launch the landing itself leaves the
// swing and raises the exit event.
void SwingInteraction::Back() {
  SetIsAvailable(true);
  if (Swing* swing = _swing.Get()) swing->Exit();
  _onExit.Raise();
}

void SwingInteraction::Interrupt() {
  SetIsAvailable(true);
  if (Swing* swing = _swing.Get()) swing->ToDefault();
  _onInterrupted.Raise();
}

void SwingInteraction::OnAvailableChange() {
  // The layer follows availability, so rays that leave out Ignore Raycast miss the object while it
  // is unavailable.
  gameObject().SetLayer(engine::LayerMask::NameToLayer(IsAvailable() ? "Interaction" : "Ignore Raycast"));
}

}  // namespace game
