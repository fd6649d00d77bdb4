#pragma once
// The menu's page objects. A page lives while it is current: its factory makes
// it on the move to it (its constructor subscribes to its view and the input)
// and Dispose removes exactly those subscriptions on the move away. Pages move
// through MenuTransition, so a move during a transition animation is refused.
//
//   MainPage: Play, Settings (main or other-games tab), Achievements, Rate;
//     Continue goes straight to StartGame (not gated); social links open in
//     the browser. Pause does nothing here.
//   PlayPage: Play starts a new game; back and pause return to Main.
//   SettingsPage: back and pause return to Main.
//   AchievementsPage: reads the records anew on every visit; back and pause
//     return to Main; a screenshot share goes to the share sheet and to
//     analytics as "share_achievements_menu_{result}".
//   RatePage: starts with no stars; a rating with the source "Menu"; back and
//     pause return to Main unless a pop-up animates; the thank-you pop-up's end
//     returns to Main.
#include <memory>
#include <string>

#include "engine/async/task.h"
#include "engine/di/factory.h"
#include "engine/di/inject.h"
#include "engine/render/texture.h"
#include "game/base/contracts/input_system.h"
#include "game/base/contracts/state_switchers.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/subscriptions.h"
#include "game/ui/menu/menu_transition.h"
#include "game/ui/menu/menu_views.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/ui/start_game.h"

namespace game {

class IPage {
public:
  virtual ~IPage() = default;
  virtual game::PageView& PageView() = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
  // Removes every subscription the page made.
  virtual void Dispose() = 0;
};

// What every page keeps: the switcher it moves with, its view, the gate.
template <class TView>
class MenuPage : public IPage {
public:
  game::PageView& PageView() override { return _view; }
  void Open() override { _view.Open(); }
  void Close() override { _view.Close(); }
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

protected:
  MenuPage(IStateSwitcher<PageType>& switcher, TView& view, MenuTransition& menuTransition)
      : _switcher(switcher), _view(view), _menuTransition(menuTransition) {}
  bool MoveTo(PageType page) { return _menuTransition.TryTransitTo(_switcher, page); }

  IStateSwitcher<PageType>& _switcher;
  TView& _view;
  MenuTransition& _menuTransition;
  Subscriptions _subscriptions;
};

class MainPage : public MenuPage<MainPageView> {
public:
  class Factory : public engine::di::Factory<MainPage> {};
  using Inject = engine::di::Ctor<IStateSwitcher<PageType>&, MainPageView&, StartGame&, SettingsPageView&,
                                  MenuTransition&>;
  MainPage(IStateSwitcher<PageType>& switcher, MainPageView& view, StartGame& startGame,
           SettingsPageView& settingsView, MenuTransition& menuTransition);

  void Play() { MoveTo(PageType::Play); }
  void OpenSettings();
  void OpenOtherGames();
  void OpenAchievements() { MoveTo(PageType::Achievements); }
  void Rate() { MoveTo(PageType::Rate); }
  static void FollowLink(const std::string& link);

private:
  StartGame& _startGame;
  SettingsPageView& _settingsView;
};

class SettingsPage : public MenuPage<SettingsPageView> {
public:
  class Factory : public engine::di::Factory<SettingsPage> {};
  using Inject = engine::di::Ctor<IStateSwitcher<PageType>&, SettingsPageView&, IInputSystem&, MenuTransition&>;
  SettingsPage(IStateSwitcher<PageType>& switcher, SettingsPageView& view, IInputSystem& input,
               MenuTransition& menuTransition);

  void Back() { MoveTo(PageType::Main); }
};

class PlayPage : public MenuPage<PlayPageView> {
public:
  class Factory : public engine::di::Factory<PlayPage> {};
  using Inject =
      engine::di::Ctor<IStateSwitcher<PageType>&, PlayPageView&, StartGame&, IInputSystem&, MenuTransition&>;
  PlayPage(IStateSwitcher<PageType>& switcher, PlayPageView& view, StartGame& startGame, IInputSystem& input,
           MenuTransition& menuTransition);

  void Back() { MoveTo(PageType::Main); }
};

class AchievementsPage : public MenuPage<AchievementsPageView>, public engine::AsyncOwner {
public:
  static constexpr const char* kShareParameter = "share_achievements_menu_{0}";

  class Factory : public engine::di::Factory<AchievementsPage> {};
  using Inject = engine::di::Ctor<IStateSwitcher<PageType>&, AchievementsPageView&, OtherGameSettings&,
                                  IInputSystem&, MenuTransition&>;
  AchievementsPage(IStateSwitcher<PageType>& switcher, AchievementsPageView& view, OtherGameSettings& settings,
                   IInputSystem& input, MenuTransition& menuTransition);
  ~AchievementsPage() override { KillTasks(); }

  void Back() { MoveTo(PageType::Main); }
  void OnShare(std::unique_ptr<engine::Texture2D>& texture);
  engine::Task<> Share(std::unique_ptr<engine::Texture2D> texture);

  std::string AsyncOwnerName() const override { return "AchievementsPage"; }

private:
  OtherGameSettings& _settings;
};

class RatePage : public RateUsVisualizer, public MenuPage<RatePageView> {
public:
  static constexpr const char* kRateSource = "Menu";

  class Factory : public engine::di::Factory<RatePage> {};
  using Inject = engine::di::Ctor<RateUs&, PopUpPlayer&, IStateSwitcher<PageType>&, RatePageView&, IInputSystem&,
                                  MenuTransition&>;
  RatePage(RateUs& rate, PopUpPlayer& popUp, IStateSwitcher<PageType>& switcher, RatePageView& view,
           IInputSystem& input, MenuTransition& menuTransition);
  ~RatePage() override { KillTasks(); }

  void Back();
  void SetRate(int rate) { RateUsVisualizer::SetRate(rate, kRateSource); }

  std::string AsyncOwnerName() const override { return "RatePage"; }

protected:
  void OnAnimationEnd() override { Back(); }
};

}  // namespace game
