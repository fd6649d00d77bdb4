#pragma once
// In-game UI pieces the plot uses.
//   GameplayRateVisualizer: the in-game rate dialog, an end-of-scene step; its
//   EndGame does nothing for Menu and Restart and otherwise records the type
//   as the rating source.
//   UpdateItemsNotes: the item checklist notes; ActivateNotes shows them.
// Stand-ins until the UI is built: no dialog, no notes; both count their calls.
#include <vector>

#include "engine/async/task.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/base/contracts/end_game_animation.h"

namespace game {

class GameplayRateVisualizer : public IEndGameAnimation {
public:
  using Interfaces = engine::di::Interfaces<IEndGameAnimation>;
  engine::Task<> EndGame(EndGameType type) override {
    if (type != EndGameType::Menu && type != EndGameType::Restart) Sources.push_back(type);
    co_return;
  }
  // The rating sources recorded, in order.
  std::vector<EndGameType> Sources;
};

class UpdateItemsNotes : public engine::Component {
public:
  void ActivateNotes() { ++_activations; }
  int Activations() const { return _activations; }

  template <class V>
  void Fields(V&) {}

private:
  int _activations = 0;
};

}  // namespace game
