#pragma once
// AdsVisualizer: the in-game ad presenter.
//  - As an end-of-scene step (priority 1) and before every abduction
//    (priority 0 in the abduction's queue) it plays an interstitial for every
//    ending but a completed run, when one is ready and the no-ads state is off.
//  - During play, on the difficulties that allow adverts by timer, it makes a
//    timed attempt whenever the service becomes ready, the no-ads state
//    changes, a modal interaction or a radio call ends, or the game unpauses;
//    an abduction attempts without the timer condition. An attempt needs the
//    no-ads state off, the service initialised and ready, and no modal
//    interaction, radio call or pause; it shows the warning on the system
//    message line for `_adsMessageTime` seconds of game time, then plays the
//    interstitial. A pause, a travel, or the start of a modal interaction or a
//    radio call during the warning hides it and cancels the advert.
//  - It hands the game's rewarded videos to the ad service, which grants the
//    reward when the SDK reports the video as watched (later, on the main loop).
// The travel and the modal interaction's start and end reach it through
// Stop() and TimedAttempt(), which the scene's wiring calls. A provider's
// rewarded video that fails shows the `_rewardedFailed` pop-up. In this
// edition the no-ads state is on, so only rewarded videos play.
#include <functional>
#include <memory>
#include <vector>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/contracts/pop_up.h"
#include "game/base/contracts/radio.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/ui/messenger.h"
#include "game/base/utils/async_extensions.h"
#include "game/core/end/exit_scene.h"
#include "game/core/run/game_state.h"
#include "game/publisher/advertisement.h"
#include "game/publisher/rewarding.h"

namespace game {

class AdsVisualizer : public engine::AsyncOwner, public IEndGameAnimation, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IEndGameAnimation>;
  using Inject = engine::di::Ctor<ExitScene&, Advertisement&, IPlayerAbduction&, GameState&, OtherGameSettings&,
                                  IRadioCall&, IContinuousStatus&, Messenger&, IPopUp&>;
  static constexpr int kExitPriority = 1;
  static constexpr int kAbductionPriority = 0;

  AdsVisualizer(ExitScene& exitScene, Advertisement& advertisement, IPlayerAbduction& abduction, GameState& gameState,
                OtherGameSettings& settings, IRadioCall& radioCall, IContinuousStatus& continuous,
                Messenger& messenger, IPopUp& popup);

  // Completes once the video was asked for; the reward comes later, if ever.
  engine::Task<> PlayRewarded(std::shared_ptr<IRewarding> reward);
  engine::Task<> EndGame(EndGameType type) override;
  void Dispose() override;

  // An attempt when the difficulty allows adverts by timer.
  void TimedAttempt();
  // Cancels the warning (and the advert after it) and hides the warning.
  void Stop();
  // Whether a travel animation runs; given by the scene's wiring.
  void SetTravelAnimating(std::function<bool()> animating) { _travelAnimating = std::move(animating); }

  bool IsInitialized() const { return _advertisement.IsInitialized(); }
  bool IsNoAds() const { return _advertisement.IsNoAds(); }

  engine::Event<> OnInitialized, OnAdsPlay, OnAdsStop;

  std::string AsyncOwnerName() const override { return "AdsVisualizer"; }

private:
  void Attempt();
  bool CanPlay() const;
  engine::Task<> Present(engine::CancellationToken token);

  Advertisement& _advertisement;
  GameState& _gameState;
  OtherGameSettings& _settings;
  IRadioCall& _radioCall;
  IContinuousStatus& _continuous;
  Messenger& _messenger;
  IPopUp& _popup;
  CancellationSource _token;
  std::function<bool()> _travelAnimating;
  std::vector<std::pair<engine::Event<>*, engine::EventToken>> _subscriptions;
  engine::EventToken _abductToken;
  IPlayerAbduction& _abduction;
};

}  // namespace game
