#pragma once
// The state contracts of objects whose state the game switches and saves:
// openables, one-shot objects, collectables and the antagonist's state, and the
// saved states of openables, one-shot objects and collectables.
#include "engine/core/enum_names.h"

namespace game {

enum class OpeningState { Open = 0, Closed = 1, Locked = 2 };
ENGINE_ENUM(OpeningState, Open, Closed, Locked)

enum class DisposableState { Available = 0, Disposed = 1 };
ENGINE_ENUM(DisposableState, Available, Disposed)

enum class CollectableState { Available = 0, Collected = 1 };
ENGINE_ENUM(CollectableState, Available, Collected)

template <class T>
class IStateSwitcher {
public:
  virtual ~IStateSwitcher() = default;
  virtual void MoveToState(T state) = 0;
};

// A saved object: its current state, and Initialize to bring the object into
// line with it after a restore.
template <class T>
class IInteractableSwitcher : public virtual IStateSwitcher<T> {
public:
  virtual T StateTitle() const = 0;
  virtual void Initialize() = 0;
};

}  // namespace game
