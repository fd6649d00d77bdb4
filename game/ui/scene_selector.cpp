/*
 * Plays the travel map as an animation that lasts until it is cancelled, and turns its choices
 * into scene actions and a click sound. OnPlay waits on the sequence token, which OnStop and
 * OnSkip cancel. The listener hears the selector's event between OnEnable and OnDisable.
 */
#include "game/ui/scene_selector.h"

#include "engine/async/awaitables.h"
#include "game/base/utils/extension_utilities.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

void SceneSelector::Start() {
  if (engine::ui::Button* back = oyraBackButton.Get()) _oyraToken = back->onClick.AddListener([this] { Stop(); });
}

void SceneSelector::Destroy() {
  if (engine::ui::Button* back = oyraBackButton.Get()) back->onClick.RemoveListener(_oyraToken);
}

engine::Task<> SceneSelector::OnPlay() {
  if (engine::ui::Image* back = _backImage.Get())
    back->SetAlpha(_options ? _options->Opacity : SecondaryOptions::StoredOpacity());
  engine::CancellationToken token = RenewSequence();
  if (CanvasFader* canvas = _canvas.Get()) RenderExtensions::ActivateCanvas(*canvas, 1, true);
  // The wait has no other end than cancellation, so a path that closes the panel must cancel the
  // sequence.
  co_await engine::WaitUntilCanceled(token);
}

// Unlike OnStop, this starts no fade out; it ends the wait and lets the fader finish the fade it
// is in.
void SceneSelector::OnSkip() {
  CancelSequence();
  if (CanvasFader* canvas = _canvas.Get()) canvas->Skip();
}

void SceneSelector::OnStop() {
  CancelSequence();
  if (CanvasFader* canvas = _canvas.Get()) RenderExtensions::ActivateCanvas(*canvas, 0, false);
}

void SceneSelectListener::Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer,
                                    SoundsData& soundsData) {
  _soundsPlayer = &soundsPlayer.Get();
  _soundsData = &soundsData;
}

void SceneSelectListener::OnEnable() {
  SceneSelector* selector = _sceneSelector.Get();
  // A second subscription would overwrite _token, and the first could then no longer be removed.
  if (!selector || _listening) return;
  _token = selector->OnSelect().Subscribe([this](SceneIcon& icon, SelectResult result) { Select(icon, result); });
  _listening = true;
}

void SceneSelectListener::OnDisable() {
  if (!_listening) return;
  // Cleared even when the selector is already gone, so a later OnEnable can subscribe again.
  _listening = false;
  if (SceneSelector* selector = _sceneSelector.Get()) selector->OnSelect().Unsubscribe(_token);
}

// For an available icon the selector calls Stop before it raises the event, so these actions run
// after the map was told to close.
void SceneSelectListener::Select(SceneIcon& icon, SelectResult result) {
  if (result == SelectResult::Unavailable) {
    ExtensionUtilities::Invoke(icon.IsHighlight() ? _highlightSelectEvents : _unavailableEvents);
    return;
  }
  ExtensionUtilities::Invoke(_availableEvents);
  if (_soundsPlayer && _soundsData) _soundsPlayer->PlayShot(_soundsData->GetSoundByButtonType(_buttonsType));
}

}  // namespace game
