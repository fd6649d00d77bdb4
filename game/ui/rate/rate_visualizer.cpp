/*
 * Runs the rating dialog: star and button events feed SetRate, Back and Disable, while WaitRate
 * waits on a token that leaving the dialog cancels. The source must be set before WaitRate,
 * because SetRate reports whatever it holds at that moment.
 */
#include "game/ui/rate/rate_visualizer.h"

#include "engine/async/awaitables.h"

namespace game {

void RateUsVisualizer::SetRate(int rate, const std::string& source) {
  if (PopUp.IsAnimating()) return;
  if (rate > 0) {
    // Recorded before the pop-up starts, so CanShowRate is already false while the thanks play.
    Rate.SetRate(rate, source);
    AnimatePopUp().Forget();
  } else {
    // Played directly, not through AnimatePopUp, so OnAnimationEnd does not run and the dialog
    // stays open for another try.
    PopUp.Animate(Rate.FailedText()).Forget();
  }
}

engine::Task<> RateUsVisualizer::AnimatePopUp() {
  co_await PopUp.Animate(Rate.PopUpText());
  OnAnimationEnd();
}

GameplayRateVisualizer::GameplayRateVisualizer(RateUs& rate, PopUpPlayer& popUp, SelectStars& selectStars,
                                               engine::ui::Button& backButton, engine::ui::Button& neverButton)
    : RateUsVisualizer(rate, popUp) {
  _subscriptions.Add(std::make_shared<EventSubscription<engine::Event<int>, int>>(
                         selectStars.OnSelect, [this](int stars) { SetRate(stars); }))
      .Add(std::make_shared<SerializedEventSubscription>(backButton.onClick, [this] { Back(); }))
      .Add(std::make_shared<SerializedEventSubscription>(neverButton.onClick, [this] { Disable(); }));
}

void GameplayRateVisualizer::Open() {
  source = "InGame";
  WaitRate().Forget();
}

engine::Task<> GameplayRateVisualizer::WaitRate() {
  if (!Rate.CanShowRate()) co_return;
  // Taken before OnShowRate is raised, so a handler that leaves at once already cancels the token
  // awaited below.
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  OnShowRate.Raise();
  co_await engine::WaitUntilCanceled(token);
}

engine::Task<> GameplayRateVisualizer::EndGame(EndGameType type) {
  if (type == EndGameType::Menu || type == EndGameType::Restart) co_return;
  source = engine::EnumName(type);
  co_await WaitRate();
}

void GameplayRateVisualizer::OnAnimationEnd() {
  AsyncExtensions::TryCancel(_token);
  OnHideRate.Raise();
}

void GameplayRateVisualizer::Back() {
  // During the thanks OnAnimationEnd does the leaving, so going back here would raise OnHideRate
  // twice.
  if (PopUp.IsAnimating()) return;
  AsyncExtensions::TryCancel(_token);
  OnHideRate.Raise();
}

void GameplayRateVisualizer::Disable() {
  Rate.Disable();
  Back();
}

void GameplayRateVisualizer::Dispose() {
  _subscriptions.UnsubscribeAll();
  AsyncExtensions::CancelAndDispose(_token);
}

bool RateUsEvent::TryInvoke() {
  if (_gameplayRate) _gameplayRate->Open();
  return true;
}

}  // namespace game
