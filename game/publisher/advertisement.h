#pragma once
// The ad service over the SDK's ad manager. This build's manager shows nothing
// and reports every advert as watched at once.
#include <functional>

#include "engine/core/event.h"
#include "engine/di/inject.h"

namespace game {

class IAdsManager {
public:
  virtual ~IAdsManager() = default;
  // Shows an interstitial advert; `done` gets whether it was shown to its end.
  virtual void ShowInterstitial(std::function<void(bool)> done) = 0;
};

class EmptyAdsManager : public IAdsManager {
public:
  using Interfaces = engine::di::Interfaces<IAdsManager>;
  void ShowInterstitial(std::function<void(bool)> done) override { done(true); }
};

class Advertisement {
public:
  using Inject = engine::di::Ctor<IAdsManager&>;
  explicit Advertisement(IAdsManager& manager) : _manager(manager) {}

  // True from the request of an interstitial advert until it has finished.
  bool IsPlaying() const { return _isPlaying; }
  // Interstitial adverts shown since the application started.
  int InterstitialCounter() const { return _interstitialCounter; }
  void ShowInterstitial();

  engine::Event<> OnSuccess;

private:
  IAdsManager& _manager;
  bool _isPlaying = false;
  int _interstitialCounter = 0;
};

}  // namespace game
