#pragma once
// The poses of movable scene objects of every scene of the run, by the
// objects' unique ids ("Transportables", with the run progress), and the
// component that marks such an object.
#include <string>

#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/unique_id.h"
#include "game/base/contracts/item_placement.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/progress_serializer.h"

namespace game {

struct EntityPosition {
  PositionData Position;
  std::string Id;

  EntityPosition() = default;
  EntityPosition(const engine::Vector3& position, const engine::Quaternion& rotation, std::string id)
      : Position(position, rotation), Id(std::move(id)) {}

  template <class V>
  void Fields(V& v) {
    v("Position", Position);
    v("Id", Id);
  }
  bool operator==(const EntityPosition&) const = default;
};

class TransportableTracking : public JsonSerialize, public IProgressSerializer {
public:
  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;
  TransportableTracking();

  // Stores the pose under its Id; a replaced id keeps its place.
  void SetPosition(const EntityPosition& position) { _positions.Set(position.Id, position); }
  bool TryGetPosition(const std::string& id, EntityPosition& position) const;

  // Writes every pose, an empty array too.
  bool Save() override;
  // False, and empty, for a missing or damaged file (duplicate ids included).
  bool TryLoad() override;
  void Clear() override { _positions.clear(); }

private:
  engine::OrderedMap<std::string, EntityPosition> _positions;
};

// A movable scene object whose pose is saved, named by its unique-id component.
class TransportableEntity : public engine::Component {
public:
  // The empty text without a unique-id component.
  std::string Id() const { return _id ? _id->Id() : std::string(); }
  // The current world pose; an object without an id is logged and still given.
  EntityPosition GetPosition() const;
  void SetPosition(const engine::Vector3& position, const engine::Quaternion& rotation);

  template <class V>
  void Fields(V& v) {
    v("_id", _id);
  }

private:
  engine::Ref<engine::UniqueId> _id;
};

}  // namespace game
