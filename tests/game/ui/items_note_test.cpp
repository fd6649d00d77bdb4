/*
 * Checks that one ItemsNote switches its marks to match a list of kinds and flags, and that a kind
 * without a mark is logged and skipped.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/ui/items_note.h"
#include "tests/game/ui/ui_fixture.h"

namespace game::ui_test {
namespace {

TEST_F(UiFixture, ANoteShowsTheKindsOnTheTableAndLogsTheKindsItLacks) {
  EntityData apple, key, saw;
  engine::GameObject& note = Object("Note");
  engine::GameObject& appleMark = Object("Apple", &note);
  engine::GameObject& keyMark = Object("Key", &note);
  // Each mark starts opposite to what is expected, apple on and key off, so an update that did
  // nothing would fail both checks.
  keyMark.SetActive(false);
  auto& items = note.AddComponent<ItemsNote>();
  SetField(items, "_objects",
           engine::OrderedMap<engine::Ref<EntityData>, engine::Ref<engine::GameObject>>{
               {engine::Ref<EntityData>(&apple), engine::Ref<engine::GameObject>(&appleMark)},
               {engine::Ref<EntityData>(&key), engine::Ref<engine::GameObject>(&keyMark)}});
  engine::ScopedLogCapture log;
  // The unlisted saw stands between the two known kinds, so stopping at the error would leave the
  // key's mark off.
  items.UpdateObjects({{&apple, false}, {&saw, true}, {&key, true}});
  EXPECT_FALSE(appleMark.ActiveSelf());
  EXPECT_TRUE(keyMark.ActiveSelf()) << "the kind after the missing one is still shown";
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Cannot get object by EntityData"));
}

}  // namespace
}  // namespace game::ui_test
