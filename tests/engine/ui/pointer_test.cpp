// Pointers by screen position: what is on top, down/up/click routing, drags, content-configured pointer events.
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/scroll_rect.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

// Handlers append to this shared list what they received, and the tests compare it with the
// expected calls in order. It is global because the scene loader creates the Recorder components,
// leaving no place to hand them a list. SetUp empties it and loads kScene, then each test sends
// presses, moves and releases at screen positions. Those positions are pixels from the lower-left
// corner of a 1920 x 1080 screen, so they depend on the layout in kScene.
std::vector<std::string> g_calls;

class Recorder : public Component {
public:
  // Content calls this by name with the text from its "argument" field; Corner with "down" gives
  // "Corner down".
  void Note(const std::string& what) { g_calls.push_back(gameObject().Name() + " " + what); }
};

// This stands before the Button among Second's components, so its exception comes while the
// button's own click handler is still waiting to run.
class Thrower : public Component, public IPointerClickHandler {
public:
  void OnPointerClick(PointerEventData&) override { throw std::runtime_error("broken"); }
};

// A full-screen canvas holding two buttons that overlap in the middle, a scroll view and a trigger.
const char* kScene = R"(
  {"name": "Low", "components": [{"type": "Canvas", "fields": {"sortingOrder": 0}}, {"type": "GraphicRaycaster"}]},
  {"name": "First", "parent": "Low", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [-40, 0], "sizeDelta": [100, 100]}},
     {"type": "Image"}, {"type": "Button"}]},
  {"name": "Second", "parent": "Low", "components": [
     {"type": "RectTransform", "fields": {"anchoredPosition": [40, 0], "sizeDelta": [100, 100]}},
     {"type": "Image"}, {"type": "Thrower"}, {"type": "Button"}]},
  {"name": "High", "components": [{"type": "Canvas", "fields": {"sortingOrder": 5, "scaleFactor": 2}},
                                  {"type": "GraphicRaycaster"}]},
  {"name": "Corner", "parent": "High", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 50]}},
     {"type": "Image"},
     {"type": "PointerEventTrigger", "fields": {
        "onPointerDown": [{"target": {"$ref": "High/Corner"}, "method": "Note", "argument": "down"}],
        "onPointerUp": [{"target": {"$ref": "High/Corner"}, "method": "Note", "argument": "up"}],
        "onPointerClick": [{"target": {"$ref": "High/Corner"}, "method": "Note", "argument": "click"}]}},
     {"type": "Recorder"}]},
  {"name": "Hidden", "parent": "High", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0], "sizeDelta": [50, 50]}},
     {"type": "Image", "fields": {"raycastTarget": false}}]},
  {"name": "View", "parent": "Low", "components": [
     {"type": "RectTransform", "fields": {"anchorMin": [1, 0], "anchorMax": [1, 0], "pivot": [1, 0], "sizeDelta": [200, 200]}},
     {"type": "Image"}, {"type": "ScrollRect", "fields": {"content": {"$ref": "Low/View/Content"}}}]},
  {"name": "Content", "parent": "Low/View", "components": [
     {"type": "RectTransform", "fields": {"sizeDelta": [200, 600]}}]},
  {"name": "Item", "parent": "Low/View/Content", "components": [
     {"type": "RectTransform", "fields": {"sizeDelta": [200, 600]}}, {"type": "Image"}, {"type": "Button"}]})";

class Pointers : public ui_testing::UiTest {
protected:
  // The list must be cleared here because it outlives the fixture. Recorder, its method Note and
  // Thrower are registered in the callback, which Load runs before it opens the scene that uses
  // them.
  void SetUp() override {
    g_calls.clear();
    ASSERT_TRUE(Load(kScene, "", {}, [](TypeRegistry& t) {
      t.Component<Recorder>();
      t.Method<Recorder>("Note", &Recorder::Note);
      t.Component<Thrower>();
    }));
    // The lambda keeps the pointer itself, which stays valid because it points at a string
    // literal.
    for (const char* name : {"Low/First", "Low/Second", "Low/View/Content/Item"})
      Get<Button>(name).onClick.AddListener([name] { g_calls.push_back(std::string(name) + " clicked"); });
  }
  EventSystem& Events() { return EventSystem::Get(); }
};

