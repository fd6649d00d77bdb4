#pragma once
// The scene-state capture built in code: the run's stores (items, object
// states, transportables, a game ender and an abduction the test raises), and
// one game scene's capture services over them, made as the scene installer
// makes them. A test that changes scenes drops the scene's services when the
// scene unloads, after its objects and before their memory.
#include <memory>
#include <vector>

#include "engine/di/container.h"
#include "game/base/contracts/catch_events.h"
#include "game/base/settings/items_data_collection.h"
#include "game/base/settings/scenes_data.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/progress/state_serializer.h"
#include "game/core/progress/transportable_tracking.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/world/items_spawner.h"
#include "game/world/scene_state/scene_loader.h"
#include "game/world/scene_state/scene_transportables.h"
#include "game/world/storages.h"
#include "tests/support/game/catch_doubles.h"

namespace testing_support {

struct RunStores {
  RunStores(game::SceneTransfer& transfer, game::ScenesData& scenes)
      : tracking(transfer, collection), ender(scenes, transfer) {}
  ~RunStores() { tracking.Dispose(); }
  game::ItemsDataCollection collection;
  game::ItemsTracking tracking;
  game::StateSerializer states;
  game::TransportableTracking transportables;
  game::GameEnder ender;
  FakeAbduction abduction;
};

struct SceneCapture {
  SceneCapture(game::SceneTransfer& transfer, RunStores& run, std::vector<game::IItemStoring*> storages = {},
               std::vector<game::ISerializeState<game::OpeningState>*> openables = {},
               std::vector<game::TransportableEntity*> entities = {},
               std::vector<game::ISerializeState<game::DisposableState>*> disposableObjects = {})
      : factory(container),
        spawner(factory),
        handler(std::move(storages)),
        items(spawner, run.tracking, transfer, handler, run.abduction, run.ender),
        openings(transfer, run.abduction, run.ender, run.states, std::move(openables)),
        disposables(transfer, run.abduction, run.ender, run.states, std::move(disposableObjects)),
        transportables(run.transportables, transfer, std::move(entities), run.ender),
        loader(items, openings, disposables) {
    transportables.Initialize();
  }
  ~SceneCapture() {
    transportables.Dispose();
    disposables.Dispose();
    openings.Dispose();
    items.Dispose();
    handler.Dispose();
  }
  engine::di::Container container;
  game::DefaultFactory<game::Item> factory;
  game::ItemsSpawner spawner;
  game::SceneStorageHandler handler;
  game::SceneItems items;
  game::SceneStatesSerializer<game::OpeningState> openings;
  game::SceneStatesSerializer<game::DisposableState> disposables;
  game::SceneTransportables transportables;
  game::SceneLoader loader;
};

}  // namespace testing_support
