#pragma once
// The saved state of one scene object (an openable, a one-shot object, a
// collectable) and the store that keeps these states by object id.
#include <string>

namespace game {

struct StateData {
  std::string Id;     // the object's unique id, or its manual id
  std::string State;  // the name of its state's member ("Open", "Disposed", "Collected", ...)

  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("State", State);
  }
  bool operator==(const StateData&) const = default;
};

class IStateCollector {
public:
  virtual ~IStateCollector() = default;
  // The stored state of an id; false and `data` untouched when there is none.
  virtual bool TryGetData(const std::string& id, StateData& data) const = 0;
  // Stores the state under its Id; a replaced id keeps its place.
  virtual void AddData(const StateData& data) = 0;
};

}  // namespace game
