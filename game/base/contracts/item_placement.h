#pragma once
// The placement records of items: where one item is (its pose, its scene, the
// storage holding it, its template), as the item tracking keeps and saves it,
// and the pose records that go with them.
#include <memory>
#include <string>
#include <utility>

#include "engine/core/event.h"
#include "engine/core/math.h"
#include "game/base/contracts/item_contracts.h"
#include "game/base/utils/subscriptions.h"

namespace game {

// A world pose; part of the transportables file.
struct PositionData {
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};

  PositionData() = default;
  PositionData(const engine::Vector3& position, const engine::Quaternion& rotation)
      : Position(position), Rotation(rotation) {}

  template <class V>
  void Fields(V& v) {
    v("Position", Position);
    v("Rotation", Rotation);
  }
  bool operator==(const PositionData&) const = default;
};

// An item and where it is.
struct ItemPosition {
  game::Item* Item = nullptr;
  PositionData Position;
};

// The tracked placement of one existing item. The tracking tells placements
// apart by identity (two items of one kind are two placements with one Id), so
// they are shared, never copied.
class ItemSceneTransform {
public:
  ItemSceneTransform(const engine::Vector3& position, const engine::Quaternion& rotation, std::string scene,
                     std::string id, std::string storageId, std::string path)
      : Position(position), Rotation(rotation), Scene(std::move(scene)), Id(std::move(id)),
        StorageId(std::move(storageId)), Path(std::move(path)) {}
  ItemSceneTransform(const ItemSceneTransform&) = delete;
  ItemSceneTransform& operator=(const ItemSceneTransform&) = delete;

  engine::Vector3 Position;
  engine::Quaternion Rotation;
  std::string Scene;      // scene path
  std::string Id;         // item kind id
  std::string StorageId;  // the holding storage's id; empty while the item lies free
  std::string Path;       // resources path of the item's template

  engine::Event<> OnSceneChanged;

  void SetScene(std::string scene) {
    Scene = std::move(scene);
    OnSceneChanged.Raise();
  }
  void SetStorage(const IItemStoring* storage) { StorageId = storage ? storage->Id() : std::string(); }
  // Takes the pose, and the template path of the record's item (none without an
  // item). A template because the item's class sits above this layer.
  template <class TItemPosition = ItemPosition>
  void SetItemPosition(const TItemPosition& position) {
    Position = position.Position.Position;
    Rotation = position.Position.Rotation;
    Path = position.Item ? std::string(position.Item->ResourcesPath()) : std::string();
  }
  // Whether a plot state restores this free item.
  template <class TFilter>
  bool Validate(const TFilter& filter) const {
    return filter.Validate(Path);
  }
};

using ItemSceneTransformPtr = std::shared_ptr<ItemSceneTransform>;

// The handler of one placement's scene change, removed by Unsubscribe.
class ItemSceneTransformSubscriptions : public ISubscription {
public:
  ItemSceneTransformSubscriptions(ItemSceneTransformPtr transform, std::function<void()> action)
      : _transform(std::move(transform)), _token(_transform->OnSceneChanged.Subscribe(std::move(action))) {}
  void Unsubscribe() override {
    if (!_transform) return;
    _transform->OnSceneChanged.Unsubscribe(_token);
    _transform.reset();
  }

private:
  ItemSceneTransformPtr _transform;
  engine::EventToken _token;
};

}  // namespace game
