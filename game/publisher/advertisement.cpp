/*
 * Runs interstitials and app-open ads as a small state machine over flags. A play request sets
 * _isPlaying and calls the provider; the provider's events clear it together with the kind's ready
 * flag and start a delay that makes the kind ready again. Rewarded videos requested through
 * PlayRewarded go straight to the SDK manager and touch none of these flags. The provider events
 * are bound in the constructor and released in Dispose, which also cancels the delays and waits.
 */
#include "game/publisher/advertisement.h"

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "game/publisher/sdk/vek_sdk_manager.h"

namespace game {

using engine::Log;

Advertisement::Advertisement(IAdsManager& adsManager, OtherGameSettings& settings)
    : _adsManager(adsManager), _settings(settings) {
  _defaultTimerToken = std::make_unique<engine::CancellationTokenSource>();
  _appOpenTimerToken = std::make_unique<engine::CancellationTokenSource>();
  _adsToken = std::make_unique<engine::CancellationTokenSource>();
  // The handlers capture this, so each token is kept beside its event for Dispose to unsubscribe.
  // The stored pointers lead into the provider, which must therefore outlive that Dispose call.
  auto on = [this](engine::Event<>& event, void (Advertisement::*handler)()) {
    _subscriptions.emplace_back(&event, event.Subscribe([this, handler] { (this->*handler)(); }));
  };
  // The two app-open events share one handler that takes the log line as an argument, so they
  // cannot go through the helper above, which accepts only methods without parameters.
  _subscriptions.emplace_back(&_adsManager.OnAppOpenFailed, _adsManager.OnAppOpenFailed.Subscribe([this] {
    AppOpenFinished("OnAppOpenFailed");
  }));
  _subscriptions.emplace_back(&_adsManager.OnAppOpenSuccess, _adsManager.OnAppOpenSuccess.Subscribe([this] {
    AppOpenFinished("OnAppOpenSuccess");
  }));
  on(_adsManager.OnAdsFailed, &Advertisement::AdsFailed);
  on(_adsManager.OnAdsSuccess, &Advertisement::AdsSuccess);
  on(_adsManager.OnRewardedFailed, &Advertisement::RewardedFailed);
  on(_adsManager.OnRewardedSuccess, &Advertisement::RewardedSuccess);
  on(_adsManager.OnRewardedEnding, &Advertisement::RewardedEnding);
}

void Advertisement::Initialize() {
  // This edition shows no adverts but rewarded videos, on mobile and off it
  // alike. The state is on before the service reads as initialised, so that
  // IsNoAds never reads false in between.
  _isNoAds = true;
  _isInitialized = true;
  OnInitialized.Raise();
  // The value is already true; this call is here to raise OnNoAdsChanged, which listeners
  // therefore receive after OnInitialized.
  SetIsNoAds(true);
}

void Advertisement::Dispose() {
  // Set before the token sources are disposed, so that the restart methods and new play requests
  // turn back early instead of using them.
  _isDisposed = true;
  for (auto& [event, token] : _subscriptions) event->Unsubscribe(token);
  _subscriptions.clear();
  AsyncExtensions::CancelAndDispose(_defaultTimerToken);
  AsyncExtensions::CancelAndDispose(_appOpenTimerToken);
  AsyncExtensions::CancelAndDispose(_adsToken);
}

void Advertisement::SetIsNoAds(bool noAds) {
  _isNoAds = noAds;
  OnNoAdsChanged.Raise();
}

void Advertisement::DisableAds() {
  SetIsNoAds(true);
  HideBanner();
  AsyncExtensions::TryCancel(_defaultTimerToken);
  AsyncExtensions::TryCancel(_adsToken);
  OnDisabled.Raise();
}

engine::Task<> Advertisement::WaitWhilePlaying() {
  try {
    // Cancelling ends only the wait. _isPlaying keeps its value until a provider event clears it.
    co_await engine::WaitWhile([this] { return _isPlaying; }, _adsToken->Token());
  } catch (const engine::CancelledException&) {
    // The running ads were cancelled: the request simply ends.
  }
}

engine::Task<> Advertisement::Play() {
  // IsNoAds also reads true before initialisation, so this one test covers both cases. A refused
  // request completes without an error, and the caller cannot tell it from a played one.
  if (_isDisposed || IsNoAds() || !_isReady || _isPlaying) co_return;
  // Must come before the provider call: a provider may answer inside ShowAd, as EmptyAdsManager
  // does. AdsSuccess then clears the flag during the call and nothing is left to wait for. Set
  // afterwards, the flag would stay true with no event to come.
  _isPlaying = true;
  _adsManager.ShowAd();
  ++_interstitialCounter;
  co_await WaitWhilePlaying();
}

engine::Task<> Advertisement::PlayAppOpen() {
  if (_isDisposed || IsNoAds() || !_isAppOpenReady || _isPlaying) co_return;
  _isPlaying = true;
  _adsManager.ShowAppOpenAd();
  co_await WaitWhilePlaying();
}

engine::Task<> Advertisement::PlayRewarded(std::shared_ptr<IRewarding> rewarding) {
  // The lambda holds its own shared_ptr, which keeps the reward object alive until the SDK
  // answers, long after this task has completed. A null rewarding is allowed and grants nothing.
  VekSDKManager::Instance().ShowReward([rewarding] {
    if (rewarding) rewarding->GetReward();
  });
  co_return;
}

void Advertisement::ShowBanner() {
  if (!_isDisposed && !_isNoAds && _isInitialized) _adsManager.ShowBanner();
}

void Advertisement::HideBanner() {
  if (!_isNoAds && _isInitialized) _adsManager.HideBanner();
}

void Advertisement::AdsSuccess() {
  Log::Info("OnAdsSuccess");
  // The flags and the timer are settled before OnSuccess goes out, so a listener that calls Play
  // from it is refused by _isReady until the time gap has passed.
  _isReady = false;
  _isPlaying = false;
  RestartTimer();
  OnSuccess.Raise();
}

void Advertisement::AdsFailed() {
  Log::Info("OnAdsFailed");
  _isReady = false;
  _isPlaying = false;
  RestartTimer();
}

void Advertisement::AppOpenFinished(const char* line) {
  Log::Info("{0}", line);
  _isAppOpenReady = false;
  _isPlaying = false;
  RestartAppOpenTimer();
}

void Advertisement::RewardedSuccess() {
  Log::Info("OnRewardedSuccess");
  auto rewarding = std::move(_rewarding);
  _rewarding.reset();
  if (rewarding) rewarding->GetReward();
}

void Advertisement::RewardedFailed() {
  Log::Info("OnRewardedFailed");
  _rewarding.reset();
  _isPlaying = false;
  OnRewardCanceled.Raise();
}

void Advertisement::RewardedEnding() {
  Log::Info("OnRewardedEnding");
  _isPlaying = false;
}

void Advertisement::RestartTimer() {
  if (_isDisposed) return;
  // Not awaited, so the provider's event handler returns at once while the gap runs on by itself.
  ReadyAfter(_settings.AdsTimeGap(), AsyncExtensions::Refresh(_defaultTimerToken).Token(), false).Forget();
}

void Advertisement::RestartAppOpenTimer() {
  if (_isDisposed) return;
  ReadyAfter(_settings.AppOpenAdsTimeGap(), AsyncExtensions::Refresh(_appOpenTimerToken).Token(), true).Forget();
}

engine::Task<> Advertisement::ReadyAfter(float seconds, engine::CancellationToken token, bool appOpen) {
  // Seconds become whole milliseconds, with any smaller fraction dropped: 1.5 gives 1500. Unscaled
  // time keeps the gap running while the game's time scale is zero.
  co_await engine::Delay(static_cast<int>(seconds * 1000), token, engine::DelayType::Unscaled);
  if (appOpen) {
    _isAppOpenReady = true;
  } else {
    _isReady = true;
    // Only interstitials announce that they are ready; for app-open ads a caller has to read
    // IsAppOpenReady.
    OnReady.Raise();
  }
}

}  // namespace game
