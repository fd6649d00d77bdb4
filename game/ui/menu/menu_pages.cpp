/*
 * Connects each menu page to its view: a constructor subscribes to view events, and the handlers
 * either ask MenuTransition for a page move or call a service. Subscriptions capture the page
 * itself, so Dispose must remove them before the page is destroyed. Pages other than the main one
 * also treat the input's pause event as a back press.
 */
#include "game/ui/menu/menu_pages.h"

#include "engine/core/format.h"
#include "engine/localization/localized_string.h"
#include "engine/platform/application.h"
#include "game/publisher/analytics_manager.h"

namespace game {

MainPage::MainPage(IStateSwitcher<PageType>& switcher, MainPageView& view, StartGame& startGame,
                   SettingsPageView& settingsView, MenuTransition& menuTransition)
    : MenuPage(switcher, view, menuTransition), _startGame(startGame), _settingsView(settingsView) {
  // Apart from Continue and the social links, each of these handlers ends in MoveTo, so a click
  // during a transition does nothing.
  _subscriptions.Add(Subscribe(view.OnPlayClicked, [this] { Play(); }))
      .Add(Subscribe(view.OnContinueClicked, [this] { _startGame.Continue(); }))
      .Add(Subscribe(view.OnSettingsClicked, [this] { OpenSettings(); }))
      .Add(Subscribe(view.OnAchievementsClicked, [this] { OpenAchievements(); }))
      .Add(Subscribe(view.OnRateClicked, [this] { Rate(); }))
      .Add(Subscribe(view.OnOtherGamesClicked, [this] { OpenOtherGames(); }))
      .Add(Subscribe(view.OnSotialClicked, [](const std::string& link) { FollowLink(link); }));
}

// The settings view is only read here: the move may already have replaced this page.
void MainPage::OpenSettings() {
  SettingsPageView& settings = _settingsView;
  if (MoveTo(PageType::Settings)) settings.SetMainTab();
}

void MainPage::OpenOtherGames() {
  // The view is taken into a local first, since members can't be relied on after the move. If the
  // move is refused, the tab stays as it was.
  SettingsPageView& settings = _settingsView;
  if (MoveTo(PageType::Settings)) settings.SetOtherGamesTab();
}

void MainPage::FollowLink(const std::string& link) { engine::Application::OpenURL(link); }

SettingsPage::SettingsPage(IStateSwitcher<PageType>& switcher, SettingsPageView& view, IInputSystem& input,
                           MenuTransition& menuTransition)
    : MenuPage(switcher, view, menuTransition) {
  _subscriptions.Add(Subscribe(view.OnBackClicked, [this] { Back(); }))
      .Add(Subscribe(input.OnPause(), [this] { Back(); }));
}

PlayPage::PlayPage(IStateSwitcher<PageType>& switcher, PlayPageView& view, StartGame& startGame, IInputSystem& input,
                   MenuTransition& menuTransition)
    : MenuPage(switcher, view, menuTransition) {
  // Starting a game bypasses the transition gate. The lambda holds a reference to startGame, which
  // must therefore outlive the subscription.
  _subscriptions.Add(Subscribe(view.OnPlayClicked, [&startGame] { startGame.Start(); }))
      .Add(Subscribe(view.OnBackClicked, [this] { Back(); }))
      .Add(Subscribe(input.OnPause(), [this] { Back(); }));
}

AchievementsPage::AchievementsPage(IStateSwitcher<PageType>& switcher, AchievementsPageView& view,
                                   OtherGameSettings& settings, IInputSystem& input, MenuTransition& menuTransition)
    : MenuPage(switcher, view, menuTransition), _settings(settings) {
  _subscriptions.Add(Subscribe(view.OnShareClicked, [this](std::unique_ptr<engine::Texture2D>& t) { OnShare(t); }))
      .Add(Subscribe(view.OnBackClicked, [this] { Back(); }))
      .Add(Subscribe(input.OnPause(), [this] { Back(); }));
  // The view is passed in and not made with the page, so its records are refreshed at each
  // construction.
  view.SetRecords();
}

// The event hands over the owning pointer by reference; moving from it leaves the sender's pointer
// empty, so a later listener would find null.
void AchievementsPage::OnShare(std::unique_ptr<engine::Texture2D>& texture) { Share(std::move(texture)).Forget(); }

// Taking the texture by value keeps it owned by the coroutine after OnShare has returned.
engine::Task<> AchievementsPage::Share(std::unique_ptr<engine::Texture2D> texture) {
  std::string text = engine::localization::LocalizedString(_settings.ShareAchievements()).ToString();
  const ShareResult result = co_await ShareManager::Share(std::move(text), std::move(texture));
  // Logged once the share has completed; the result's name fills the {0} of the parameter and the
  // target goes along as its value.
  AnalyticsManager::Instance().LogParameter(engine::Format(kShareParameter, engine::EnumName(result.result)),
                                            result.target);
}

RatePage::RatePage(RateUs& rate, PopUpPlayer& popUp, IStateSwitcher<PageType>& switcher, RatePageView& view,
                   IInputSystem& input, MenuTransition& menuTransition)
    : RateUsVisualizer(rate, popUp), MenuPage(switcher, view, menuTransition) {
  _subscriptions.Add(Subscribe(view.OnBackClicked, [this] { Back(); }))
      .Add(Subscribe(input.OnPause(), [this] { Back(); }))
      .Add(Subscribe(view.OnRate, [this](int stars) { SetRate(stars); }));
  // Clears stars left in the view by an earlier visit.
  view.DropRate();
}

// OnAnimationEnd also comes through here, so the pop-up must already report that it isn't
// animating by then, or the return to Main is dropped.
void RatePage::Back() {
  if (!PopUp.IsAnimating()) MoveTo(PageType::Main);
}

}  // namespace game
