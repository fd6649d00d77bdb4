#pragma once
// SceneLoader: puts a game scene's items and object states back when a plot
// state starts.
//   - Items: the scene's saved items, through the plot state's filter.
//   - Openables and one-shot objects, per kind: with the state's own list
//     absent, nothing; with a preset, each preset entry's component of that
//     list (by id) is moved to its state and initialized, the rest untouched;
//     without a preset every component of the kind in the scene is moved to its
//     stored state (when there is one) and initialized.
#include <optional>
#include <vector>

#include "engine/di/inject.h"
#include "engine/scene/ref.h"
#include "game/world/items_filter.h"
#include "game/world/scene_state/object_states.h"
#include "game/world/scene_state/scene_items.h"
#include "game/world/scene_state/scene_states_serializer.h"

namespace game {

class SceneLoader {
public:
  template <class T>
  using Entities = std::optional<std::vector<engine::Ref<ISerializeState<T>>>>;

  using Inject = engine::di::Ctor<SceneItems&, SceneStatesSerializer<OpeningState>&,
                                  SceneStatesSerializer<DisposableState>&>;
  SceneLoader(SceneItems& sceneItems, SceneStatesSerializer<OpeningState>& openingSerializer,
              SceneStatesSerializer<DisposableState>& disposableSerializer)
      : _sceneItems(sceneItems), _openingSerializer(openingSerializer), _disposableSerializer(disposableSerializer) {}

  void LoadItemsFromMemory(const IItemsFilter& filter) { _sceneItems.SpawnFromMemory(filter); }
  void LoadOpening(const std::vector<preset::StateData<OpeningState>>* states, const Entities<OpeningState>& entitys) {
    LoadStates(_openingSerializer, states, entitys);
  }
  void LoadDisposables(const std::vector<preset::StateData<DisposableState>>* states,
                       const Entities<DisposableState>& entitys) {
    LoadStates(_disposableSerializer, states, entitys);
  }

private:
  template <class T>
  static void LoadStates(SceneStatesSerializer<T>& serializer, const std::vector<preset::StateData<T>>* states,
                         const Entities<T>& entitys) {
    if (!entitys) return;
    if (states) {
      for (const preset::StateData<T>& entry : *states)
        for (const engine::Ref<ISerializeState<T>>& entity : *entitys) {
          ISerializeState<T>* statable = entity.Get();
          if (!statable || statable->Id() != entry.Id) continue;
          statable->MoveToState(entry.CurrentState);
          statable->Initialize();
          break;
        }
      return;
    }
    for (ISerializeState<T>* statable : serializer.GetStates()) {
      T state{};
      if (serializer.TryGetData(statable->Id(), state)) statable->MoveToState(state);
      statable->Initialize();
    }
  }

  SceneItems& _sceneItems;
  SceneStatesSerializer<OpeningState>& _openingSerializer;
  SceneStatesSerializer<DisposableState>& _disposableSerializer;
};

}  // namespace game
