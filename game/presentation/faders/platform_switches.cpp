/*
 * Applies platform overrides to a canvas group, a rect transform or a localised text when told
 * true; no earlier value is kept, so nothing here can undo one.
 */
#include "game/presentation/faders/platform_switches.h"

#include "engine/async/awaitables.h"
#include "engine/scene/game_object.h"

namespace game {

void CanvasGroupSwitchPI::SwitchAvailable(bool value) {
  if (!value) return;
  if (_isAnimated) _animator->gameObject().SetActive(false);
  _canvasGroup->SetAlpha(_switchedAlpha);
  if (_isAnimated) _animator->gameObject().SetActive(true);
}

engine::Task<> CanvasGroupSwitchPI::ChangeAlpha() {
  // Resuming in LastUpdate puts this write after alpha changes made earlier in the frame.
  co_await engine::Yield(engine::Phase::LastUpdate);
  _canvasGroup->SetAlpha(_switchedAlpha);
  if (_isAnimated) _animator->SetEnabled(true);
}

void AnchorsSwitchPI::SwitchAvailable(bool value) {
  if (value) _activeAnchors.SetToTransform(*_transform);
}

void LocalizeSwitchPI::SwitchAvailable(bool value) {
  if (value) _localize->SetTerm(_text.Term());
}

}  // namespace game
