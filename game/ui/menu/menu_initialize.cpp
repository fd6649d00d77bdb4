/*
 * Brings the menu scene into a known state in two steps. Construct stores the injected services,
 * which Awake and Start use without null checks, so it must run before both. Awake settles sound,
 * camera, time and the continue button; Start then chooses between the intro and opening the page
 * directly, based on the game state's intro flag.
 */
#include "game/ui/menu/menu_initialize.h"

#include "engine/platform/application.h"
#include "engine/render/camera.h"
#include "engine/runtime/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/presentation/faders/render_extensions.h"

namespace game {

void MenuInitialize::Construct(GameState& state, Intro& intro, SelectPage& selectPage, StartGame& startGame,
                               engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> gameplaySoundPlayer,
                               engine::di::Id<SoundsPlayer&, StringKeys::MenuSoundInject> menuSoundPlayer,
                               SoundsData& soundsData, Advertisement& advertisement, GameProgress& gameProgress) {
  _state = &state;
  _intro = &intro;
  _selectPage = &selectPage;
  _gameplaySoundPlayer = &gameplaySoundPlayer.Get();
  _menuSoundPlayer = &menuSoundPlayer.Get();
  _soundsData = &soundsData;
  _advertisement = &advertisement;
  _gameProgress = &gameProgress;
  // Clearing first means a second Construct replaces the handler instead of adding another.
  _subscriptions.UnsubscribeAll();
  _subscriptions.Add(Subscribe(startGame.OnContinueFailed, [this] { ShowContinue(); }));
}

void MenuInitialize::Awake() {
  _gameplaySoundPlayer->ToDefault();
  _gameplaySoundPlayer->SetMusicVolume(0);

  if (_camera) _camera->SetEnabled(false);
  if (_camera && _startCamera) {
    const engine::Transform& start = _startCamera->transform();
    _camera->transform().SetPositionAndRotation(start.Position(), start.Rotation());
  }
  // The field of view is written to the main camera itself, as the brain was switched off above.
  if (engine::Camera* main = engine::Camera::Main(); main && _startCamera)
    main->SetFieldOfView(_startCamera->Lens().fieldOfView);

  engine::Application::SetTargetFrameRate(_targetFPS);
  engine::Time::SetTimeScale(1);
  _advertisement->HideBanner();
  // The check comes first because ShowContinue reads CanContinue.
  _gameProgress->CheckContinue();
  ShowContinue();
}

void MenuInitialize::ShowContinue() {
  if (!_continueButtonSwitcher) return;
  const bool canContinue = _gameProgress->CanContinue;
  _continueButtonSwitcher->SwitchToState(canContinue ? _continueButtonSwitcher->DefaultState()
                                                     : _continueButtonSwitcher->SwitchState());
  _continueButtonSwitcher->gameObject().SetActive(canContinue);
}

void MenuInitialize::Start() {
  _soundsData->SetSnapshot(SoundsData::SnapshotType::Menu);
  _menuSoundPlayer->SetPause(false);
  if (!_state->IsIntroPlayed) {
    _menuSoundPlayer->SetMusicVolume(1);
    _intro->Play();
    // Leaving here keeps the page and music steps below from running alongside the intro.
    return;
  }
  if (_backgroundFader) RenderExtensions::ActivateCanvas(*_backgroundFader, 0, false);
  _selectPage->OpenCurrentPage();
  // The fade is started and not awaited, and is skipped when the volume is already 1.
  if (_menuSoundPlayer->Volume() != 1) _menuSoundPlayer->SmoothMusic(1, _soundsData->SmoothDurationMenu()).Forget();
  // A clip that is already current is left playing, not restarted.
  if (_menuSoundPlayer->CurrentClip() != _soundsData->MenuMusic())
    _menuSoundPlayer->PlayMusic(_soundsData->MenuMusic(), true);
}

}  // namespace game
