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

TEST(SliderExtension, TheChangeEndsOnlyWhenThePointerIsLetGoOverTheSlider) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) { dir.Write("Scenes/A.json", kScene); });
  engine::RegisterEngineTypes(engine->Types());
  RegisterBaseTypes(engine->Types());
  ASSERT_NE(engine->Scenes().LoadScene("Scenes/A"), nullptr);
  auto* slider = engine::World::Get().FindObject("Canvas/Volume")->GetComponent<SliderExtension>();
  ASSERT_NE(slider, nullptr);
  int ends = 0;
  slider->OnChangingEnd.Subscribe([&] { ++ends; });
  engine::ui::EventSystem& events = engine::ui::EventSystem::Get();

  struct Case {
    const char* where;
    engine::Vector2 release;
    bool ends;
  } cases[] = {{"on the slider", {1100, 540}, true},
               {"on its handle", {960, 540}, true},
               {"on another image", {960, 840}, false},
               {"on nothing", {100, 100}, false}};
  for (const Case& c : cases) {
    ends = 0;
    events.PointerDown({800, 540});
    events.PointerMove(c.release);
    events.PointerUp(c.release);
    EXPECT_EQ(ends, c.ends ? 1 : 0) << c.where;
  }
}

}  // namespace
}  // namespace game
