#pragma once
// The contract of a scene component whose state is saved, and the presets a
// plot state may name (the states themselves: game/base/contracts/state_switchers.h).
#include <string>
#include <vector>

#include "engine/scene/asset.h"
#include "game/base/contracts/state_switchers.h"

namespace game {

template <class T>
class ISerializeState {
public:
  virtual ~ISerializeState() = default;
  virtual std::string Id() const = 0;
  virtual T GetEnumState() const = 0;
  virtual void MoveToState(T state) = 0;
  virtual void Initialize() = 0;
};

// One entry of a preset. Its own namespace keeps it apart from the saved text
// record StateData (game/base/contracts/state_collector.h), which shares the name.
namespace preset {
template <class T>
struct StateData {
  std::string Id;
  T CurrentState{};

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("CurrentState", CurrentState);
  }
};
}  // namespace preset

// The preset of a plot state: the states its openables and one-shot objects start in.
class StateDataSet : public engine::Asset {
public:
  const std::vector<preset::StateData<OpeningState>>& OpeningStates() const { return _openingStates; }
  const std::vector<preset::StateData<DisposableState>>& DisposableStates() const { return _disposableStates; }

  template <class V>
  void Fields(V& v) {
    v("_openingStates", _openingStates);
    v("_disposableStates", _disposableStates);
  }

private:
  std::vector<preset::StateData<OpeningState>> _openingStates;
  std::vector<preset::StateData<DisposableState>> _disposableStates;
};

}  // namespace game
