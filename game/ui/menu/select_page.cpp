/*
 * Swaps the menu's page objects through a table that maps a page type to a function calling its
 * factory. Initialize has to run before the first move, because it fills that table and makes the
 * page the move starts from.
 */
#include "game/ui/menu/select_page.h"

#include "engine/core/enum_names.h"
#include "engine/core/log.h"

namespace game {

SelectPage::SelectPage(MainPage::Factory& mainPageFactory, SettingsPage::Factory& settingsPageFactory,
                       PlayPage::Factory& playPageFactory, AchievementsPage::Factory& achievementsPageFactory,
                       RatePage::Factory& ratePageFactory)
    : _mainPageFactory(mainPageFactory), _settingsPageFactory(settingsPageFactory), _playPageFactory(playPageFactory),
      _achievementsPageFactory(achievementsPageFactory), _ratePageFactory(ratePageFactory) {}

void SelectPage::Initialize() {
  _pages[PageType::Main] = [this] { return std::unique_ptr<IPage>(_mainPageFactory.Create()); };
  _pages[PageType::Settings] = [this] { return std::unique_ptr<IPage>(_settingsPageFactory.Create()); };
  _pages[PageType::Play] = [this] { return std::unique_ptr<IPage>(_playPageFactory.Create()); };
  _pages[PageType::Achievements] = [this] { return std::unique_ptr<IPage>(_achievementsPageFactory.Create()); };
  _pages[PageType::Rate] = [this] { return std::unique_ptr<IPage>(_ratePageFactory.Create()); };
  _currentPage = _pages[PageType::Main]();
}

void SelectPage::OpenCurrentPage() {
  if (_currentPage) _currentPage->Open();
}

void SelectPage::MoveToState(PageType page) {
  engine::Log::Info("Move to {0}", engine::EnumName(page));
  // Taken before the page is disposed and moved away, since the transition is played by the old
  // view once the new page exists.
  PageView* from = _currentPage ? &_currentPage->PageView() : nullptr;
  if (_currentPage) _currentPage->Dispose();
  // Frees the page parked by the move before. Going Main, Settings, Play, the second move deletes
  // Main and parks Settings.
  _leftPage = std::move(_currentPage);
  _currentPage = _pages[page]();
  if (from) from->TranslateTo(_currentPage->PageView()).Forget();
}

void SelectPage::Dispose() {
  // The parked page was already disposed when it was left, so it is only freed.
  if (_currentPage) _currentPage->Dispose();
  _currentPage.reset();
  _leftPage.reset();
}

}  // namespace game
