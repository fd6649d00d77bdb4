/*
 * Drives a slider with simulated pointer events and checks when it reports that a change has
 * ended. The scene is loaded from JSON once, and the same slider goes through a table of press and
 * release points. Each row presses, drags in several moves and lets go, then compares the number
 * of end events with the expected one.
 */
#include <gtest/gtest.h>

#include "engine/modules/register_engine_types.h"
#include "engine/scene/world.h"
#include "engine/ui/event_system.h"
#include "game/base/register_base_types.h"
#include "game/base/ui/slider_extension.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// A 400 x 40 slider in the middle of a 1920 x 1080 canvas, with a handle on it,
// and another image above it.
const char* kScene = R"({"objects": [
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}, {"type": "RectTransform"}]},
  {"name": "Volume", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"sizeDelta": [400, 40]}}, {"type": "Image"}, {"type": "SliderExtension"}]},
  {"name": "Handle", "parent": "Canvas/Volume", "components": [
     {"type": "RectTransform", "fields": {"sizeDelta": [40, 40]}}, {"type": "Image"}]},
  {"name": "Elsewhere", "parent": "Canvas", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [0, 300], "sizeDelta": [100, 100]}}, {"type": "Image"}]}]})";

TEST(SliderExtension, TheChangeEndsOnceWhenThePressingPointerIsLetGoWhereverThatIs) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) { dir.Write("Scenes/A.json", kScene); });
  // Both sets of types must be known before the scene loads, since its JSON names components such
  // as "SliderExtension" as strings.
  engine::RegisterEngineTypes(engine->Types());
  RegisterBaseTypes(engine->Types());
  ASSERT_NE(engine->Scenes().LoadScene("Scenes/A"), nullptr);
  auto* slider = engine::World::Get().FindObject("Canvas/Volume")->GetComponent<SliderExtension>();
  ASSERT_NE(slider, nullptr);
  int ends = 0;
  float valueAtEnd = -1;
  slider->OnChangingEnd.Subscribe([&] {
    ++ends;
    // Stored at the moment of the event, so a slider that took its last value only afterwards
    // would fail the comparison below.
    valueAtEnd = slider->Value();
  });
  engine::ui::EventSystem& events = engine::ui::EventSystem::Get();

  // The slider is centred at (960, 540) and covers x from 760 to 1160 and y from 520 to 560. The
  // other image is centred 300 higher, at (960, 840). A press at (800, 540) therefore hits the
  // slider, while (100, 100) hits nothing.
  struct Case {
    const char* where;
    engine::Vector2 press;
    engine::Vector2 release;
    bool ends;
  } cases[] = {{"on the slider", {800, 540}, {1100, 540}, true},
               {"on its handle", {800, 540}, {960, 540}, true},
               {"on another image", {800, 540}, {960, 840}, true},
               {"on nothing", {800, 540}, {100, 100}, true},
               {"pressed elsewhere, let go on the slider", {960, 840}, {1100, 540}, false}};
  for (const Case& c : cases) {
    ends = 0;
    events.PointerDown(c.press);
    // A drag of several moves ends once, after the slider took its last value.
    events.PointerMove(c.press + engine::Vector2{20, 0});
    events.PointerMove(c.press + engine::Vector2{40, 0});
    events.PointerMove(c.release);
    events.PointerUp(c.release);
    // In the last row the press belongs to the other image, so letting go over the slider must not
    // count as the end of a change.
    EXPECT_EQ(ends, c.ends ? 1 : 0) << c.where;
    if (c.ends) {
      EXPECT_EQ(valueAtEnd, slider->Value()) << c.where;
    }
  }
}

}  // namespace
}  // namespace game
