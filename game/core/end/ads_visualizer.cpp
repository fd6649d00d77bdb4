#include "game/core/end/ads_visualizer.h"

#include "engine/core/log.h"

namespace game {

AdsVisualizer::AdsVisualizer(ExitScene& exitScene, Advertisement& advertisement, IPlayerAbduction& abduction)
    : _advertisement(advertisement) {
  exitScene.Add(this, kExitPriority);
  abduction.AddAnimation(this, kAbductionPriority);
}

void AdsVisualizer::PlayRewarded(std::shared_ptr<IRewarding> reward) {
  ++_rewardedCalls;
  switch (_outcome) {
    case RewardedOutcome::Watched: reward->GetReward(); break;
    case RewardedOutcome::Failed: engine::Log::Info("Rewarded video failed"); break;
    case RewardedOutcome::Held: _held.push_back(std::move(reward)); break;
  }
}

void AdsVisualizer::CompleteRewarded(bool watched) {
  auto held = std::move(_held);
  _held.clear();
  for (auto& reward : held)
    if (watched) reward->GetReward();
}

engine::Task<> AdsVisualizer::EndGame(EndGameType type) {
  if (type != EndGameType::EndGame) _advertisement.ShowInterstitial();
  return engine::Task<>::CompletedTask();
}

}  // namespace game
