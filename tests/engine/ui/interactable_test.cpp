// Interactable, alpha and ray blocking through nested canvas groups; who may be clicked.
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

// Canvas / Outer (group) / Inner (group) / Button (with a Text child), plus a plain image.
const char* kNested = R"(
  {"name": "Canvas", "components": [{"type": "Canvas"}, {"type": "GraphicRaycaster"}]},
  {"name": "Outer", "parent": "Canvas", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}]},
  {"name": "Inner", "parent": "Canvas/Outer", "components": [{"type": "CanvasGroup", "fields": {"alpha": 0.5}}]},
  {"name": "Button", "parent": "Canvas/Outer/Inner", "components": [{"type": "Image", "fields": {"color": [1, 1, 1, 0.8]}},
                                                                    {"type": "Button"}]},
  {"name": "Label", "parent": "Canvas/Outer/Inner/Button", "components": [{"type": "Text"}]},
  {"name": "Picture", "parent": "Canvas", "components": [{"type": "Image"}]})";

// Each test starts from the kNested scene, changes flags on the groups or the button, and asks
// what the button makes of it: whether it is interactable, how opaque it is, or what a click
// returns. The answer is worked out from the objects above the button at the time of asking, so
// the order of the changes matters within a test. The accessors look their component up by path on
// each call and so stay usable after the scene is loaded again.
class CanvasGroups : public ui_testing::UiTest {
public:
  void SetUp() override { ASSERT_TRUE(Load(kNested)); }
  // These are public because the lambdas in the click table reach them through a CanvasGroups
  // reference, which C++ does not allow for protected members.
  CanvasGroup& Outer() { return Get<CanvasGroup>("Canvas/Outer"); }
  CanvasGroup& Inner() { return Get<CanvasGroup>("Canvas/Outer/Inner"); }
  Button& TheButton() { return Get<Button>("Canvas/Outer/Inner/Button"); }
};

TEST_F(CanvasGroups, InteractableFollowsTheWidgetAndEveryGroupAbove) {
  EXPECT_TRUE(TheButton().IsInteractable());
  Outer().SetInteractable(false);
  EXPECT_FALSE(TheButton().IsInteractable());
  // Ignoring parents ends the upward walk at Inner, so the flag that is still off on Outer no
  // longer reaches the button.
  Inner().SetIgnoreParentGroups(true);
  EXPECT_TRUE(TheButton().IsInteractable());
  Inner().SetInteractable(false);
  EXPECT_FALSE(TheButton().IsInteractable());
  // Disabling Inner takes away its ignoreParentGroups as well as its own flag.
  Inner().SetEnabled(false);  // a disabled group does not count; the outer one counts again
  EXPECT_FALSE(TheButton().IsInteractable());
  Outer().SetInteractable(true);
  EXPECT_TRUE(TheButton().IsInteractable());
  TheButton().SetInteractable(false);
  EXPECT_FALSE(TheButton().IsInteractable());
}

TEST_F(CanvasGroups, AlphasMultiplyAndAreClamped) {
  // The image's own 0.8 is multiplied by both groups: 0.8 x 0.5 x 0.5 = 0.2.
  EXPECT_FLOAT_EQ(Get<Image>("Canvas/Outer/Inner/Button").VisibleAlpha(), 0.8f * 0.25f);
  Outer().SetAlpha(3);
  // 3 is clamped to 1, so only Inner's 0.5 is left. Resolve covers the groups alone and leaves out
  // the image's 0.8.
  EXPECT_FLOAT_EQ(Outer().Alpha(), 1);
  EXPECT_FLOAT_EQ(CanvasGroup::Resolve(Find("Canvas/Outer/Inner/Button")).alpha, 0.5f);
}

// Each row makes one change to a fresh scene and clicks one object. A click on Label, which has no
// handler, is passed up to the button, while Picture has no receiver on itself or above it.
TEST_F(CanvasGroups, ClickChecksWhatAPlayerCouldClick) {
  struct Case {
    const char* name;
    std::function<void(CanvasGroups&)> change;
    const char* target;
    ClickResult expected;
  };
  const Case cases[] = {
      {"plain", [](CanvasGroups&) {}, "Canvas/Outer/Inner/Button", ClickResult::Ok},
      {"child of the button", [](CanvasGroups&) {}, "Canvas/Outer/Inner/Button/Label", ClickResult::Ok},
      {"no receiver", [](CanvasGroups&) {}, "Canvas/Picture", ClickResult::NotAWidget},
      {"inactive", [](CanvasGroups& t) { t.Find("Canvas/Outer").SetActive(false); }, "Canvas/Outer/Inner/Button",
       ClickResult::Inactive},
      {"own flag", [](CanvasGroups& t) { t.TheButton().SetInteractable(false); }, "Canvas/Outer/Inner/Button",
       ClickResult::NotInteractable},
      {"disabled button", [](CanvasGroups& t) { t.TheButton().SetEnabled(false); }, "Canvas/Outer/Inner/Button",
       ClickResult::NotInteractable},
      {"group above", [](CanvasGroups& t) { t.Outer().SetInteractable(false); }, "Canvas/Outer/Inner/Button/Label",
       ClickResult::NotInteractable},
      {"rays blocked", [](CanvasGroups& t) { t.Inner().SetBlocksRaycasts(false); }, "Canvas/Outer/Inner/Button",
       ClickResult::Blocked},
      {"raycaster off",
       [](CanvasGroups& t) { t.Find("Canvas").GetComponent<GraphicRaycaster>()->SetEnabled(false); },
       "Canvas/Outer/Inner/Button", ClickResult::Blocked},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reload undoes the previous row's change, so rows do not affect each other and can be
    // reordered.
    ASSERT_TRUE(Load(kNested));
    int clicks = 0;
    // The listener is added before the change, so a click that is refused but still delivered
    // would be counted.
    TheButton().onClick.AddListener([&] { ++clicks; });
    c.change(*this);
    EXPECT_EQ(EventSystem::Get().Click(Find(c.target)), c.expected);
    // The result and the effect must agree: one event for Ok, none for a refusal.
    EXPECT_EQ(clicks, c.expected == ClickResult::Ok ? 1 : 0);
  }
}

}  // namespace
}  // namespace engine::ui
