#pragma once
// ItemsNote: a check-list note of the items table. UpdateObjects shows, for each
// item kind, the note's object of that kind exactly while the kind lies on the
// table; a kind the note has no object for is an error, and the rest go on.
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/utils/entity_data.h"

namespace game {

class ItemsNote : public engine::Component {
public:
  void UpdateObjects(const std::vector<std::pair<EntityData*, bool>>& items) {
    for (const auto& [kind, onTable] : items) {
      auto found = _objects.find(engine::Ref<EntityData>(kind));
      engine::GameObject* object = found == _objects.end() ? nullptr : found->second.Get();
      if (!object) {
        engine::Log::Error("Cannot get object by EntityData");
        continue;
      }
      object->SetActive(onTable);
    }
  }

  template <class V>
  void Fields(V& v) {
    v("_objects", _objects);
  }

private:
  engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<engine::GameObject>> _objects;
};

}  // namespace game
