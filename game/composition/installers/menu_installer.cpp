#include "game/composition/installers/menu_installer.h"

#include "engine/di/container.h"
#include "game/composition/run/game_state_setters.h"
#include "game/core/settings/main_game_options.h"
#include "game/ui/intro.h"
#include "game/ui/start_game.h"

namespace game {

// Not bound yet, in their places:
//   BindPopUp: PopUpPlayer (argument _popUp).
//   BindPageSelection: Intro's arguments _introAnimation, _introAudio (the stand-in takes none);
//     MenuTransition (argument _transitionAnimations), the factories of MainPage (with _mainView,
//     _settingsView), SettingsPage (with _settingsView), PlayPage (with _playView),
//     AchievementsPage (with _achievementsView) and RatePage (with _ratePageView), each only for
//     SelectPage, and SelectPage (eager), between StartGame and MainGameOptions.

void MenuInstaller::InstallBindings(engine::di::Container& container) {
  BindPageSelection(container);
  BindGameStateSetter(container);
}

void MenuInstaller::BindPageSelection(engine::di::Container& container) {
  container.Bind<Intro>().AsSingle().NonLazy();
  // Eager: it works out whether the saved run can be continued before the options initialize.
  container.Bind<StartGame>()
      .AsSingle()
      .WithArguments(static_cast<IAnimatable*>(_startAnimation.Get()), static_cast<IAnimatable*>(_continueAnimation.Get()))
      .NonLazy();
  container.BindInterfacesAndSelfTo<MainGameOptions>()
      .AsSingle()
      .WithArguments(_difficulty.Get(), _graphics.Get())
      .NonLazy();
}


// Only its handlers matter: it is reachable through its dispose role alone.
void MenuInstaller::BindGameStateSetter(engine::di::Container& container) {
  container.BindInterfacesTo<GameState::MenuSetter>().AsSingle().NonLazy();
}

}  // namespace game
