#pragma once
// Timed pop-up texts.
//
// PopUpPageView: the pop-up's canvas and its localised text.
// PopUpPlayer: Animate shows one text for a time (the tuning's pop-up duration
// by default) in unscaled time, so pop-ups run while the game is paused: the
// view fades in, waits, fades out. A request while one plays is dropped.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/localization/localize.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/pop_up.h"
#include "game/base/settings/other_game_settings.h"
#include "game/presentation/faders/canvas_fader.h"

namespace game {

class PopUpPageView : public engine::Component {
public:
  void SetText(const std::string& term);
  engine::Task<> Open();
  engine::Task<> Close();

  template <class V>
  void Fields(V& v) {
    v("_fader", _fader);
    v("_text", _text);
  }

private:
  engine::Ref<CanvasFader> _fader;
  engine::Ref<engine::localization::Localize> _text;
};

class PopUpPlayer : public engine::AsyncOwner, public IPopUp {
public:
  using Interfaces = engine::di::Interfaces<IPopUp>;
  using Inject = engine::di::Ctor<PopUpPageView&, OtherGameSettings&>;
  PopUpPlayer(PopUpPageView& popUp, OtherGameSettings& settings) : _popUp(popUp), _settings(settings) {}

  engine::Task<> Animate(std::string term) override;
  engine::Task<> Animate(std::string term, float seconds);
  bool IsAnimating() const { return _isAnimating; }

  std::string AsyncOwnerName() const override { return "PopUpPlayer"; }

private:
  PopUpPageView& _popUp;
  OtherGameSettings& _settings;
  bool _isAnimating = false;
};

}  // namespace game