TEST_F(Pointers, TheTopGraphicIsHitFirst) {
  // The middle of the screen: both buttons overlap; the later sibling is on top.
  std::vector<RaycastResult> hits = Events().RaycastAll({960, 540});
  // First spans x 870 to 970 and Second 950 to 1050, so 960 is inside both. The size is asserted
  // because the next lines index the list.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].gameObject->Name(), "Second");
  EXPECT_EQ(hits[1].gameObject->Name(), "First");
  // The high canvas (scale 2) covers 100 x 100 screen pixels at the corner; its target-less image is skipped.
  hits = Events().RaycastAll({99, 99});
  ASSERT_EQ(hits.size(), 1u);
  EXPECT_EQ(hits[0].gameObject->Name(), "Corner");
  // The corner image ends at 50 units x scale 2 = 100 pixels, so 101 is just past it.
  EXPECT_TRUE(Events().RaycastAll({101, 50}).empty());
}

// The first press and release both land on First, which ends at 970 and starts left of Second's
// 950. The second release misses it, so the list holds one click instead of two.
TEST_F(Pointers, AClickNeedsTheReleaseOverWhatTookThePress) {
  Events().PointerDown({900, 540});  // First only
  Events().PointerUp({905, 545});
  Events().PointerDown({900, 540});
  Events().PointerUp({10, 1000});  // released over nothing
  EXPECT_EQ(g_calls, std::vector<std::string>{"Low/First clicked"});
}

TEST_F(Pointers, AThrowingHandlerIsLoggedAndTheOthersRun) {
  ScopedLogCapture log;
  // 1000 is over Second only, as First ends at 970.
  Events().PointerDown({1000, 540});
  Events().PointerUp({1000, 540});
  // The log entry names the object and the handler, and the exception does not leave PointerUp.
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in Second.OnPointerClick: broken"));
  EXPECT_EQ(g_calls, std::vector<std::string>{"Low/Second clicked"});
}

TEST_F(Pointers, ContentConfiguresPointerEvents) {
  // Both points lie inside the corner's 100 x 100 pixels, so the release also counts as a click.
  // The up event is raised before the click.
  Events().PointerDown({20, 20});
  Events().PointerUp({30, 30});
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Corner down", "Corner up", "Corner click"}));
}

TEST_F(Pointers, DraggingAScrollViewCancelsTheClickOfAButtonInIt) {
  ScrollRect& view = Get<ScrollRect>("Low/View");
  // 1 is the top of the content, where a scroll view starts.
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 1);
  // The view covers x 1720 to 1920 and y 0 to 200, so this presses the item's button inside it.
  Events().PointerDown({1800, 100});
  Events().PointerMove({1800, 105});  // below the drag threshold
  // The 5 pixels moved before the drag began are not scrolled: 305 - 105 = 200, and 1 - 200 / 400
  // = 0.5. Dragging up brings lower content into view, so the position falls.
  Events().PointerMove({1800, 305});  // 200 of the 400 units the content reaches beyond the view
  EXPECT_TRUE(view.IsDragging());
  EXPECT_FLOAT_EQ(view.VerticalNormalizedPosition(), 0.5f);
  Events().PointerUp({1800, 305});
  EXPECT_FALSE(view.IsDragging());
  // The button took the press, but once the drag started it gets no click on release.
  EXPECT_TRUE(g_calls.empty());
  // Without a drag the button gets its click.
  Events().PointerDown({1800, 100});
  // These 5 pixels stay below the threshold, so the press remains a click although the pointer
  // moved.
  Events().PointerMove({1800, 105});
  Events().PointerUp({1800, 105});
  EXPECT_EQ(g_calls, std::vector<std::string>{"Low/View/Content/Item clicked"});
}

}  // namespace
}  // namespace engine::ui
