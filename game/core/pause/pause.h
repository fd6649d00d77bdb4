#pragma once
// Pause: the gameplay pause of one game scene. Leaving the game page or opening
// a note pauses (time scale 0; off mobile the cursor is freed and shown);
// returning to the game page or closing the note resumes, but never while a
// note is open. On mobile a page change during a modal interaction is ignored.
// Disposing leaves the game running at time scale 1.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/open_notes.h"
#include "game/base/contracts/page_changer.h"

namespace game {

class Pause : public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<IPageChanger&, IContinuousStatus*, OpenNotes&, PlatformSettings&>;
  // Without a modal-interaction service no modal interaction ever runs.
  Pause(IPageChanger& pageChanger, IContinuousStatus* continuousControl, OpenNotes& openNotes,
        PlatformSettings& platformSettings);

  bool IsPause() const { return _isPause; }
  void SetPause();
  void Unpause();
  void TryHideCursor();
  void TryShowCursor();
  void Dispose() override;

  engine::Event<> OnPauseChanged;

private:
  void ChangePage(GamePageType page);
  void OnNoteOpen();
  void OnNoteClose();
  bool IsContinuous() const { return _continuousControl && _continuousControl->IsContinuous(); }

  IPageChanger& _pageChanger;
  IContinuousStatus* _continuousControl;
  OpenNotes& _openNotes;
  bool _isMobile;
  bool _isNoteOpened = false;
  bool _isPause = false;
  engine::EventToken _pageToken, _noteOpenToken, _noteCloseToken;
};

}  // namespace game
