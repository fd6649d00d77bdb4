#pragma once
// UIPageChanger: the pages of a game scene (game, pause, settings, hints,
// rate), each a canvas fader, and the backdrop behind every page but the game
// page. MoveToState is the one place that changes page: it raises
// OnStateChanged and starts the transition, in which the old page fades out
// completely before the new one fades in (the game page to the HUD opacity,
// the others to full). A new transition cancels the running one: its fade
// jumps to its end and its remaining step is skipped.
//
// The requests (pause and hint input, the pages' buttons, game over, an extra
// life, the rate dialog, readable notes) follow the page table in
// docs/game/ui.md. While the run is ending a request that would lead to the
// game page only fades the current page out, and the pause and hint inputs do
// nothing, so that the rate dialog of an ending can always be answered.
//
// At every ending it is an end-of-scene step twice (priorities 3 and 0): the
// backdrop turns opaque black and the current page fades out.
//
// Content: "_pages" (page type -> CanvasFader; the Game page is required),
// "_menuFader" (ColorizableCanvasFader), the buttons "_settings",
// "_backSettings", "_backPause", "_backHints", "_toMenu", "_raycasterHUD",
// "_pause" (the pause menu's content), "_endGame" (GameOverSwitcher),
// "_settingsStartTab" (Toggle), "_confirmation".
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/toggle.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/contracts/input_system.h"
#include "game/base/contracts/page_changer.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/confirmation.h"
#include "game/base/ui/open_notes.h"
#include "game/base/utils/async_extensions.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/end/game_over_switcher.h"
#include "game/core/settings/secondary_options.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/colorizable_canvas_fader.h"
#include "game/publisher/advertisement.h"
#include "game/ui/rate/rate_visualizer.h"

namespace game {

class UIPageChanger : public engine::Component, public IEndGameAnimation, public IPageChanger {
public:
  static constexpr int kFirstExitPriority = 0;
  static constexpr int kSecondExitPriority = 3;

  // The game over (`endGameVariants`) also tells whether an extra life can
  // still be added in this run.
  void Construct(IInputSystem& input, SecondaryOptions& options, IGameEnd& endGameVariants,
                 GameplayRateVisualizer& rateVisualizer, OpenNotes& openNotes, IExitScene& exitScene,
                 Advertisement& advertisement, IContinuousStatus& continuousControl,
                 PlatformSettings& platformSettings);

  void MoveToPause();
  void MoveToHints();
  void MoveToSettings();
  void TryMoveToGame();
  void MoveToRate() { MoveToState(GamePageType::Rate); }
  void MoveToEndGame();
  void MoveToState(GamePageType type);
  engine::Task<> StartTransition(GamePageType type);
  void OpenCurrentPage(float alpha);

  void NoteOpened();
  void NoteClosed();

  // The exit-to-menu button: asks first.
  void EndGame();
  void EndGameResult(bool confirm);
  // The end-of-scene step.
  engine::Task<> EndGame(EndGameType type) override;

  GamePageType CurrentPage() const { return _currentPageType; }
  engine::Event<GamePageType>& StateChanged() override { return OnStateChanged; }

  engine::Event<GamePageType> OnStateChanged;

  template <class V>
  void Fields(V& v) {
    v("_pages", _pages);
    v("_menuFader", _menuFader);
    v("_settings", _settings);
    v("_backSettings", _backSettings);
    v("_backPause", _backPause);
    v("_backHints", _backHints);
    v("_toMenu", _toMenu);
    v("_raycasterHUD", _raycasterHUD);
    v("_pause", _pause);
    v("_endGame", _endGame);
    v("_settingsStartTab", _settingsStartTab);
    v("_confirmation", _confirmation);
  }

protected:
  void OnEnable() override { Subscribe(); }
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }
  void Start() override;
  void OnDestroy() override { AsyncExtensions::CancelAndDispose(_token); }

private:
  void Subscribe();
  bool IsModal() const { return _continuousControl->IsContinuous(); }
  bool PauseContentShown() const { return _pause && _pause->ActiveSelf(); }
  bool ConfirmationWaits() const { return _confirmation && _confirmation->IsWaitInput(); }
  void SetPauseContent(bool shown);
  void SetConfirmationShown(bool shown);
  CanvasFader& Page(GamePageType type);

  engine::OrderedMap<GamePageType, engine::Ref<CanvasFader>> _pages;
  engine::Ref<ColorizableCanvasFader> _menuFader;
  engine::Ref<engine::ui::Button> _settings;
  engine::Ref<engine::ui::Button> _backSettings;
  engine::Ref<engine::ui::Button> _backPause;
  engine::Ref<engine::ui::Button> _backHints;
  engine::Ref<engine::ui::Button> _toMenu;
  engine::Ref<engine::ui::GraphicRaycaster> _raycasterHUD;
  engine::Ref<engine::GameObject> _pause;
  engine::Ref<GameOverSwitcher> _endGame;
  engine::Ref<engine::ui::Toggle> _settingsStartTab;
  engine::Ref<Confirmation> _confirmation;

  IInputSystem* _input = nullptr;
  SecondaryOptions* _options = nullptr;
  IGameEnd* _endGameVariants = nullptr;
  GameplayRateVisualizer* _rateVisualizer = nullptr;
  OpenNotes* _openNotes = nullptr;
  IExitScene* _exitScene = nullptr;
  Advertisement* _advertisement = nullptr;
  IContinuousStatus* _continuousControl = nullptr;
  PlatformSettings* _platformSettings = nullptr;
  engine::Ref<CanvasFader> _currentPage;
  GamePageType _currentPageType = GamePageType::Game;
  CancellationSource _token;
  Subscriptions _subscriptions;
};

}  // namespace game
