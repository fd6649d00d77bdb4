#pragma once
// Item use beside a player rig: items of the kinds built in code (one
// EntityData per kind id, shared, as content shares the kind's asset), the
// analytics pairs reported meanwhile ("name=value"), and a table with a slot per
// kind it is given.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "game/publisher/analytics_manager.h"
#include "game/world/items_table.h"
#include "game/world/storages.h"
#include "tests/game/world/items_fixture.h"

namespace game::world_test {

// Every LogParameter as "name=value".
class PairsRecorder : public Analytics::IAnalyticsProvider {
public:
  std::vector<std::string> pairs;
  void LogEvent(std::string_view, std::span<const Analytics::Parameter>) override {}
  void LogProperty(std::string_view name, const AnalyticsValue& value) override {
    pairs.push_back(std::string(name) + "=" + value.ToText());
  }
};

class ItemUseFixture : public ItemsFixture {
protected:
  ItemUseFixture() { AnalyticsManager::Instance().AddProvider(recorder_); }
  // The collectors follow the player's hands: they go before the rig does.
  void TearDown() override {
    for (engine::GameObject* go : followers_) engine::Destroy(*go);
    Frames(1);
  }

  EntityData& SharedKind(const std::string& id) {
    auto found = shared_.find(id);
    if (found != shared_.end()) return *found->second;
    return *(shared_[id] = &Kind(id));
  }
  // A free item of class T and kind `id`, awake.
  template <class T>
  T& MakeKind(const std::string& id, const engine::Vector3& at = {0, 0.1f, 3}) {
    T& item = MakeItem<T>(id, at, id);
    SetField(item, "_data", engine::Ref<EntityData>(&SharedKind(id)));
    return item;
  }
  StoragePoint& MakeSlot(const std::string& name, engine::Transform* parent = nullptr) {
    engine::GameObject& go = Sleeping(name);
    if (parent) go.transform().SetParent(parent, false);
    StoragePoint& slot = go.AddComponent<StoragePoint>();
    SetField(slot, "_storageType", StorageType::Table);
    Wake(go);
    return slot;
  }
  // A table with an empty slot for each kind id, its lists counting into starts_ and invalids_.
  ItemsTable& MakeTable(const std::vector<std::string>& kinds) {
    engine::GameObject& go = Sleeping("Table", {0, 1, 2});
    ItemsTable& table = go.AddComponent<ItemsTable>();
    engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<StoragePoint>> slots;
    for (const std::string& kind : kinds)
      slots.Set(engine::Ref<EntityData>(&SharedKind(kind)), engine::Ref<StoragePoint>(&MakeSlot(kind, &go.transform())));
    SetField(table, "_storages", slots);
    SetField(table, "_startInteraction", CountingEvents(starts_));
    SetField(table, "_invalidInteraction", CountingEvents(invalids_));
    table.Construct(*rig_->player);
    Wake(go);
    followers_.push_back(&go);
    return table;
  }
  StoragePoint& SlotOf(ItemsTable& table, const std::string& kind) {
    return *table.transform().Find(kind)->gameObject().GetComponent<StoragePoint>();
  }

  std::shared_ptr<PairsRecorder> recorder_ = std::make_shared<PairsRecorder>();
  std::map<std::string, EntityData*> shared_;
  std::vector<engine::GameObject*> followers_;
  int starts_ = 0, invalids_ = 0;
};

}  // namespace game::world_test
