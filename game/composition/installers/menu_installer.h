/*
 * Holds the menu scene's widget references and turns them into bindings. Fields offers them by
 * name to a visitor, which has to happen before InstallBindings reads them in its three private
 * steps. The page views and the pop-up view are mandatory, while the other references may be empty
 * as far as the installer is concerned.
 */
#pragma once
// The main menu's installer: the pop-up player, the intro, the start of a new
// or continued run, the page selection and its transitions, the option
// selectors, and the run record's menu setter.
#include <vector>

#include "engine/audio/audio_source.h"
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "game/base/ui/label_selector.h"
#include "game/presentation/animations/base_animation.h"
#include "game/ui/menu/menu_views.h"
#include "game/ui/rate/pop_up.h"

namespace game {

class MenuInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  template <class V>
  void Fields(V& v) {
    v("_difficulty", _difficulty);
    v("_graphics", _graphics);
    v("_mainView", _mainView);
    v("_settingsView", _settingsView);
    v("_playView", _playView);
    v("_achievementsView", _achievementsView);
    v("_ratePageView", _ratePageView);
    v("_popUp", _popUp);
    v("_startAnimation", _startAnimation);
    v("_continueAnimation", _continueAnimation);
    v("_introAnimation", _introAnimation);
    v("_introAudio", _introAudio);
    v("_transitionAnimations", _transitionAnimations);
  }

private:
  void BindPopUp(engine::di::Container& container);
  void BindPageSelection(engine::di::Container& container);
  void BindGameStateSetter(engine::di::Container& container);

  // Both selectors go to the same MainGameOptions; an empty one arrives there as null.
  engine::Ref<SelectDifficulty> _difficulty;
  engine::Ref<SelectGraphics> _graphics;
  engine::Ref<MainPageView> _mainView;
  // Given to the main page's factory as well as the settings page's, so both work with the same
  // view object.
  engine::Ref<SettingsPageView> _settingsView;
  engine::Ref<PlayPageView> _playView;
  engine::Ref<AchievementsPageView> _achievementsView;
  engine::Ref<RatePageView> _ratePageView;
  engine::Ref<PopUpPageView> _popUp;
  // Passed on as IAnimatable, so StartGame does not depend on BaseAnimation.
  engine::Ref<BaseAnimation> _startAnimation;
  engine::Ref<BaseAnimation> _continueAnimation;
  engine::Ref<BaseAnimation> _introAnimation;
  engine::Ref<engine::AudioSource> _introAudio;
  // Empty entries are allowed here, because the binding step skips them.
  std::vector<engine::Ref<BaseAnimation>> _transitionAnimations;
};

}  // namespace game
