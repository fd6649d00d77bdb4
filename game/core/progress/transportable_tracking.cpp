/*
 * Stores object poses by id for the run, and lets a scene component turn its transform into such a
 * record and take a pose back. The two halves do not call each other: other code carries the
 * records between them.
 */
#include "game/core/progress/transportable_tracking.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "game/base/serialization/wrapper.h"
#include "game/base/string_keys.h"
#include "game/core/progress/saved_tables.h"

namespace game {

TransportableTracking::TransportableTracking() : JsonSerialize(StringKeys::ProgressFolder) {}

bool TransportableTracking::TryGetPosition(const std::string& id, EntityPosition& position) const {
  const EntityPosition* stored = _positions.TryGet(id);
  // On a miss the caller's position keeps its old value.
  if (!stored) return false;
  position = *stored;
  return true;
}

bool TransportableTracking::Save() {
  engine::Log::Info("Save transportables in file");
  return JsonSerialize::Save(Wrapper(TableRecords(_positions)), StringKeys::TransportablesKey);
}

bool TransportableTracking::TryLoad() {
  engine::Log::Info("Load transportables from file");
  auto table = LoadSavedTable<EntityPosition>(*this, StringKeys::TransportablesKey);
  // A failed read leaves an empty table, not the poses held before it.
  _positions = table ? std::move(*table) : engine::OrderedMap<std::string, EntityPosition>{};
  return table.has_value();
}

EntityPosition TransportableEntity::GetPosition() const {
  std::string id = Id();
  // Logged because poses are keyed by id: objects without one would all share the empty key.
  if (id.empty()) engine::Log::Error("Object named " + gameObject().Name() + " has no id");
  return EntityPosition(transform().Position(), transform().Rotation(), std::move(id));
}

void TransportableEntity::SetPosition(const engine::Vector3& position, const engine::Quaternion& rotation) {
  // Logs the pose about to be applied, not the one the object has now.
  engine::Log::Info("Name {0} Position {1}, Rotation {2}, Id {3}", gameObject(), position, rotation, Id());
  transform().SetPositionAndRotation(position, rotation);
}

}  // namespace game
