#pragma once
// EPOneData: the stored plot state of every location of the episode, saved as
// "SceneStates" with the run progress; FarmPlot and its kin read it; PlotEPOne
// writes it on every state change of any location, after the rules by which one
// location's progress moves another's, and reports the new state to analytics.
#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/utils/subscriptions.h"
#include "game/composition/plot/location_states.h"
#include "game/composition/plot/scene_plot.h"

namespace game {

// The payload of "SceneStates"; all zero is a new game.
struct EpisodeStates {
  int FarmState = 0;
  int TreehouseState = 0;
  int LairState = 0;
  int SchoolState = 0;
  int SawmillState = 0;

  template <class V>
  void Fields(V& v) {
    v("FarmState", FarmState);
    v("TreehouseState", TreehouseState);
    v("LairState", LairState);
    v("SchoolState", SchoolState);
    v("SawmillState", SawmillState);
  }
  bool operator==(const EpisodeStates&) const = default;
};

class IEpisodeCompliteCondition {
public:
  virtual ~IEpisodeCompliteCondition() = default;
  virtual bool CheckComplete() = 0;
};

class FarmPlot;
class LairPlot;
class TreehousePlot;
class SchoolPlot;
class SawmillPlot;

class EPOneData : public JsonSerialize, public IProgressSerializer {
public:
  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;
  EPOneData();

  game::FarmState FarmState() const { return static_cast<game::FarmState>(_episodeStates.FarmState); }
  void SetFarmState(game::FarmState s) { _episodeStates.FarmState = static_cast<int>(s); }
  game::TreehouseState TreehouseState() const { return static_cast<game::TreehouseState>(_episodeStates.TreehouseState); }
  void SetTreehouseState(game::TreehouseState s) { _episodeStates.TreehouseState = static_cast<int>(s); }
  game::LairState LairState() const { return static_cast<game::LairState>(_episodeStates.LairState); }
  void SetLairState(game::LairState s) { _episodeStates.LairState = static_cast<int>(s); }
  game::SchoolState SchoolState() const { return static_cast<game::SchoolState>(_episodeStates.SchoolState); }
  void SetSchoolState(game::SchoolState s) { _episodeStates.SchoolState = static_cast<int>(s); }
  game::SawmillState SawmillState() const { return static_cast<game::SawmillState>(_episodeStates.SawmillState); }
  void SetSawmillState(game::SawmillState s) { _episodeStates.SawmillState = static_cast<int>(s); }
  const EpisodeStates& States() const { return _episodeStates; }

  bool Save() override;
  // False, with every location at its first state, when the file is missing or
  // names a state a location does not have.
  bool TryLoad() override;
  void Clear() override { _episodeStates = {}; }

  class PlotEPOne;

private:
  EpisodeStates _episodeStates;
};

class EPOneData::PlotEPOne : public IEpisodeCompliteCondition, public engine::di::IDisposable {
public:
  using Interfaces = engine::di::Interfaces<IEpisodeCompliteCondition>;
  using Inject = engine::di::Ctor<EPOneData&, FarmPlot&, LairPlot&, SawmillPlot&, SchoolPlot&, TreehousePlot&>;
  PlotEPOne(EPOneData& statesData, FarmPlot& farmPlot, LairPlot& lairPlot, SawmillPlot& sawmillPlot,
            SchoolPlot& schoolPlot, TreehousePlot& treehousePlot);

  // The episode may end once the lair has reached its final state.
  bool CheckComplete() override;
  void Dispose() override;

  // Raised whenever any location's plot state has finished initializing.
  engine::Event<> OnStateInitialized;

private:
  // Handles the location's state changes with `change` and relays its initializations.
  template <class T>
  void Follow(ScenePlot<T>& plot, void (PlotEPOne::*change)(T));

  void ChangeFarm(game::FarmState state);
  void ChangeLair(game::LairState state);
  void ChangeSawmill(game::SawmillState state);
  void ChangeSchool(game::SchoolState state);
  void ChangeTreehouse(game::TreehouseState state);

  EPOneData& _statesData;
  Subscriptions _subscriptions;
};

// The plot of one location; its current state is the one stored in EPOneData.
template <class T, T (EPOneData::*Stored)() const>
class LocationPlot : public ScenePlot<T> {
public:
  using Inject = engine::di::Ctor<EPOneData&>;
  explicit LocationPlot(EPOneData& statesData) : _statesData(statesData) {}
  T GetCurrentState() const override { return (_statesData.*Stored)(); }

private:
  EPOneData& _statesData;
};

class FarmPlot : public LocationPlot<FarmState, &EPOneData::FarmState> {
public:
  using LocationPlot::LocationPlot;
};
class LairPlot : public LocationPlot<LairState, &EPOneData::LairState> {
public:
  using LocationPlot::LocationPlot;
};
class TreehousePlot : public LocationPlot<TreehouseState, &EPOneData::TreehouseState> {
public:
  using LocationPlot::LocationPlot;
};
class SchoolPlot : public LocationPlot<SchoolState, &EPOneData::SchoolState> {
public:
  using LocationPlot::LocationPlot;
};
class SawmillPlot : public LocationPlot<SawmillState, &EPOneData::SawmillState> {
public:
  using LocationPlot::LocationPlot;
};

}  // namespace game
