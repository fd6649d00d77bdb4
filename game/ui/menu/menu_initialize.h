#pragma once
// MenuInitialize: the menu's start-up. When made: the gameplay music is reset
// and silenced, the camera brain switched off and the camera put where the
// start camera stands (with its field of view), the frame rate and a time
// scale of 1 set, the banner hidden, and the continue button shown (default
// look) exactly when the saved run can be continued, else hidden (switch
// look); a continue that fails to load applies the rule again. On its first
// frame: the menu mixer snapshot and the menu music unpaused; the first menu
// of a run plays the intro (which brings the menu in), a later one hides the
// background fader, opens the main page and brings the menu music back.
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/timeline/camera_brain.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/publisher/advertisement.h"
#include "game/ui/intro.h"
#include "game/ui/menu/select_page.h"
#include "game/ui/start_game.h"
#include "game/ui/widgets/button_state.h"

namespace game {

class MenuInitialize : public engine::Component {
public:
  void Construct(GameState& state, Intro& intro, SelectPage& selectPage, StartGame& startGame,
                 engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> gameplaySoundPlayer,
                 engine::di::Id<SoundsPlayer&, StringKeys::MenuSoundInject> menuSoundPlayer, SoundsData& soundsData,
                 Advertisement& advertisement, GameProgress& gameProgress);

  template <class V>
  void Fields(V& v) {
    v("_camera", _camera);
    v("_startCamera", _startCamera);
    v("_backgroundFader", _backgroundFader);
    v("_continueButtonSwitcher", _continueButtonSwitcher);
    v("_targetFPS", _targetFPS);
  }

protected:
  void Awake() override;
  void Start() override;
  void OnDestroy() override { _subscriptions.UnsubscribeAll(); }

private:
  void ShowContinue();

  engine::Ref<engine::CameraBrain> _camera;
  engine::Ref<engine::VirtualCamera> _startCamera;
  engine::Ref<CanvasFader> _backgroundFader;
  engine::Ref<ButtonStateSwitcher> _continueButtonSwitcher;
  int _targetFPS = 60;

  GameState* _state = nullptr;
  Intro* _intro = nullptr;
  SelectPage* _selectPage = nullptr;
  SoundsPlayer* _gameplaySoundPlayer = nullptr;
  SoundsPlayer* _menuSoundPlayer = nullptr;
  SoundsData* _soundsData = nullptr;
  Advertisement* _advertisement = nullptr;
  GameProgress* _gameProgress = nullptr;
  Subscriptions _subscriptions;
};

}  // namespace game
