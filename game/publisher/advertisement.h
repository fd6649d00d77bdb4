#pragma once
// The ad service over the ad provider. This edition's provider shows nothing
// and reports every advert as shown at once; rewarded videos go to the
// publisher's SDK instead (VekSDKManager::ShowReward).
//
// Advertisement: interstitials and app-open ads play only while the no-ads
// state is off, the service is initialised and the kind is ready; after each
// (shown or failed) the kind is not ready again for its time gap of real time.
// Initialize switches the no-ads state on, on every platform, so in this
// edition nothing but rewarded videos plays; IsNoAds reads true before
// initialisation too.
#include <functional>
#include <memory>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/async_extensions.h"
#include "game/publisher/rewarding.h"

namespace game {

class IAdsManager {
public:
  virtual ~IAdsManager() = default;
  engine::Event<> OnAppOpenSuccess, OnAppOpenFailed, OnAdsSuccess, OnAdsFailed, OnRewardedSuccess, OnRewardedFailed,
      OnRewardedEnding, OnConnectionError;
  virtual void ShowAppOpenAd() = 0;
  virtual void ShowAd() = 0;
  virtual void ShowRewardedAd() = 0;
  virtual void ShowBanner() = 0;
  virtual void HideBanner() = 0;
  virtual bool RewardedIsLoaded() = 0;
  virtual bool InterstitialIsLoaded() = 0;
};

// Every advert succeeds at once, inside its request; nothing fails.
class EmptyAdsManager : public IAdsManager {
public:
  using Interfaces = engine::di::Interfaces<IAdsManager>;
  void ShowAppOpenAd() override { OnAppOpenSuccess.Raise(); }
  void ShowAd() override { OnAdsSuccess.Raise(); }
  void ShowRewardedAd() override { OnRewardedSuccess.Raise(); }
  void ShowBanner() override {}
  void HideBanner() override {}
  bool RewardedIsLoaded() override { return true; }
  bool InterstitialIsLoaded() override { return true; }
};

class Advertisement : public engine::AsyncOwner, public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IAdsManager&, OtherGameSettings&>;
  Advertisement(IAdsManager& adsManager, OtherGameSettings& settings);

  void Initialize() override;
  void Dispose() override;

  // An interstitial; finishes at once when it may not play, else when the
  // provider answers or the running ads are cancelled.
  engine::Task<> Play();
  engine::Task<> PlayAppOpen();
  // Hands a rewarded video to the SDK and completes at once: the reward comes
  // later, on the main loop, when the SDK reports the video as watched.
  engine::Task<> PlayRewarded(std::shared_ptr<IRewarding> rewarding);
  void ShowBanner();
  void HideBanner();
  // Switches the no-ads state on at run time; cancels the timer and the running ads.
  void DisableAds();

  bool IsReady() const { return _isReady; }
  bool IsAppOpenReady() const { return _isAppOpenReady; }
  bool IsPlaying() const { return _isPlaying; }
  bool IsInitialized() const { return _isInitialized; }
  bool IsNoAds() const { return _isNoAds || !_isInitialized; }
  // Interstitials handed to the provider since start-up.
  int InterstitialCounter() const { return _interstitialCounter; }

  // Tests only: this edition switches the no-ads state on for good at
  // initialisation; this lets a test reach what it silences.
  void SetNoAdsState(bool noAds) { SetIsNoAds(noAds); }

  engine::Event<> OnInitialized, OnNoAdsChanged, OnReady, OnSuccess, OnRewardCanceled, OnDisabled;

  std::string AsyncOwnerName() const override { return "Advertisement"; }

private:
  void SetIsNoAds(bool noAds);
  void AdsSuccess();
  void AdsFailed();
  void AppOpenFinished(const char* line);
  void RewardedSuccess();
  void RewardedFailed();
  void RewardedEnding();
  void RestartTimer();
  void RestartAppOpenTimer();
  engine::Task<> ReadyAfter(float seconds, engine::CancellationToken token, bool appOpen);
  engine::Task<> WaitWhilePlaying();

  IAdsManager& _adsManager;
  OtherGameSettings& _settings;
  CancellationSource _defaultTimerToken, _appOpenTimerToken, _adsToken;
  std::shared_ptr<IRewarding> _rewarding;  // a provider reward; never set in this edition
  bool _isNoAds = false;
  bool _isDisposed = false;
  bool _isReady = true;
  bool _isAppOpenReady = true;
  bool _isPlaying = false;
  bool _isInitialized = false;
  int _interstitialCounter = 0;
  std::vector<std::pair<engine::Event<>*, engine::EventToken>> _subscriptions;
};

}  // namespace game
