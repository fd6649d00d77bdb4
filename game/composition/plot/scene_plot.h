#pragma once
// ScenePlot: the plot of one location, over its state enumeration. Its current
// state is the one stored for the episode. Initializing a state raises
// OnStateChanged, runs the state's start and raises OnStateInitialized when that
// has finished; entering a state during play raises OnStateChanged and enters it.
#include <string>

#include "engine/async/owner.h"
#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/type_id.h"
#include "game/composition/plot/plot_contracts.h"

namespace game {

template <class T>
class ScenePlot : public engine::AsyncOwner {
public:
  using State = T;
  virtual T GetCurrentState() const = 0;

  void InitializeState(IGameState<T>& stateInstance, T state) {
    OnStateChanged.Raise(state);
    Initialize(stateInstance).Forget();
  }

  engine::Task<> Initialize(IGameState<T>& stateInstance) {
    co_await stateInstance.Initialize();
    OnStateInitialized.Raise();
  }

  void EnterState(IGameState<T>& stateInstance, T state) {
    OnStateChanged.Raise(state);
    stateInstance.Enter();
  }

  std::string AsyncOwnerName() const override { return std::string(engine::TypeName<ScenePlot<T>>()); }

  engine::Event<T> OnStateChanged;
  engine::Event<> OnStateInitialized;
};

}  // namespace game
