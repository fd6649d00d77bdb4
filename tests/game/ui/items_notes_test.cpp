/*
 * Checks the path from a table to the marks on its notes. The first test hands a list of kinds to
 * one ItemsNote directly; the second lets UpdateItemsNotes read the table's slots and pass their
 * state on, first on ActivateNotes() and then on each put that the table reports. Objects whose
 * components need their fields set are kept inactive until those fields are filled.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ui/items_notes.h"
#include "game/world/item.h"
#include "game/world/storages.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::ui_test {
namespace {

TEST_F(UiFixture, ANoteShowsTheKindsOnTheTableAndLogsTheKindsItLacks) {
  EntityData apple, key, saw;
  engine::GameObject& note = Object("Note");
  engine::GameObject& appleMark = Object("Apple", &note);
  engine::GameObject& keyMark = Object("Key", &note);
  // The marks begin in the reverse of the expected state, so both have to be switched by the
  // update.
  keyMark.SetActive(false);
  auto& items = note.AddComponent<ItemsNote>();
  SetField(items, "_objects",
           engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<engine::GameObject>>{
               {engine::Ref<EntityData>(&apple), engine::Ref<engine::GameObject>(&appleMark)},
               {engine::Ref<EntityData>(&key), engine::Ref<engine::GameObject>(&keyMark)}});
  engine::ScopedLogCapture log;
  // The order of the list matters: the kind that has no mark comes before the key, which must
  // still be handled after the error.
  items.UpdateObjects({{&apple, false}, {&saw, true}, {&key, true}});
  EXPECT_FALSE(appleMark.ActiveSelf());
  EXPECT_TRUE(keyMark.ActiveSelf()) << "the kind after the missing one is still shown";
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot get object by EntityData"));
}

}  // namespace
}  // namespace game::ui_test

namespace game::ui_test {
namespace {

// A table of two kinds with empty slots, a note of the first kind only.
TEST_F(UiFixture, TheNotesShowWhenActivatedAndFollowEachItemPutOnTheTable) {
  EntityData hammer, rope;
  engine::GameObject& tableObject = Object("Table");
  // The table stays inactive while its slots are filled and is activated only afterwards, so it
  // never becomes active without its storages.
  tableObject.SetActive(false);
  auto& table = tableObject.AddComponent<ItemsTable>();
  engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<StoragePoint>> slots;
  slots.Set(engine::Ref<EntityData>(&hammer), engine::Ref<StoragePoint>(&Object("Hammer").AddComponent<StoragePoint>()));
  slots.Set(engine::Ref<EntityData>(&rope), engine::Ref<StoragePoint>(&Object("Rope").AddComponent<StoragePoint>()));
  SetField(table, "_storages", slots);
  tableObject.SetActive(true);

  engine::GameObject& notesObject = Object("Notes");
  // ActivateNotes() is what must activate this object, so it starts off. The cutscene note starts
  // on and has to go off in the same call.
  notesObject.SetActive(false);
  engine::GameObject& cutsceneNote = Object("CutsceneNote");
  engine::GameObject& hammerMark = Object("HammerMark", &notesObject);
  auto& note = Object("Note", &notesObject).AddComponent<ItemsNote>();
  SetField(note, "_objects",
           engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<engine::GameObject>>{
               {engine::Ref<EntityData>(&hammer), engine::Ref<engine::GameObject>(&hammerMark)}});
  auto& notes = notesObject.AddComponent<UpdateItemsNotes>();
  SetField(notes, "_table", engine::Ref<ItemsTable>(&table));
  SetField(notes, "_cutsceneNote", engine::Ref<engine::GameObject>(&cutsceneNote));
  SetField(notes, "_notes", std::vector<engine::Ref<ItemsNote>>{engine::Ref<ItemsNote>(&note)});

  engine::ScopedLogCapture log;
  notes.ActivateNotes();
  EXPECT_TRUE(notesObject.ActiveSelf());
  EXPECT_FALSE(cutsceneNote.ActiveSelf());
  EXPECT_FALSE(hammerMark.ActiveSelf()) << "the hammer's slot is empty";
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot get object by EntityData")) << "no mark for the rope";

  // The mark is turned on by hand because the hammer's slot stays empty: raising the event puts
  // nothing in it. An update therefore shows as the mark going off again, and a mark that stays on
  // means that no update ran.
  hammerMark.SetActive(true);
  Item& item = Object("Item").AddComponent<Item>();
  table.OnPickup().Raise(item);
  EXPECT_FALSE(hammerMark.ActiveSelf()) << "a put updates the notes while they are enabled";
  hammerMark.SetActive(true);
  // With the notes' object inactive the same event must leave the mark alone, so the listening
  // ends when the object is disabled.
  notesObject.SetActive(false);
  table.OnPickup().Raise(item);
  EXPECT_TRUE(hammerMark.ActiveSelf()) << "disabled notes do not listen";
}

}  // namespace
}  // namespace game::ui_test
