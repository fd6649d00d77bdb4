/*
 * Keeps a hint's progress and passes completion along its links. A linked HintState that becomes
 * done raises its event, which makes the LinksHintState re-check all its links and, once they are
 * done, complete its own state.
 */
#include "game/ui/hints/hint_state.h"

#include <algorithm>

namespace game {

HintState::HintState(const game::HintData& hintData, HintOpening opening, std::string scenePath)
    : HintState(hintData, opening, std::move(scenePath), false, hintData.DefaultVisibleType()) {}

HintState::HintState(const game::HintData& hintData, HintOpening opening, std::string scenePath, bool done,
                     game::VisualizationType visualization)
    : _hintData(&hintData),
      _opening(opening),
      _visualizationType(visualization),
      _scenePath(std::move(scenePath)),
      _done(done) {}

void HintState::SetCompleted(bool done) {
  if (_done || !done) return;
  // Set before the event is raised, because TryComplete, run by that event, reads Done() of this
  // very state.
  _done = true;
  _onHintCompleted.Raise();
}

void HintState::SetVisualizationType(game::VisualizationType type) {
  if (_visualizationType == type) return;
  _visualizationType = type;
  _onVisualizationChanged.Raise(*this);
}

LinksHintState::LinksHintState(HintStatePtr hintState, std::vector<HintStatePtr> links)
    : _hintState(std::move(hintState)), _links(std::move(links)) {
  for (const HintStatePtr& link : _links) _subscriptions.Add(Subscribe(link->OnHintCompleted(), [this] { TryComplete(); }));
  _subscriptions.Add(Subscribe(_hintState->OnVisualizationChanged(), [this](IHintState&) { ChangeVisualization(); }));
}

void LinksHintState::TryComplete() {
  // The empty check matters: all_of is true for an empty range, so a hint without links would
  // complete at once.
  if (_hintState->VisualizationType() == game::VisualizationType::Hide || _links.empty()) return;
  if (std::all_of(_links.begin(), _links.end(), [](const HintStatePtr& link) { return link->Done(); }))
    _hintState->SetCompleted(true);
}

}  // namespace game
