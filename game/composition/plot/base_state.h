#pragma once
// BaseState: one plot state of a location, a component of the location's scene.
//
// Initialize (the scene starts in this state): load the lighting scenario and
// wait 10 frames when the state selects one; offer the state's locations on the
// travel map; restore the scene's items and object states; run the location's
// own start (OnInitialize); play the opening cut-scene; switch the antagonist to
// LookAround when the state enables it.
//
// Enter (the story moves to this state during play): offer only the state's
// locations; disable the antagonist unless the state enables it; run the
// location's own entry (StartState); load the lighting scenario.
#include <vector>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/render/lighting.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/enemy_state.h"
#include "game/base/contracts/state_switchers.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/utils/enumerable_extension.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/core/scenes/scene_args.h"
#include "game/player/player.h"
#include "game/ui/scene_icons.h"
#include "game/world/cut_scene_player.h"
#include "game/world/items_filter.h"
#include "game/world/scene_state/scene_loader.h"

namespace game {

template <class T>
class BaseState : public engine::Component, public IGameState<T> {
public:
  using Interfaces = engine::di::Interfaces<IGameState<T>, ISpawnPlacer>;
  using StateType = T;

  void Construct(SceneLoader& loader, game::Player& player, IStateSwitcher<EnemyState>& antagonist,
                 OtherGameSettings& settings) {
    _loader = &loader;
    Player = &player;
    Antagonist = &antagonist;
    Settings = &settings;
  }

  void Enter() override {
    _sceneIconSwitcher->UpdateSceneIcons(_availableScenes, true, IconSwitchMode::RewriteAll);
    if (!_enableAntagonist) Antagonist->MoveToState(EnemyState::Disabled);
    StartState();
    if (_selectLight && _lightChanger) _lightChanger->LoadScenario(_lightIndex);
  }

  engine::Task<> Initialize() override {
    if (_selectLight && _lightChanger) {
      _lightChanger->LoadScenario(_lightIndex);
      co_await engine::DelayFrame(10);
    }
    _sceneIconSwitcher->UpdateSceneIcons(_availableScenes, true, IconSwitchMode::Default);
    LoadEntitys();
    OnInitialize();
    co_await PlayStartAnimation();
    if (_enableAntagonist) Antagonist->MoveToState(EnemyState::LookAround);
  }

  engine::Transform& GetPlayerSpawn() override { return *_playerSpawnPoint; }
  // One of the antagonist's spawn points, picked at random.
  engine::Transform& GetAntagonistSpawn() override { return *EnumerableExtension::Random(_antagonistSpawnPoints); }

  engine::Ref<game::PlotInitializer<T>> PlotInitializer;
  game::Player* Player = nullptr;
  // The antagonist, as the plot switches it.
  IStateSwitcher<EnemyState>* Antagonist = nullptr;
  OtherGameSettings* Settings = nullptr;

  template <class V>
  void Fields(V& v) {
    v("PlotInitializer", PlotInitializer);
    v("_playerSpawnPoint", _playerSpawnPoint);
    v("_antagonistSpawnPoints", _antagonistSpawnPoints);
    v("_selectLight", _selectLight);
    v("_lightChanger", _lightChanger);
    v("_lightIndex", _lightIndex);
    v("_enableAntagonist", _enableAntagonist);
    v("_startCutscene", _startCutscene);
    v("_sceneIconSwitcher", _sceneIconSwitcher);
    v("_availableScenes", _availableScenes);
    v("_filter", _filter);
    v("_dataSet", _dataSet);
    v("_stateDataSet", _stateDataSet);
    v("_openables", _openables);
    v("_disposables", _disposables);
  }

protected:
  // The location's own start and entry.
  virtual void OnInitialize() {}
  virtual void StartState() {}
  virtual engine::Task<> PlayStartAnimation() {
    if (_startCutscene) co_await _startCutscene->Play();
  }

private:
  void LoadEntitys() {
    engine::Log::Info("LoadEntitys");
    if (_dataSet) engine::Log::Error("Temporarily not working, loading from memory");
    static const AllPassFilter allPass;
    _loader->LoadItemsFromMemory(_filter ? static_cast<const IItemsFilter&>(*_filter) : allPass);
    _loader->LoadOpening(_stateDataSet ? &_stateDataSet->OpeningStates() : nullptr, _openables);
    _loader->LoadDisposables(_stateDataSet ? &_stateDataSet->DisposableStates() : nullptr, _disposables);
  }

  engine::Ref<engine::Transform> _playerSpawnPoint;
  std::vector<engine::Ref<engine::Transform>> _antagonistSpawnPoints;
  bool _selectLight = false;
  engine::Ref<engine::LightingScenarios> _lightChanger;
  int _lightIndex = 0;
  bool _enableAntagonist = false;
  engine::Ref<CutScenePlayer> _startCutscene;
  engine::Ref<SceneIconSwitcher> _sceneIconSwitcher;
  std::vector<SceneArgs> _availableScenes;
  engine::Ref<ItemsFilter> _filter;
  engine::Ref<ItemsDataSet> _dataSet;
  engine::Ref<StateDataSet> _stateDataSet;
  SceneLoader::Entities<OpeningState> _openables;
  SceneLoader::Entities<DisposableState> _disposables;
  SceneLoader* _loader = nullptr;
};

}  // namespace game
