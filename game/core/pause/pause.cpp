/*
 * Merges two sources of pause, page changes and notes, into one state. Both go through SetPause
 * and Unpause, which ignore requests that change nothing and otherwise set the time scale, then
 * the cursor off mobile, and raise OnPauseChanged last, so listeners see the finished state. An
 * open note blocks resuming.
 */
#include "game/core/pause/pause.h"

#include "engine/runtime/engine.h"
#include "engine/input/input_manager.h"

namespace game {

Pause::Pause(IPageChanger& pageChanger, IContinuousStatus* continuousControl, OpenNotes& openNotes,
             PlatformSettings& platformSettings)
    : _pageChanger(pageChanger), _continuousControl(continuousControl), _openNotes(openNotes),
      _isMobile(platformSettings.IsMobile()) {
  _pageToken = _pageChanger.StateChanged().Subscribe([this](GamePageType page) { ChangePage(page); });
  _noteOpenToken = _openNotes.OnNoteOpened.Subscribe([this] { OnNoteOpen(); });
  _noteCloseToken = _openNotes.OnNoteClosed.Subscribe([this] { OnNoteClose(); });
  if (!_isMobile) TryHideCursor();
}

void Pause::ChangePage(GamePageType page) {
  if (IsContinuous() && _isMobile) return;
  if (page != GamePageType::Game)
    SetPause();
  else
    Unpause();
}

void Pause::SetPause() {
  if (_isPause) return;
  _isPause = true;
  engine::Time::SetTimeScale(0);
  if (!_isMobile) TryShowCursor();
  OnPauseChanged.Raise();
}

void Pause::Unpause() {
  // If the page returns to Game while a note is open, this returns early and the game stays paused
  // until OnNoteClose.
  if (!_isPause || _isNoteOpened) return;
  _isPause = false;
  engine::Time::SetTimeScale(1);
  if (!_isMobile) TryHideCursor();
  OnPauseChanged.Raise();
}

void Pause::TryHideCursor() {
  // A modal interaction that needs the cursor keeps it, even when the game resumes.
  if (_continuousControl && _continuousControl->ContinuousShowCursor()) return;
  engine::input::Cursor::SetLockState(engine::input::CursorLockMode::Locked);
  engine::input::Cursor::SetVisible(false);
}

void Pause::TryShowCursor() {
  engine::input::Cursor::SetLockState(engine::input::CursorLockMode::None);
  engine::input::Cursor::SetVisible(true);
}

void Pause::OnNoteOpen() {
  _isNoteOpened = true;
  SetPause();
}

void Pause::OnNoteClose() {
  // The flag has to fall first, because Unpause refuses while it is set.
  _isNoteOpened = false;
  Unpause();
}

void Pause::Dispose() {
  _pageChanger.StateChanged().Unsubscribe(_pageToken);
  _openNotes.OnNoteOpened.Unsubscribe(_noteOpenToken);
  _openNotes.OnNoteClosed.Unsubscribe(_noteCloseToken);
  _isPause = false;
  // The time scale belongs to the engine, not to this object, so a scene left while paused would
  // otherwise hand 0 on to the next.
  engine::Time::SetTimeScale(1);
}

}  // namespace game
