#pragma once
// AdsVisualizer: the in-game ad presenter. As an end-of-scene step (priority 1)
// it shows an interstitial advert for every ending but a completed run, and
// also before every abduction (priority 0 in the abduction's queue); it
// plays the rewarded videos whose rewards the game grants.
// Stand-in until the ad presenter is built: no timed adverts. A rewarded video
// has the outcome set by SetRewardedOutcome: watched at once (the default, as
// this build's ad manager reports every advert), failed at once, or held until
// CompleteRewarded reports it.
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/enum_names.h"
#include "engine/di/inject.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/core/end/exit_scene.h"
#include "game/publisher/advertisement.h"
#include "game/publisher/rewarding.h"

namespace game {

enum class RewardedOutcome { Watched, Failed, Held };
ENGINE_ENUM(RewardedOutcome, Watched, Failed, Held)

class AdsVisualizer : public IEndGameAnimation {
public:
  using Interfaces = engine::di::Interfaces<IEndGameAnimation>;
  using Inject = engine::di::Ctor<ExitScene&, Advertisement&, IPlayerAbduction&>;
  static constexpr int kExitPriority = 1;
  static constexpr int kAbductionPriority = 0;

  AdsVisualizer(ExitScene& exitScene, Advertisement& advertisement, IPlayerAbduction& abduction);

  // Returns before the video ends; the reward runs only when it was watched.
  void PlayRewarded(std::shared_ptr<IRewarding> reward);
  engine::Task<> EndGame(EndGameType type) override;

  void SetRewardedOutcome(RewardedOutcome outcome) { _outcome = outcome; }
  // Reports every held video as watched or not, in the order they were asked for.
  void CompleteRewarded(bool watched);
  int RewardedCalls() const { return _rewardedCalls; }

private:
  Advertisement& _advertisement;
  RewardedOutcome _outcome = RewardedOutcome::Watched;
  std::vector<std::shared_ptr<IRewarding>> _held;
  int _rewardedCalls = 0;
};

}  // namespace game
