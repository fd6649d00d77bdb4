#pragma once
// The scene components that put an object's state into the scene-state capture.
//   SerializeState<T>: the saved state of one openable or one-shot object (its
//   `_switcher`), under its unique id (or `_id` when `_isUniqueId` is off).
//   Initialize brings the object into line with its state, then OnInitialize.
//   SerializeOpenState runs `_initializeUnavailable` when it is Locked,
//   SerializeDisposableState when it is Disposed.
//   SerializeCollectable: the same for a collectable, with its own OnCollect
//   relayed while enabled.
// Content binds each under its ISerializeState<T>, so that the scene's state
// serializer of that kind lists it.
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/unique_id.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/contracts/state_switchers.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/collectable_item.h"
#include "game/world/scene_state/object_states.h"

namespace game {

template <class T>
class SerializeState : public engine::Component, public ISerializeState<T> {
public:
  using Interfaces = engine::di::Interfaces<ISerializeState<T>>;

  void Initialize() override {
    Switcher().Initialize();
    OnInitialize();
  }
  std::string Id() const override {
    if (!_isUniqueId) return _id;
    return _uniqueId ? _uniqueId->Id() : std::string();
  }
  T GetEnumState() const override { return Switcher().StateTitle(); }
  void MoveToState(T state) override { Switcher().MoveToState(state); }
  // The object whose state this saves; none when content gave none.
  IInteractableSwitcher<T>* SavedObject() const { return _switcher.Get(); }

  template <class V>
  void Fields(V& v) {
    v("_isUniqueId", _isUniqueId);
    v("_uniqueId", _uniqueId);
    v("_id", _id);
    v("_switcher", _switcher);
  }

protected:
  virtual void OnInitialize() {}
  IInteractableSwitcher<T>& Switcher() const {
    if (!_switcher) throw engine::ObjectGoneException("the saved object of " + gameObject().Path());
    return *_switcher;
  }

private:
  bool _isUniqueId = true;
  engine::Ref<engine::UniqueId> _uniqueId;
  std::string _id;
  engine::Ref<IInteractableSwitcher<T>> _switcher;
};

// A saved state whose `_initializeUnavailable` runs when it is initialized in `Unavailable`.
template <class T, T Unavailable>
class SerializeStateWithUnavailable : public SerializeState<T> {
public:
  template <class V>
  void Fields(V& v) {
    SerializeState<T>::Fields(v);
    v("_initializeUnavailable", _initializeUnavailable);
  }

protected:
  void OnInitialize() override {
    if (this->GetEnumState() == Unavailable) ExtensionUtilities::Invoke(_initializeUnavailable);
  }

private:
  std::vector<engine::InterfaceRef<IEvent>> _initializeUnavailable;
};

class SerializeOpenState : public SerializeStateWithUnavailable<OpeningState, OpeningState::Locked> {};
class SerializeDisposableState : public SerializeStateWithUnavailable<DisposableState, DisposableState::Disposed> {};

class SerializeCollectable : public engine::Component, public ISerializeState<CollectableState> {
public:
  using Interfaces = engine::di::Interfaces<ISerializeState<CollectableState>>;

  std::string Id() const override { return _uniqueId ? _uniqueId->Id() : std::string(); }
  CollectableState GetEnumState() const override { return Item().StateTitle(); }
  void MoveToState(CollectableState state) override { Item().MoveToState(state); }
  void Initialize() override {
    Item().Initialize();
    if (Item().StateTitle() == CollectableState::Collected) ExtensionUtilities::Invoke(_initializeUnavailable);
  }

  engine::Event<> OnCollect;

  template <class V>
  void Fields(V& v) {
    v("_uniqueId", _uniqueId);
    v("_item", _item);
    v("_initializeUnavailable", _initializeUnavailable);
  }

protected:
  void OnEnable() override {
    if (_item) _token = _item->OnCollect.Subscribe([this] { OnCollect.Raise(); });
  }
  void OnDisable() override {
    if (_item) _item->OnCollect.Unsubscribe(_token);
  }

private:
  CollectableItem& Item() const {
    if (!_item) throw engine::ObjectGoneException("the collectable of " + gameObject().Path());
    return *_item;
  }

  engine::Ref<engine::UniqueId> _uniqueId;
  engine::Ref<CollectableItem> _item;
  std::vector<engine::InterfaceRef<IEvent>> _initializeUnavailable;
  engine::EventToken _token{};
};

}  // namespace game
