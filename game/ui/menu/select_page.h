#pragma once
// SelectPage: the menu's current page. Initialize makes the main page (not
// opened); OpenCurrentPage opens it. A move logs "Move to {page}", disposes the
// current page, makes the new one with its factory and plays the transition
// from the old view to the new one, not awaited. A move calls neither Open nor
// Close: the transition animation shows and hides the canvases. The page just
// left is freed on the next move (its own handler may have asked for this one).
#include <memory>

#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/state_switchers.h"
#include "game/ui/menu/menu_pages.h"

namespace game {

class SelectPage : public IStateSwitcher<PageType>, public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IStateSwitcher<PageType>>;
  using Inject = engine::di::Ctor<MainPage::Factory&, SettingsPage::Factory&, PlayPage::Factory&,
                                  AchievementsPage::Factory&, RatePage::Factory&>;
  SelectPage(MainPage::Factory& mainPageFactory, SettingsPage::Factory& settingsPageFactory,
             PlayPage::Factory& playPageFactory, AchievementsPage::Factory& achievementsPageFactory,
             RatePage::Factory& ratePageFactory);

  void Initialize() override;
  void OpenCurrentPage();
  void MoveToState(PageType page) override;
  void Dispose() override;

  IPage* CurrentPage() const { return _currentPage.get(); }

private:
  using Make = std::function<std::unique_ptr<IPage>()>;

  MainPage::Factory& _mainPageFactory;
  SettingsPage::Factory& _settingsPageFactory;
  PlayPage::Factory& _playPageFactory;
  AchievementsPage::Factory& _achievementsPageFactory;
  RatePage::Factory& _ratePageFactory;
  engine::OrderedMap<PageType, Make> _pages;
  std::unique_ptr<IPage> _currentPage;
  std::unique_ptr<IPage> _leftPage;
};

}  // namespace game
