/*
 * Turns input, button and game events into page changes. Subscribe binds the sources to handlers,
 * which look at the page type, the confirmation and the continuous control before they call
 * MoveToState; that starts StartTransition without awaiting it. Construct must come before any
 * handler, since they use the injected pointers unchecked, and Start picks the first page. The
 * Pause page carries either the pause menu or the game-over view, so the handlers also check
 * whether _pause is active to tell them apart.
 */
#include "game/ui/pages/ui_page_changer.h"

#include <stdexcept>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/log.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

namespace {
using Handler = EventSubscription<engine::Event<>>;
}  // namespace

void UIPageChanger::Construct(IInputSystem& input, SecondaryOptions& options, IGameEnd& endGameVariants,
                              GameplayRateVisualizer& rateVisualizer, OpenNotes& openNotes, IExitScene& exitScene,
                              Advertisement& advertisement, IContinuousStatus& continuousControl,
                              PlatformSettings& platformSettings) {
  _input = &input;
  _options = &options;
  _endGameVariants = &endGameVariants;
  _rateVisualizer = &rateVisualizer;
  _openNotes = &openNotes;
  _exitScene = &exitScene;
  _advertisement = &advertisement;
  _continuousControl = &continuousControl;
  _platformSettings = &platformSettings;
  AsyncExtensions::Refresh(_token);
  _exitScene->Add(this, kFirstExitPriority);
  _exitScene->Add(this, kSecondExitPriority);
  // If the component was enabled before this call, OnEnable's Subscribe returned early for want of
  // _input, so the subscribing is done here. Clearing first makes a repeated Construct bind to the
  // new objects, as Subscribe does nothing while old subscriptions remain.
  if (IsActiveAndEnabled()) {
    _subscriptions.UnsubscribeAll();
    Subscribe();
  }
}

void UIPageChanger::Subscribe() {
  if (!_input || _subscriptions.Count() > 0) return;
  // Scene buttons are optional and skipped when unset; the events below come from injected objects
  // and are bound unconditionally.
  auto button = [this](const engine::Ref<engine::ui::Button>& source, void (UIPageChanger::*handler)()) {
    if (source)
      _subscriptions.Add(std::make_shared<SerializedEventSubscription>(source->onClick, [this, handler] { (this->*handler)(); }));
  };
  auto event = [this](engine::Event<>& source, void (UIPageChanger::*handler)()) {
    _subscriptions.Add(std::make_shared<Handler>(source, [this, handler] { (this->*handler)(); }));
  };
  event(_input->OnPause(), &UIPageChanger::MoveToPause);
  event(_input->OnHint(), &UIPageChanger::MoveToHints);
  button(_settings, &UIPageChanger::MoveToSettings);
  button(_backSettings, &UIPageChanger::MoveToPause);
  button(_backPause, &UIPageChanger::TryMoveToGame);
  button(_backHints, &UIPageChanger::TryMoveToGame);
  // The cast picks the overload without arguments, as EndGame also names the end-of-scene step.
  button(_toMenu, static_cast<void (UIPageChanger::*)()>(&UIPageChanger::EndGame));
  event(_endGameVariants->OnGameEnd(), &UIPageChanger::MoveToEndGame);
  event(_endGameVariants->OnLifeAdded(), &UIPageChanger::TryMoveToGame);
  event(_rateVisualizer->OnShowRate, &UIPageChanger::MoveToRate);
  event(_rateVisualizer->OnHideRate, &UIPageChanger::TryMoveToGame);
  event(_openNotes->OnNoteOpened, &UIPageChanger::NoteOpened);
  event(_openNotes->OnNoteClosed, &UIPageChanger::NoteClosed);
}

void UIPageChanger::Start() {
  const engine::Ref<CanvasFader>* game = _pages.TryGet(GamePageType::Game);
  // Covers both a missing Game entry and an entry with an empty reference.
  if (!game || !*game) throw std::invalid_argument("Input page does not exists");
  _currentPage = *game;
  _currentPageType = GamePageType::Game;
  OpenCurrentPage(_options ? _options->Opacity : 1);
}

// Sets alphas directly, with no fade, and hides the backdrop whatever page is current, which suits
// the game page that Start opens.
void UIPageChanger::OpenCurrentPage(float alpha) {
  for (auto& [type, fader] : _pages) {
    if (!fader) continue;
    const bool current = fader.Get() == _currentPage.Get();
    fader->SetAlpha(current ? alpha : 0);
    fader->SetInteractive(current);
  }
  if (_menuFader) {
    _menuFader->SetAlpha(0);
    _menuFader->SetInteractive(false);
  }
}

CanvasFader& UIPageChanger::Page(GamePageType type) {
  const engine::Ref<CanvasFader>& fader = _pages.at(type);
  return *fader;
}

void UIPageChanger::MoveToState(GamePageType type) {
  engine::Log::Info("Move to {0}", engine::EnumName(type));
  // Changed before the fades finish, so CurrentPage and the listeners already see the new page
  // while the old one is still fading out.
  _currentPageType = type;
  StartTransition(type).Forget();
  OnStateChanged.Raise(type);
}

