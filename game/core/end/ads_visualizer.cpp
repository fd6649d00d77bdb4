/*
 * Decides when an advert may run and shows a warning message before it. Unpausing, a ready advert,
 * a no-ads change and the end of a radio call go through TimedAttempt, which first asks the run
 * record's timer, while an abduction goes straight to Attempt. Attempt checks the conditions and
 * starts Present, which Stop can cancel through _token during the warning. EndGame and
 * PlayRewarded skip that path and await the advertisement directly.
 */
#include "game/core/end/ads_visualizer.h"

#include <exception>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/localization/localized_string.h"

namespace game {

AdsVisualizer::AdsVisualizer(ExitScene& exitScene, Advertisement& advertisement, IPlayerAbduction& abduction,
                             GameState& gameState, OtherGameSettings& settings, IRadioCall& radioCall,
                             IContinuousStatus& continuous, Messenger& messenger, IPopUp& popup)
    : _advertisement(advertisement),
      _gameState(gameState),
      _settings(settings),
      _radioCall(radioCall),
      _continuous(continuous),
      _messenger(messenger),
      _popup(popup),
      _abduction(abduction) {
  // Keeps each event beside its token so that Dispose can unsubscribe them in one loop. It takes
  // events without arguments only, so OnAbduct, which passes a type, has a token of its own.
  auto on = [this](engine::Event<>& event, std::function<void()> handler) {
    _subscriptions.emplace_back(&event, event.Subscribe(std::move(handler)));
  };
  on(_gameState.OnPauseChanged, [this] {
    if (_gameState.IsPause())
      Stop();
    else
      TimedAttempt();
  });
  on(_advertisement.OnReady, [this] { TimedAttempt(); });
  on(_advertisement.OnNoAdsChanged, [this] { TimedAttempt(); });
  on(_radioCall.OnCallEnd(), [this] { TimedAttempt(); });
  on(_advertisement.OnInitialized, [this] { OnInitialized.Raise(); });
  on(_advertisement.OnRewardCanceled, [this] { _popup.Animate(_settings.RewardedFailed()).Forget(); });
  on(_radioCall.OnCallStart(), [this] { Stop(); });
  _abductToken = _abduction.OnAbduct().Subscribe([this](AbductionType) { Attempt(); });
  exitScene.Add(this, kExitPriority);
  abduction.AddAnimation(this, kAbductionPriority);
}

engine::Task<> AdsVisualizer::PlayRewarded(std::shared_ptr<IRewarding> reward) {
  co_await _advertisement.PlayRewarded(std::move(reward));
}

engine::Task<> AdsVisualizer::EndGame(EndGameType type) {
  if (type == EndGameType::EndGame) co_return;
  if (_advertisement.IsNoAds() || !_advertisement.IsReady()) co_return;
  co_await _advertisement.Play();
}

void AdsVisualizer::TimedAttempt() {
  if (_gameState.AdsByTimer()) Attempt();
}

bool AdsVisualizer::CanPlay() const {
  // The travel check is supplied later through a setter, so an empty function counts as no travel
  // running.
  return !(_travelAnimating && _travelAnimating()) && !_continuous.IsContinuous() && !_radioCall.IsCalling() && !_gameState.IsPause();
}

void AdsVisualizer::Attempt() {
  if (_advertisement.IsNoAds() || !_advertisement.IsInitialized() || !_advertisement.IsReady() || !CanPlay()) return;
  Present(AsyncExtensions::Refresh(_token).Token()).Forget();
}

engine::Task<> AdsVisualizer::Present(engine::CancellationToken token) {
  _messenger.ShowSystemMessage(engine::localization::LocalizedString(_settings.AdsMessage()));
  // Seconds become whole milliseconds, so 2.5 gives 2500. A cancelled wait does not reach the hide
  // call below, which is why Stop hides the message itself.
  co_await engine::Delay(static_cast<int>(_settings.AdsMessageTime() * 1000), token);  // cancelled: Forget ends it
  _messenger.HideSystemMessage();
  OnAdsPlay.Raise();
  // Play is not given the token, so Stop can cut short the warning but does not cancel this call.
  co_await _advertisement.Play();
  OnAdsStop.Raise();
}

void AdsVisualizer::Stop() {
  AsyncExtensions::TryCancel(_token);
  _messenger.HideSystemMessage();
}

void AdsVisualizer::Dispose() {
  for (auto& [event, token] : _subscriptions) event->Unsubscribe(token);
  _subscriptions.clear();
  _abduction.OnAbduct().Unsubscribe(_abductToken);
  // An exception from the cancellation or the banner is logged here and does not leave Dispose.
  try {
    AsyncExtensions::CancelAndDispose(_token);
    _advertisement.HideBanner();
  } catch (const std::exception& e) {
    engine::Log::Error("AdsVisualizer: {0}", e.what());
  }
}

}  // namespace game
