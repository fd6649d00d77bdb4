#pragma once
// OpenLoreObject: a readable note as a player. A play shows the note's canvas
// (alpha 1, interactive), gives the back button's image the HUD opacity, and lasts
// until the note is skipped or closed. Stop closes it (alpha 0, not interactive);
// the back button stops it. Skip jumps the canvas fade to its end and leaves the
// note open, so the back button still closes it. Either way the play ends normally.
// Plays running together end together.
//
// Content fields: "_canvas" (a CanvasFader), "_backButton". Bound as "INote", the scene's
// notes pause the game while open.
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "game/base/contracts/note.h"
#include "game/core/settings/secondary_options.h"
#include "game/presentation/animations/base_animation.h"
#include "game/presentation/faders/canvas_fader.h"

namespace game {

class OpenLoreObject : public BaseAnimation, public INote {
public:
  using Interfaces = engine::di::Interfaces<IAnimatable, IStopable, INote>;
  // As a note it opens and closes with its plays.
  engine::Event<>& NoteStart() override { return OnStart; }
  engine::Event<>& NoteEnd() override { return OnEnd; }

  void Construct(SecondaryOptions& options);

  template <class V>
  void Fields(V& v) {
    v("_canvas", _canvas);
    v("_backButton", _backButton);
  }

protected:
  engine::Task<> OnPlay() override;
  void OnSkip() override;
  void OnStop() override;
  void Subscribe() override;
  void Unsubscribe() override;

private:
  engine::Ref<CanvasFader> _canvas;
  engine::Ref<engine::ui::Button> _backButton;
  SecondaryOptions* _options = nullptr;
  engine::EventToken _backToken;
  engine::Ref<engine::ui::Button> _subscribed;  // the button Subscribe listened to
};

}  // namespace game
