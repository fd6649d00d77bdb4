#pragma once
// The rating dialogs.
//
// RateUsVisualizer: a rating outcome. While a pop-up plays a rating is ignored;
// a rating above 0 is recorded and thanked for with a pop-up, after which
// OnAnimationEnd runs; a rating of 0 (no star chosen) only shows the failed
// pop-up and stores nothing.
//
// GameplayRateVisualizer: the in-game dialog, on the Rate page, and an
// end-of-scene step. WaitRate asks for the Rate page (OnShowRate) and waits
// until the player rates (after the thank-you pop-up), postpones (back) or
// declines for good (never); each of those asks to leave the page
// (OnHideRate). It finishes at once when no prompt may show. As an
// end-of-scene step it waits only for endings that are neither a menu exit
// nor a restart, with the ending's name as the rating source.
//
// RateUsEvent: the scene action that opens the in-game dialog.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/component.h"
#include "engine/ui/button.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/subscriptions.h"
#include "game/ui/rate/pop_up.h"
#include "game/ui/rate/rate_us.h"
#include "game/ui/rate/select_stars.h"

namespace game {

class RateUsVisualizer : public engine::AsyncOwner {
public:
  RateUsVisualizer(RateUs& rate, PopUpPlayer& popUp) : Rate(rate), PopUp(popUp) {}

  void SetRate(int rate, const std::string& source);
  engine::Task<> AnimatePopUp();

  std::string AsyncOwnerName() const override { return "RateUsVisualizer"; }

protected:
  virtual void OnAnimationEnd() {}

  RateUs& Rate;
  PopUpPlayer& PopUp;
};

class GameplayRateVisualizer : public RateUsVisualizer, public engine::di::IDisposable, public IEndGameAnimation {
public:
  using Interfaces = engine::di::Interfaces<IEndGameAnimation>;
  using Inject = engine::di::Ctor<RateUs&, PopUpPlayer&, SelectStars&, engine::ui::Button&, engine::ui::Button&>;
  GameplayRateVisualizer(RateUs& rate, PopUpPlayer& popUp, SelectStars& selectStars, engine::ui::Button& backButton,
                         engine::ui::Button& neverButton);

  void Open();
  engine::Task<> WaitRate();
  engine::Task<> EndGame(EndGameType type) override;
  void SetRate(int rate) { RateUsVisualizer::SetRate(rate, source); }
  void Back();
  void Disable();
  void Dispose() override;

  const std::string& Source() const { return source; }

  engine::Event<> OnShowRate;
  engine::Event<> OnHideRate;

  std::string AsyncOwnerName() const override { return "GameplayRateVisualizer"; }

protected:
  void OnAnimationEnd() override;

private:
  Subscriptions _subscriptions;
  std::string source = "Unknown";
  CancellationSource _token;
};

class RateUsEvent : public engine::Component, public IEvent {
public:
  using Interfaces = engine::di::Interfaces<IEvent>;
  void Construct(GameplayRateVisualizer& gameplayRate) { _gameplayRate = &gameplayRate; }
  bool TryInvoke() override;

  template <class V>
  void Fields(V&) {}

private:
  GameplayRateVisualizer* _gameplayRate = nullptr;
};

}  // namespace game
