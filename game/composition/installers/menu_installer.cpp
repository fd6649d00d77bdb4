/*
 * Registers the menu's services in three steps and passes them the scene's widgets as constructor
 * arguments. Views needed by the pop-up and the pages go through RequiredField, so an empty one
 * stops the installation with an exception. Animations, the intro audio and the option selectors
 * are passed as plain pointers that are null when the field is empty. Services marked NonLazy are
 * created without waiting for a request.
 */
#include "game/composition/installers/menu_installer.h"

#include "engine/di/container.h"
#include "engine/di/factory.h"
#include "game/composition/installers/required_field.h"
#include "game/composition/run/game_state_setters.h"
#include "game/core/settings/main_game_options.h"
#include "game/ui/intro.h"
#include "game/ui/menu/menu_transition.h"
#include "game/ui/menu/select_page.h"
#include "game/ui/start_game.h"

namespace game {

namespace {
// Starts the message of a missing field, as in "the menu installer has no _popUp".
constexpr const char* kOwner = "the menu installer";
}

void MenuInstaller::InstallBindings(engine::di::Container& container) {
  BindPopUp(container);
  BindPageSelection(container);
  BindGameStateSetter(container);
}

void MenuInstaller::BindPopUp(engine::di::Container& container) {
  container.BindInterfacesAndSelfTo<PopUpPlayer>().AsSingle().WithArguments(&RequiredField(_popUp, kOwner, "_popUp"));
}

void MenuInstaller::BindPageSelection(engine::di::Container& container) {
  container.Bind<Intro>().AsSingle().WithArguments(_introAnimation.Get(), _introAudio.Get()).NonLazy();
  // The casts make both arguments IAnimatable pointers. Since they have the same type, only their
  // order tells the start animation from the continue one.
  container.Bind<StartGame>().AsSingle().WithArguments(static_cast<IAnimatable*>(_startAnimation.Get()),
                                                       static_cast<IAnimatable*>(_continueAnimation.Get()));
  // Empty entries are dropped and the order of the rest is kept: three references with the second
  // empty give two pointers, and the third moves to index 1.
  std::vector<BaseAnimation*> transitions;
  for (const auto& animation : _transitionAnimations)
    if (animation) transitions.push_back(animation.Get());
  container.Bind<MenuTransition>().AsSingle().WithArguments(std::move(transitions));

  // Fetched before the factories because the settings view goes to two of them. An empty main or
  // settings view therefore throws before a page factory is bound.
  MainPageView& mainView = RequiredField(_mainView, kOwner, "_mainView");
  SettingsPageView& settingsView = RequiredField(_settingsView, kOwner, "_settingsView");
  // WhenInjectedInto limits this factory to SelectPage, as it does for the other page factories
  // below.
  container.BindFactory<MainPage::Factory>().WithArguments(&mainView, &settingsView).WhenInjectedInto<SelectPage>();
  container.BindFactory<SettingsPage::Factory>().WithArguments(&settingsView).WhenInjectedInto<SelectPage>();
  container.BindFactory<PlayPage::Factory>()
      .WithArguments(&RequiredField(_playView, kOwner, "_playView"))
      .WhenInjectedInto<SelectPage>();
  container.BindFactory<AchievementsPage::Factory>()
      .WithArguments(&RequiredField(_achievementsView, kOwner, "_achievementsView"))
      .WhenInjectedInto<SelectPage>();
  container.BindFactory<RatePage::Factory>()
      .WithArguments(&RequiredField(_ratePageView, kOwner, "_ratePageView"))
      .WhenInjectedInto<SelectPage>();
  container.BindInterfacesAndSelfTo<SelectPage>().AsSingle().NonLazy();

  container.BindInterfacesAndSelfTo<MainGameOptions>()
      .AsSingle()
      .WithArguments(_difficulty.Get(), _graphics.Get())
      .NonLazy();
}

// Only its handlers matter: it is reachable through its dispose role alone.
void MenuInstaller::BindGameStateSetter(engine::di::Container& container) {
  // Nothing asks for this type directly, so NonLazy is what gets it created.
  container.BindInterfacesTo<GameState::MenuSetter>().AsSingle().NonLazy();
}

}  // namespace game
