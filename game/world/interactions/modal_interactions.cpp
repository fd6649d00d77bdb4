#include "game/world/interactions/modal_interactions.h"

#include "game/base/utils/extension_utilities.h"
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
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  if (CanvasFader* canvas = _canvas.Get()) co_await RenderExtensions::ActivateCanvasAwaitable(*canvas, 1, true, token);
  if (InputUI* input = _input.Get()) co_await input->Play(token);
  if (CanvasFader* canvas = _canvas.Get()) RenderExtensions::ActivateCanvas(*canvas, 0, false);
  ExtensionUtilities::Invoke(_endInteraction);
  _onExit.Raise();
}

void InputInteraction::OnInput() {
  const std::string text = _input->Text();
  if (text.empty()) {
    ExtensionUtilities::Invoke(_wrondInput);
    return;
  }
  AsyncExtensions::TryCancel(_token);
  ExtensionUtilities::Invoke(_applyInput);
  OnApplyInput.Raise(text);
}

// ---------------------------------------------------------------- AnimatableInteraction

void AnimatableInteraction::Construct() {
  if (!_permessions) _permessions.emplace(this, nullptr, nullptr, true, true, false, false, false, true);
}

ContiniousPermissions& AnimatableInteraction::Permessions() {
  Construct();
  return _permessions->Permissions();
}

engine::Task<> AnimatableInteraction::PlayAnimation() {
  _onEnter.Raise();
  ExtensionUtilities::Invoke(_startInteraction);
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

}  // namespace game
