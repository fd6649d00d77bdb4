#pragma once
// The treehouse's check-list notes of the items table.
//   ItemsNote: UpdateObjects shows, for each item kind, the note's object of that
//   kind exactly while the kind lies on the table; a kind the note has no object
//   for is an error, and the rest go on.
//   UpdateItemsNotes: while enabled, every item put on the table updates the
//   notes. ActivateNotes shows the notes (and hides the cut-scene's note) and
//   updates them.
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/ordered_map.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "game/base/utils/entity_data.h"
#include "game/base/utils/subscriptions.h"
#include "game/world/items_table.h"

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

class UpdateItemsNotes : public engine::Component {
public:
  void ActivateNotes() {
    gameObject().SetActive(true);
    if (engine::GameObject* note = _cutsceneNote.Get()) note->SetActive(false);
    UpdateNotes();
  }
  void UpdateNotes() {
    ItemsTable* table = _table.Get();
    if (!table) return;
    const std::vector<std::pair<EntityData*, bool>> items = table->GetItemsState();
    for (const engine::Ref<ItemsNote>& note : _notes)
      if (ItemsNote* n = note.Get()) n->UpdateObjects(items);
  }
  void OnItemCollected(Item&) { UpdateNotes(); }

  template <class V>
  void Fields(V& v) {
    v("_table", _table);
    v("_cutsceneNote", _cutsceneNote);
    v("_notes", _notes);
  }

protected:
  void OnEnable() override {
    if (ItemsTable* table = _table.Get())
      _subscriptions.Add(Subscribe(table->OnPickup(), [this](Item& item) { OnItemCollected(item); }));
  }
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<ItemsTable> _table;
  engine::Ref<engine::GameObject> _cutsceneNote;
  std::vector<engine::Ref<ItemsNote>> _notes;
  Subscriptions _subscriptions;
};

}  // namespace game
