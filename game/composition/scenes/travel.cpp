/*
 * Runs a chosen location through OnTravel, the optional cut-scene and the scene change, in that
 * order. Handlers of OnTravel run before _isAnimating is set, so they still see IsAnimating as
 * false. Without a cut-scene the flag is not touched.
 */
#include "game/composition/scenes/travel.h"

namespace game {

Travel::Travel(ExitScene& exitScene, ISelector<SceneIcon>& selector, SceneTransfer& transfer, IAnimatable* cutscene)
    : _exitScene(exitScene), _selector(selector), _transfer(transfer), _cutscene(cutscene) {
  _selectToken = _selector.OnSelect().Subscribe([this](SceneIcon& icon, SelectResult result) { OnSelect(icon, result); });
}

void Travel::Dispose() { _selector.OnSelect().Unsubscribe(_selectToken); }

void Travel::OnSelect(SceneIcon& icon, SelectResult result) {
  if (result != SelectResult::Available || _isAnimating || _transfer.IsLoading()) return;
  LoadScene(icon.SceneArgs()).Forget();
}

engine::Task<> Travel::LoadScene(SceneArgs location) {
  OnTravel.Raise();
  if (_cutscene) {
    _isAnimating = true;
    // Resets the flag on leaving the block even if Play throws, so later choices are not blocked.
    struct AnimatingScope {
      bool& animating;
      ~AnimatingScope() { animating = false; }
    } scope{_isAnimating};
    co_await _cutscene->Play();
  }
  co_await _exitScene.MoveToScene(location.Scene());
}

}  // namespace game