engine::Task<> UIPageChanger::StartTransition(GamePageType type) {
  engine::CancellationToken token = AsyncExtensions::Refresh(_token).Token();
  engine::Ref<CanvasFader> old = _currentPage;
  // Replaced before the first await, so an interrupting transition fades out the page this one was
  // heading for. If Pause to Game is cut short by Hints, the old page for Hints is Game.
  _currentPage = &Page(type);
  const bool game = type == GamePageType::Game;
  // Not awaited, so the backdrop fades alongside the old page: to 0 for the game page, to 1 for
  // the others.
  RenderExtensions::ActivateCanvas(*_menuFader, game ? 0 : 1, !game);
  if (_raycasterHUD) _raycasterHUD->SetEnabled(game);
  if (old) co_await RenderExtensions::ActivateCanvasAwaitable(*old, 0, false, token);
  co_await RenderExtensions::ActivateCanvasAwaitable(*_currentPage, game ? _options->Opacity : 1, true, token);
}

void UIPageChanger::MoveToPause() {
  if (_exitScene->IsEnding()) return;
  const bool confirmation = ConfirmationWaits();
  // The order of the cases matters. A waiting confirmation keeps the page as it is, and Hints
  // closes before the modal check can claim the press. From Settings the last case applies, so
  // presses there lead to Pause and then to the game.
  if (_currentPageType == GamePageType::Pause && !confirmation && PauseContentShown()) {
    TryMoveToGame();
  } else if (confirmation) {
    return;
  } else if (_currentPageType == GamePageType::Hints) {
    TryMoveToGame();
  } else if (IsModal()) {
    _continuousControl->Back();
  } else if (_currentPageType == GamePageType::Pause) {
    return;  // a game-over view is up
  } else {
    SetPauseContent(true);
    // The game-over view shares this page and must not show beside the pause menu.
    if (_endGame) _endGame->Disable();
    MoveToState(GamePageType::Pause);
    _advertisement->ShowBanner();
  }
}

void UIPageChanger::MoveToHints() {
  if (_exitScene->IsEnding()) return;
  if (_currentPageType == GamePageType::Pause || IsModal()) return;
  if (_currentPageType == GamePageType::Hints) {
    TryMoveToGame();
    return;
  }
  _advertisement->ShowBanner();
  MoveToState(GamePageType::Hints);
}

void UIPageChanger::MoveToSettings() {
  if (_settingsStartTab) _settingsStartTab->SetIsOn(true);
  MoveToState(GamePageType::Settings);
}

void UIPageChanger::TryMoveToGame() {
  if (_exitScene->IsEnding()) {
    // The page type stays, OnStateChanged is not raised and the banner is left alone. The fade
    // uses the current transition's token, so a later transition cancels it too.
    if (_currentPage)
      RenderExtensions::ActivateCanvasAwaitable(*_currentPage, 0, false, _token ? _token->Token() : engine::CancellationToken{})
          .Forget();
    return;
  }
  MoveToState(GamePageType::Game);
  _advertisement->HideBanner();
}

void UIPageChanger::MoveToEndGame() {
  // Hiding the pause menu also makes PauseContentShown false, which stops the pause input from
  // leaving the page while the game-over view is up.
  SetPauseContent(false);
  const bool addLife = _platformSettings->IsMobile() && _endGameVariants->CanAddLife();
  if (_endGame) _endGame->SetActive(addLife ? GameOverType::AddLife : GameOverType::Default);
  MoveToState(GamePageType::Pause);
}

void UIPageChanger::NoteOpened() {
  // _currentPage and its type are kept, so NoteClosed can bring the same page back.
  if (_currentPage) RenderExtensions::ActivateCanvas(*_currentPage, 0, false);
}

void UIPageChanger::NoteClosed() {
  if (_currentPage) RenderExtensions::ActivateCanvas(*_currentPage, _options->Opacity, true);
}

void UIPageChanger::EndGame() {
  // The question replaces the pause menu while it waits. EndGameResult removes it and brings the
  // menu back on a refusal; on a yes the menu stays hidden while the scene ends.
  SetConfirmationShown(true);
  SetPauseContent(false);
  if (_confirmation) _confirmation->TryConfirm([this](bool confirm) { EndGameResult(confirm); });
}

void UIPageChanger::EndGameResult(bool confirm) {
  SetConfirmationShown(false);
  if (confirm)
    _exitScene->EndGame().Forget();
  else
    SetPauseContent(true);
}

engine::Task<> UIPageChanger::EndGame(EndGameType) {
  // The steps are awaited together, so this ends with the slowest. Their empty tokens keep the
  // fades independent of _token, so neither a page change nor OnDestroy cancels them through it.
  std::vector<engine::Task<>> steps;
  steps.push_back(_menuFader->Colorize(engine::Color::Black()));
  steps.push_back(RenderExtensions::ActivateCanvasAwaitable(*_menuFader, 1, true, {}));
  if (_currentPage) steps.push_back(RenderExtensions::ActivateCanvasAwaitable(*_currentPage, 0, false, {}));
  co_await engine::WhenAll(std::move(steps));
}

void UIPageChanger::SetPauseContent(bool shown) {
  if (_pause) _pause->SetActive(shown);
}

void UIPageChanger::SetConfirmationShown(bool shown) {
  if (_confirmation) _confirmation->gameObject().SetActive(shown);
}

}  // namespace game
