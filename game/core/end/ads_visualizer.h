#pragma once
// AdsVisualizer: the in-game ad presenter. As an end-of-scene step (priority 1)
// and before every abduction (priority 0 in the abduction's queue) it plays an
// interstitial for every ending but a completed run, when one is ready and the
// no-ads state is off; it hands the game's rewarded videos to
// the ad service, which grants the reward when the SDK reports the video as
// watched (later, on the main loop).
// Not built yet: the timed interstitial during play (its warning on the
// system message line and the conditions of travel, modal interactions, radio
// calls and pauses), and the failure pop-up, which only logs here. In this edition the no-ads state is on, so none of them
// would show.
#include <memory>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/core/end/exit_scene.h"
#include "game/publisher/advertisement.h"
#include "game/publisher/rewarding.h"

namespace game {

class AdsVisualizer : public IEndGameAnimation, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IEndGameAnimation>;
  using Inject = engine::di::Ctor<ExitScene&, Advertisement&, IPlayerAbduction&>;
  static constexpr int kExitPriority = 1;
  static constexpr int kAbductionPriority = 0;

  AdsVisualizer(ExitScene& exitScene, Advertisement& advertisement, IPlayerAbduction& abduction);

  // Completes once the video was asked for; the reward comes later, if ever.
  engine::Task<> PlayRewarded(std::shared_ptr<IRewarding> reward);
  engine::Task<> EndGame(EndGameType type) override;
  void Dispose() override;

  bool IsInitialized() const { return _advertisement.IsInitialized(); }
  bool IsNoAds() const { return _advertisement.IsNoAds(); }

  engine::Event<> OnInitialized, OnAdsPlay, OnAdsStop;

private:
  Advertisement& _advertisement;
  engine::EventToken _initialized, _rewardCanceled;
};

}  // namespace game
