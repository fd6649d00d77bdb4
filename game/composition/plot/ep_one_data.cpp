/*
 * Keeps the episode's location states as plain integers that are saved and loaded as one set, and
 * applies plot changes to them. PlotEPOne listens to the five plots and routes each change to a
 * handler that stores it, adjusts other locations where the story requires it, and logs the
 * result. The plots read their current state back from the same store, so a handler's write is
 * visible to them at once. The handlers change memory only; Save writes the file.
 */
#include "game/composition/plot/ep_one_data.h"

#include <memory>

#include "engine/core/log.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"
#include "game/publisher/analytics_manager.h"

namespace game {

namespace {
// Casting an arbitrary stored integer to the enum does not check it, so the value is tested
// against the defined states before use.
template <class E>
bool IsState(int value) {
  return engine::EnumIsDefined(static_cast<E>(value));
}
}  // namespace

EPOneData::EPOneData() : JsonSerialize(StringKeys::ProgressFolder) {}

bool EPOneData::Save() {
  engine::Log::Info("Save plot in file");
  return JsonSerialize::Save(Wrapper<EpisodeStates>(_episodeStates), StringKeys::SceneStatesKey);
}

bool EPOneData::TryLoad() {
  auto loaded = Load<Wrapper<EpisodeStates>>(StringKeys::SceneStatesKey);
  if (loaded) {
    const EpisodeStates& s = loaded->Data;
    // One undefined value rejects the whole set: a valid farm state beside an undefined lair state
    // still resets all five. The current states are not touched until every check has passed.
    if (!IsState<game::FarmState>(s.FarmState) || !IsState<game::TreehouseState>(s.TreehouseState) ||
        !IsState<game::LairState>(s.LairState) || !IsState<game::SchoolState>(s.SchoolState) ||
        !IsState<game::SawmillState>(s.SawmillState)) {
      engine::Log::Error("{0}: a location is in a state it does not have; the plot states are not loaded",
                         GetFullPath(StringKeys::SceneStatesKey));
      loaded.reset();
    }
  }
  if (!loaded) {
    // Clearing here keeps states from an earlier load or run from surviving a failed one.
    Clear();
    return false;
  }
  _episodeStates = loaded->Data;
  return true;
}

template <class T>
void EPOneData::PlotEPOne::Follow(ScenePlot<T>& plot, void (PlotEPOne::*change)(T)) {
  // The handler is a member pointer, so one template serves all five state types. The lambdas
  // capture this, which is why Dispose must drop the subscriptions while the object still exists.
  _subscriptions.Add(
      std::make_shared<EventSubscription<engine::Event<T>, T>>(plot.OnStateChanged, [this, change](T s) { (this->*change)(s); }));
  _subscriptions.Add(
      std::make_shared<EventSubscription<engine::Event<>>>(plot.OnStateInitialized, [this] { OnStateInitialized.Raise(); }));
}

EPOneData::PlotEPOne::PlotEPOne(EPOneData& statesData, FarmPlot& farmPlot, LairPlot& lairPlot, SawmillPlot& sawmillPlot,
                                SchoolPlot& schoolPlot, TreehousePlot& treehousePlot)
    : _statesData(statesData) {
  Follow<game::FarmState>(farmPlot, &PlotEPOne::ChangeFarm);
  Follow<game::LairState>(lairPlot, &PlotEPOne::ChangeLair);
  Follow<game::SawmillState>(sawmillPlot, &PlotEPOne::ChangeSawmill);
  Follow<game::SchoolState>(schoolPlot, &PlotEPOne::ChangeSchool);
  Follow<game::TreehouseState>(treehousePlot, &PlotEPOne::ChangeTreehouse);
}

void EPOneData::PlotEPOne::Dispose() { _subscriptions.UnsubscribeAll(); }

// This reads the store, so it also becomes true when the treehouse's final state sets the lair to
// Final, without any change event from the lair plot.
bool EPOneData::PlotEPOne::CheckComplete() { return _statesData.LairState() == game::LairState::Final; }

void EPOneData::PlotEPOne::ChangeFarm(game::FarmState state) {
  _statesData.SetFarmState(state);
  AnalyticsManager::Instance().LogParameter("Farm_state", _statesData.FarmState());
}

void EPOneData::PlotEPOne::ChangeLair(game::LairState state) {
  // The farm is written directly rather than through ChangeFarm, so this side effect is not logged
  // as a farm change.
  if (state == game::LairState::Start) _statesData.SetFarmState(game::FarmState::ReturnLocation);
  _statesData.SetLairState(state);
  AnalyticsManager::Instance().LogParameter("Lair_state", _statesData.LairState());
}

void EPOneData::PlotEPOne::ChangeTreehouse(game::TreehouseState state) {
  if (state == game::TreehouseState::Start) {
    _statesData.SetFarmState(game::FarmState::ReturnLocation);
    // This overwrites whatever the lair had reached: a treehouse Start puts it at Preparation, and
    // a treehouse Final later moves it to Final.
    _statesData.SetLairState(game::LairState::Preparation);
  } else if (state == game::TreehouseState::Final) {
    _statesData.SetLairState(game::LairState::Final);
  }
  _statesData.SetTreehouseState(state);
  AnalyticsManager::Instance().LogParameter("Treehouse_state", _statesData.TreehouseState());
}

void EPOneData::PlotEPOne::ChangeSchool(game::SchoolState state) {
  // The state is stored before logging because the logged value is read back from the store.
  _statesData.SetSchoolState(state);
  AnalyticsManager::Instance().LogParameter("School_state", _statesData.SchoolState());
}

void EPOneData::PlotEPOne::ChangeSawmill(game::SawmillState state) {
  _statesData.SetSawmillState(state);
  AnalyticsManager::Instance().LogParameter("Sawmill_state", _statesData.SawmillState());
}

}  // namespace game
