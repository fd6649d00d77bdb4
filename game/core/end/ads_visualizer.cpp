#include "game/core/end/ads_visualizer.h"

#include <exception>

#include "engine/core/log.h"

namespace game {

AdsVisualizer::AdsVisualizer(ExitScene& exitScene, Advertisement& advertisement, IPlayerAbduction& abduction)
    : _advertisement(advertisement) {
  _initialized = _advertisement.OnInitialized.Subscribe([this] { OnInitialized.Raise(); });
  // Stand-in for the failure pop-up of the in-game UI.
  _rewardCanceled = _advertisement.OnRewardCanceled.Subscribe([] { engine::Log::Info("Rewarded video failed"); });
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

void AdsVisualizer::Dispose() {
  _advertisement.OnInitialized.Unsubscribe(_initialized);
  _advertisement.OnRewardCanceled.Unsubscribe(_rewardCanceled);
  try {
    _advertisement.HideBanner();
  } catch (const std::exception& e) {
    engine::Log::Error("AdsVisualizer: hiding the banner failed: {0}", e.what());
  }
}

}  // namespace game
