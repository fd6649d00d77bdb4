#pragma once
// PlotInitializer: the plot of one location inside its scene. It knows the
// scene's state components, one per state, and which state is current: the
// stored one, or `_initState` when `_specificState` is set.
#include <stdexcept>

#include "engine/di/inject.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "game/composition/plot/location_states.h"
#include "game/composition/plot/plot_contracts.h"
#include "game/composition/plot/scene_plot.h"

namespace game {

template <class T>
class PlotInitializer : public engine::Component, public IPlotInitializer {
public:
  using Interfaces = engine::di::Interfaces<IPlotInitializer>;

  void Construct(ScenePlot<T>& scenePlot) {
    _scenePlot = &scenePlot;
    CurrentState = _specificState ? _initState : scenePlot.GetCurrentState();
  }

  ISpawnPlacer& SpawnPlacer() override { return GetGameState(CurrentState); }
  // Starts the current state as the scene's first.
  void Initialize() override { Plot().InitializeState(GetGameState(CurrentState), CurrentState); }
  // Moves the story on during play; an unknown state changes nothing.
  void ChangeState(T state) {
    IGameState<T>& component = GetGameState(state);
    CurrentState = state;
    Plot().EnterState(component, state);
  }
  // Throws std::out_of_range "Cannot get state" when the scene has no component for it.
  IGameState<T>& GetGameState(T state) {
    auto it = _states.find(state);
    if (it == _states.end() || !it->second) throw std::out_of_range("Cannot get state");
    return *it->second;
  }

  T CurrentState{};

  template <class V>
  void Fields(V& v) {
    v("_states", _states);
    v("_specificState", _specificState);
    v("_initState", _initState);
  }

private:
  ScenePlot<T>& Plot() {
    if (!_scenePlot) throw std::logic_error("The plot initializer has not been given its plot");
    return *_scenePlot;
  }

  engine::OrderedMap<T, engine::Ref<IGameState<T>>> _states;
  bool _specificState = false;
  T _initState{};
  ScenePlot<T>* _scenePlot = nullptr;
};

class FarmInitializer : public PlotInitializer<FarmState> {};
class LairInitializer : public PlotInitializer<LairState> {};
class TreehouseInitializer : public PlotInitializer<TreehouseState> {};
class SchoolInitializer : public PlotInitializer<SchoolState> {};
class SawmillInitializer : public PlotInitializer<SawmillState> {};

}  // namespace game
