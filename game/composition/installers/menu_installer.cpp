#include "game/composition/installers/menu_installer.h"

#include "engine/di/container.h"
#include "game/core/settings/main_game_options.h"
#include "game/ui/start_game.h"

namespace game {

// Not bound yet, in their places:
//   BindPopUp: PopUpPlayer (argument _popUp).
//   BindPageSelection: Intro (eager; arguments _introAnimation, _introAudio) before StartGame;
//     MenuTransition (argument _transitionAnimations), the factories of MainPage (with _mainView,
//     _settingsView), SettingsPage (with _settingsView), PlayPage (with _playView),
//     AchievementsPage (with _achievementsView) and RatePage (with _ratePageView), each only for
//     SelectPage, and SelectPage (eager), between StartGame and MainGameOptions.
//   BindGameStateSetter: GameState.MenuSetter (interfaces, eager).

void MenuInstaller::InstallBindings(engine::di::Container& container) { BindPageSelection(container); }

void MenuInstaller::BindPageSelection(engine::di::Container& container) {
  container.Bind<StartGame>().AsSingle().WithArguments(static_cast<IAnimatable*>(_startAnimation.Get()),
                                                       static_cast<IAnimatable*>(_continueAnimation.Get()));
  container.BindInterfacesAndSelfTo<MainGameOptions>()
      .AsSingle()
      .WithArguments(_difficulty.Get(), _graphics.Get())
      .NonLazy();
}

}  // namespace game
