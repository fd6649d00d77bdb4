/*
 * Maps events from several systems onto a mixer snapshot, the music of two players and the choice
 * of which one is paused. The constructor subscribes and Dispose undoes each subscription, so a
 * new one needs a line in both. Handlers pick a snapshot through the Set methods; all but the
 * cut-scene one then check the players' pause and start a delayed Swap only if it has to change.
 * GameplaySound stands apart and limits how often the hint cue sounds.
 */
#include "game/composition/audio/change_snapshot.h"

#include "engine/async/awaitables.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"

namespace game {

namespace {
// Truncates to whole milliseconds; zero or negative durations mean no wait, so 0.25 gives 250 and
// -1 gives 0.
int Milliseconds(float seconds) { return seconds > 0 ? static_cast<int>(seconds * 1000) : 0; }
}  // namespace

using Snapshot = SoundsData::SnapshotType;

ChangeSnapshot::ChangeSnapshot(Gameplay gameplay, Menu menu, SoundsData& soundsData, SceneTransfer& sceneTransfer,
                               IRadioCall& radioCall, IPageChanger& pageChanger,
                               ContinuousControl& continuousControl, Pause& pause, ICatchPlayer& catchPlayer,
                               Travel& travel, Chase& chase, IGameOver* endGameVariants)
    : _gameplay(gameplay.Get()),
      _menu(menu.Get()),
      _soundsData(soundsData),
      _sceneTransfer(sceneTransfer),
      _radioCall(radioCall),
      _pageChanger(pageChanger),
      _continuousControl(continuousControl),
      _pause(pause),
      _catchPlayer(catchPlayer),
      _travel(travel),
      _chase(chase),
      _endGameVariants(endGameVariants) {
  AsyncExtensions::Refresh(_token);
  _start = _continuousControl.OnContiniousStart.Subscribe([this](IPermissive& p) { ContinuousStarted(p); });
  _end = _continuousControl.OnContiniousEnd.Subscribe([this] { ContinuousEnded(); });
  _page = _pageChanger.StateChanged().Subscribe([this](GamePageType page) { PageOpened(page); });
  _radioStart = _radioCall.OnCallStart().Subscribe([this] { SetRadioSnapshot(); });
  _radioEnd = _radioCall.OnCallEnd().Subscribe([this] { RadioEnded(); });
  _pauseChanged = _pause.OnPauseChanged.Subscribe([this] { engine::AudioListener::SetPause(_pause.IsPause()); });
  _catch = _catchPlayer.OnCatch().Subscribe([this] { _gameplay.PlayShot(_soundsData.GetCatchClip()); });
  _travelToken = _travel.OnTravel.Subscribe([this] { _gameplay.PlayShot(_soundsData.CrossSceneClip()); });
  _chaseStart = _chase.OnChaseStarted.Subscribe(
      [this] { _gameplay.PlayWithFade(_soundsData.ChaseMusic(), _soundsData.SmoothDurationChase(), true); });
  _chaseEnd = _chase.OnChaseEnded.Subscribe([this] { EndChase(); });
}

void ChangeSnapshot::Initialize() {
  SetGameSnapshot();
  if (_menu.Volume() != 1) PlayMenuMusic().Forget();
}

void ChangeSnapshot::Dispose() {
  _continuousControl.OnContiniousStart.Unsubscribe(_start);
  _continuousControl.OnContiniousEnd.Unsubscribe(_end);
  _pageChanger.StateChanged().Unsubscribe(_page);
  _radioCall.OnCallStart().Unsubscribe(_radioStart);
  _radioCall.OnCallEnd().Unsubscribe(_radioEnd);
  _pause.OnPauseChanged.Unsubscribe(_pauseChanged);
  _catchPlayer.OnCatch().Unsubscribe(_catch);
  _travel.OnTravel.Unsubscribe(_travelToken);
  _chase.OnChaseStarted.Unsubscribe(_chaseStart);
  _chase.OnChaseEnded.Unsubscribe(_chaseEnd);
  // The listener pause is static and would outlive this object. It is lifted after the pause
  // handler is unsubscribed, so that handler can't set it again.
  engine::AudioListener::SetPause(false);
  AsyncExtensions::CancelAndDispose(_token);
}

// ---- reactions

void ChangeSnapshot::ContinuousStarted(IPermissive& permissive) {
  // The cast gives null for an interaction that isn't IDriving. Driving wins even if the
  // permissions also change sound; an interaction that does neither leaves the audio alone.
  auto* driving = dynamic_cast<IDriving*>(&permissive);
  if (driving && driving->IsDriving()) {
    SetDriveSnapshot();
    _gameplay.PlayWithFade(_soundsData.DrivingMusic(), _soundsData.SmoothDuration(), true);
  } else if (permissive.Permessions().IsSoundChanging) {
    SetCursceneSnapshot();
  }
}

void ChangeSnapshot::ContinuousEnded() {
  // A call outranks the rest: the music stays and only the snapshot is corrected. Next comes a
  // chase, then the scene theme. Comparing CurrentClip first avoids fading in a track that is
  // already current, so a drive that ends mid-chase gets the chase music back, while an
  // interaction that kept it changes nothing.
  if (_radioCall.IsCalling()) {
    if (_soundsData.CurrentSnapshot() != _soundsData.GetSnapshot(Snapshot::Radio)) SetRadioSnapshot();
    return;
  }
  SetGameSnapshot();
  if (_chase.IsChase()) {
    if (_gameplay.CurrentClip() != _soundsData.ChaseMusic())
      _gameplay.PlayWithFade(_soundsData.ChaseMusic(), _soundsData.SmoothDurationChase(), true);
    return;
  }
  engine::AudioClip* theme = nullptr;
  if (_soundsData.TryGetMusicByScene(_sceneTransfer.CurrentScene(), theme) && _gameplay.CurrentClip() != theme)
    _gameplay.PlayWithFade(theme, _soundsData.SmoothDuration(), true);
}

void ChangeSnapshot::PageOpened(GamePageType page) {
  switch (page) {
    case GamePageType::Hints:
    case GamePageType::Rate: return;
    case GamePageType::Game:
      if (_radioCall.IsCalling())
        SetRadioSnapshot();
      else
        SetGameSnapshot();
      return;
    default: break;
  }
  // Once the game has ended, the pause page stops both players at once, with no Menu snapshot or
  // delayed swap. A null _endGameVariants counts as not ended.
  if (page == GamePageType::Pause && _endGameVariants && _endGameVariants->IsGameEnded()) {
    _gameplay.SetPause(true);
    _menu.SetPause(true);
    return;
  }
  // Moving between menu pages must not restart a menu track that is already playing.
  if (!(_menu.IsPlaying() && _menu.CurrentClip() == _soundsData.MenuMusic())) _menu.PlayMusic(_soundsData.MenuMusic(), true);
  SetMenuSnapshot();
}

void ChangeSnapshot::RadioEnded() {
  if (_continuousControl.IsContinuous() && _continuousControl.IsDriving())
    SetDriveSnapshot();
  else
    SetGameSnapshot();
}

void ChangeSnapshot::EndChase() {
  if (!_continuousControl.IsDriving())
    PlayCurentSceneClip(_soundsData.SmoothDurationChase());
  else
    _gameplay.PlayWithFade(_soundsData.DrivingMusic(), _soundsData.SmoothDuration(), true);
}

void ChangeSnapshot::PlayCurentSceneClip(float duration) {
  engine::AudioClip* theme = nullptr;
  // Without a theme for the scene no new fade is requested; the failure is only logged.
  if (!_soundsData.TryGetMusicByScene(_sceneTransfer.CurrentScene(), theme)) {
    engine::Log::Error("Cannot get music for current scene");
    return;
  }
  _gameplay.PlayWithFade(theme, duration, true);
}

// ---- snapshots and the player swap

void ChangeSnapshot::SetGameSnapshot() {
  _soundsData.SetSnapshot(Snapshot::Game);
  PauseMenu();
}

void ChangeSnapshot::SetRadioSnapshot() {
  _soundsData.SetSnapshot(Snapshot::Radio);
  PauseMenu();
}

void ChangeSnapshot::SetDriveSnapshot() {
  _soundsData.SetSnapshot(Snapshot::Drive);
  PauseMenu();
}

// Unlike the other setters this one leaves the players' pause as it is, including a swap that
// still waits.
void ChangeSnapshot::SetCursceneSnapshot() { _soundsData.SetSnapshot(Snapshot::CutScene); }

void ChangeSnapshot::SetMenuSnapshot() {
  _soundsData.SetSnapshot(Snapshot::Menu);
  PuaseGameplay();
}

void ChangeSnapshot::PauseMenu() {
  // Settled means gameplay runs and the menu is paused, or that a waiting swap will do this. If a
  // menu page left _pendingSwap true and the game page returns before it lands, !true is false and
  // a new swap replaces it. A further call reads !false and starts nothing, so the wait isn't
  // restarted.
  bool settled = _pendingSwap ? !*_pendingSwap : !_gameplay.Pause() && _menu.Pause();
  if (!settled) SwitchPause(false);
}

void ChangeSnapshot::PuaseGameplay() {
  bool settled = _pendingSwap ? *_pendingSwap : _gameplay.Pause() && !_menu.Pause();
  if (!settled) SwitchPause(true);
}

void ChangeSnapshot::SwitchPause(bool gameplayPause) {
  _pendingSwap = gameplayPause;
  Swap(gameplayPause, AsyncExtensions::Refresh(_token).Token()).Forget();
}

engine::Task<> ChangeSnapshot::Swap(bool gameplayPause, engine::CancellationToken token) {
  // Waits a quarter of the smooth duration, so 2 seconds give 500 ms. Unscaled time lets the swap
  // land even at time scale zero.
  co_await engine::Delay(Milliseconds(_soundsData.SmoothDuration() * 0.25f), token, engine::DelayType::Unscaled);
  // Cleared as the swap lands, so later checks read the players' real pause state.
  _pendingSwap.reset();
  _gameplay.SetPause(gameplayPause);
  _menu.SetPause(!gameplayPause);
}

// The director owns the wait, so it ends with the scene.
engine::Task<> ChangeSnapshot::PlayMenuMusic() {
  co_await engine::Delay(Milliseconds(_soundsData.SmoothDuration()));
  co_await _menu.SmoothMusic(1, _soundsData.SmoothDuration());
}

// ---- GameplaySound

GameplaySound::GameplaySound(HintsVisualizer& hintsVisualizer, SoundsData& soundsData,
                             ChangeSnapshot::Gameplay gameplay)
    : _hintsVisualizer(hintsVisualizer), _soundsData(soundsData), _gameplay(gameplay.Get()) {
  // PlayHintSound dereferences _token, so a source must exist before the subscription.
  AsyncExtensions::Refresh(_token);
  _hint = _hintsVisualizer.OnHintChanged.Subscribe([this] { PlayHintSound(); });
}

void GameplaySound::Dispose() {
  _hintsVisualizer.OnHintChanged.Unsubscribe(_hint);
  AsyncExtensions::CancelAndDispose(_token);
}

void GameplaySound::PlayHintSound() {
  // Hints during the cooldown are dropped, not queued: with a 3 second delay, hints at 0 and 1 s
  // give one sound, and one at 4 s plays again.
  if (_delay) return;
  _gameplay.PlayShot(_soundsData.HintSound());
  // Set before Cooldown starts; otherwise a wait that ended at once would clear it first and leave
  // the cue locked.
  _delay = true;
  Cooldown(_token->Token()).Forget();
}

engine::Task<> GameplaySound::Cooldown(engine::CancellationToken token) {
  co_await engine::Delay(Milliseconds(_soundsData.HintSoundDelay()), token);
  _delay = false;
}

}  // namespace game
