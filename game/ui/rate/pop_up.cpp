/*
 * Fades a pop-up in, holds it for a time and fades it out, as one task that callers may await or
 * forget.
 */
#include "game/ui/rate/pop_up.h"

#include "engine/async/awaitables.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

void PopUpPageView::SetText(const std::string& term) {
  if (_text) _text->SetTerm(term);
}

engine::Task<> PopUpPageView::Open() {
  return RenderExtensions::ActivateCanvasAwaitable(*_fader, 1, true, {});
}

engine::Task<> PopUpPageView::Close() {
  return RenderExtensions::ActivateCanvasAwaitable(*_fader, 0, false, {});
}

engine::Task<> PopUpPlayer::Animate(std::string term) { return Animate(std::move(term), _settings.PopUpDuration()); }

engine::Task<> PopUpPlayer::Animate(std::string term, float seconds) {
  if (_isAnimating) co_return;
  // Set before the first suspension, so a call arriving mid-fade returns at once without touching
  // the text.
  _isAnimating = true;
  _popUp.SetText(term);
  co_await _popUp.Open();
  // The delay is in milliseconds: 1.5 seconds gives 1500.
  co_await engine::Delay(static_cast<int>(seconds * 1000), {}, engine::DelayType::Unscaled);
  co_await _popUp.Close();
  _isAnimating = false;
}

}  // namespace game
