// Widget state and events: toggles and groups, sliders, dropdowns, input fields, scroll views.
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

using ui_testing::kCanvas;

// Scenes here are built from JSON text: this makes one object with a RectTransform and one widget,
// and the tests join such objects to kCanvas with commas. They then look the widget up, subscribe
// to its events, and drive it by setters or by the EventSystem. What the listeners recorded shows
// both which changes took effect and which were rightly silent. The arguments are pasted in
// unescaped, so names must need no escaping, and fields and rect must be complete JSON objects;
// "{}" keeps the defaults.
std::string Widget(const std::string& name, const std::string& type, const std::string& fields = "{}",
                   const std::string& parent = "Canvas", const std::string& rect = "{}") {
  return R"({"name": ")" + name + R"(", "parent": ")" + parent + R"(", "components": [{"type": "RectTransform", "fields": )" +
         rect + R"(}, {"type": ")" + type + R"(", "fields": )" + fields + "}]}";
}

class Widgets : public ui_testing::UiTest {};

// Of the five changes, two raise: the first switch to true and the click. Setting the present
// value is silent, and so is SetIsOnWithoutNotify, which still changes the state, so the click
// flips false back to true.
TEST_F(Widgets, ToggleRaisesOnlyWhenTheValueChanges) {
  ASSERT_TRUE(Load(std::string(kCanvas) + "," + Widget("T", "Toggle", R"({"isOn": false})")));
  Toggle& t = Get<Toggle>("Canvas/T");
  std::vector<bool> seen;
  t.onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  t.SetIsOn(false);
  t.SetIsOn(true);
  t.SetIsOn(true);
  t.SetIsOnWithoutNotify(false);
  EXPECT_EQ(EventSystem::Get().Click(t.gameObject()), ClickResult::Ok);
  EXPECT_EQ(seen, (std::vector<bool>{true, true}));
  EXPECT_TRUE(t.IsOn());
}

class ToggleGroups : public ui_testing::UiTest {
protected:
  // Loads a group with the toggles A, B and C, where C starts off, and records their events by
  // name. The listeners are attached after loading, so the log holds only later changes, including
  // those made when the group starts. It is cleared first because tests call this twice.
  void LoadGroup(bool allowSwitchOff, const char* onA, const char* onB) {
    log.clear();
    auto toggle = [](const char* name, const char* on) {
      return Widget(name, "Toggle", std::string(R"({"isOn": )") + on + R"(, "group": {"$ref": "Canvas/Group"}})");
    };
    ASSERT_TRUE(Load(std::string(kCanvas) + "," +
                     Widget("Group", "ToggleGroup", std::string(R"({"allowSwitchOff": )") + (allowSwitchOff ? "true" : "false") + "}") +
                     "," + toggle("A", onA) + "," + toggle("B", onB) + "," + toggle("C", "false")));
    for (const char* name : {"A", "B", "C"})
      Get<Toggle>(std::string("Canvas/") + name).onValueChanged.AddListener([this, name](bool on) {
        log.push_back(std::string(name) + (on ? " on" : " off"));
      });
  }
  Toggle& T(const char* name) { return Get<Toggle>(std::string("Canvas/") + name); }
  std::vector<std::string> log;
};

TEST_F(ToggleGroups, TurningOneOnTurnsTheOthersOffFirst) {
  LoadGroup(false, "true", "false");
  T("B").SetIsOn(true);
  // The old toggle's event comes before the new one's, so a listener following the log never sees
  // two on.
  EXPECT_EQ(log, (std::vector<std::string>{"A off", "B on"}));
  EXPECT_FALSE(T("A").IsOn());
}

TEST_F(ToggleGroups, TheLastToggleOnStaysOnUnlessTheGroupAllowsNone) {
  LoadGroup(false, "true", "false");
  T("A").SetIsOn(false);
  EXPECT_TRUE(T("A").IsOn());
  // Ok means the click was delivered, not that the value changed; the group holds A on, and no
  // event is raised.
  EXPECT_EQ(EventSystem::Get().Click(T("A").gameObject()), ClickResult::Ok);
  EXPECT_TRUE(T("A").IsOn());
  EXPECT_TRUE(log.empty());

  // The second group may be empty, so the same call now goes through and raises its event.
  LoadGroup(true, "true", "false");
  T("A").SetIsOn(false);
  EXPECT_EQ(log, std::vector<std::string>{"A off"});
  EXPECT_FALSE(T("A").Group()->AnyTogglesOn());
}

TEST_F(ToggleGroups, StartLeavesExactlyOneOn) {
  LoadGroup(false, "false", "false");
  // The group's rule is applied at start, which happens in this step and not in Load. With none
  // on, the first toggle is switched on.
  Engine().Step();
  EXPECT_EQ(log, std::vector<std::string>{"A on"});

  LoadGroup(false, "true", "true");
  // With two on, the first one is kept and the later one is switched off, again with an event.
  Engine().Step();
  EXPECT_EQ(log, std::vector<std::string>{"B off"});
  EXPECT_TRUE(T("A").IsOn());
}

TEST_F(Widgets, SliderClampsToItsRangeAndRaisesOnChange) {
  ASSERT_TRUE(Load(std::string(kCanvas) + "," + Widget("S", "Slider", R"({"minValue": 2, "maxValue": 4, "value": 9})")));
  Slider& s = Get<Slider>("Canvas/S");
  // The 9 from content is clamped to the maximum.
  EXPECT_EQ(s.Value(), 4);
  std::vector<float> seen;
  s.onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  s.SetValue(4);
  s.SetValue(-1);
  // NaN is ignored: the value stays 2 and nothing is raised.
  s.SetValue(std::numeric_limits<float>::quiet_NaN());
  s.SetMaxValue(3);     // 2 is still inside
  // Moving a limit past the value pulls it along to 2.5 and raises, as SetValue would.
  s.SetMinValue(2.5f);  // 2 is not
  // Widening the range to 0 to 10 leaves 2.5 inside it, so these two calls are silent.
  s.SetMinValue(0);
  s.SetMaxValue(10);
  s.SetWholeNumbers(true);  // 2.5 rounds to even
  // With whole numbers on, 3.4 becomes 3. The next call maps 0.5 onto the range: 0 + 0.5 x 10 = 5.
  s.SetValue(3.4f);
  s.SetNormalizedValue(0.5f);
  EXPECT_EQ(seen, (std::vector<float>{2, 2.5f, 2, 3, 5}));
  EXPECT_FLOAT_EQ(s.NormalizedValue(), 0.5f);
}

// The end of a drag, as a subclass reports it: after the slider's own release handling.
class EndReportingSlider : public Slider {
public:
  std::vector<std::string> log;
  // The base call has to come first: it ends the press, so the entry reads pressed=0 and carries
  // the final value.
  void OnPointerUp(PointerEventData& event) override {
    Slider::OnPointerUp(event);
    log.push_back("end pressed=" + std::to_string(IsPressed()) + " value=" + std::to_string(Value()));
  }
};

// The slider has no graphic of its own; the stretched child image Back is what the pointer hits,
// and the events go up to the slider. The value follows the pointer's share of the width.
TEST_F(Widgets, SliderFollowsThePointerAndReportsTheRelease) {
  // 200 units wide, centred on the screen: x from 860 to 1060.
  ASSERT_TRUE(Load(std::string(kCanvas) + "," +
                       Widget("S", "EndReportingSlider", R"({"minValue": 0, "maxValue": 10})", "Canvas",
                              R"({"sizeDelta": [200, 40]})") + R"(,{"name": "Back", "parent": "Canvas/S", "components": [
                       {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}},
                       {"type": "Image"}]})",
                   "", {}, [](TypeRegistry& t) { t.Component<EndReportingSlider, Slider>(); }));
  auto& s = Get<EndReportingSlider>("Canvas/S");
  EventSystem& events = EventSystem::Get();
  // (910 - 860) / 200 = 0.25 of the range to 10, which is 2.5. Pressing sets the value without
  // waiting for a move.
  events.PointerDown({910, 540});
  EXPECT_FLOAT_EQ(s.Value(), 2.5f);
  events.PointerMove({1010, 545});
  EXPECT_FLOAT_EQ(s.Value(), 7.5f);
  // A held slider keeps following outside its rectangle, with the value clamped at the end.
  events.PointerMove({2000, 545});
  EXPECT_FLOAT_EQ(s.Value(), 10);
  EXPECT_TRUE(s.log.empty());
  // The release is delivered to the slider that took the press, though the pointer is far from it.
  // The number has six decimals because std::to_string prints floats so.
  events.PointerUp({2000, 545});
  EXPECT_EQ(s.log, std::vector<std::string>{"end pressed=0 value=10.000000"});
  // After the release a move no longer changes the value, even back over the slider.
  events.PointerMove({860, 540});
  EXPECT_FLOAT_EQ(s.Value(), 10);
}

TEST_F(Widgets, DropdownOpensAListWhoseItemsPickTheValue) {
  ASSERT_TRUE(Load(std::string(kCanvas) + "," +
                   Widget("D", "Dropdown",
                          R"({"options": [{"text": "Low"}, {"text": "Medium"}, {"text": "High"}], "value": 7,
                              "captionText": {"$ref": "Canvas/D/Label"}})") +
                   R"(,{"name": "Label", "parent": "Canvas/D", "components": [{"type": "Text"}]})"));
  Dropdown& d = Get<Dropdown>("Canvas/D");
  // 7 is past the last of three options and is clamped to index 2, whose text the caption shows.
  EXPECT_EQ(d.Value(), 2);
  EXPECT_EQ(Get<Text>("Canvas/D/Label").GetText(), "High");
  std::vector<int> seen;
  d.onValueChanged.AddListener([&](int v) { seen.push_back(v); });
  EventSystem& events = EventSystem::Get();
  ASSERT_EQ(events.Click(d.gameObject()), ClickResult::Ok);
  // The list and its items are created when the dropdown opens, so looking up an item only works
  // while it is expanded.
  ASSERT_TRUE(d.IsExpanded());
  EXPECT_EQ(Get<Text>("Canvas/D/Dropdown List/Item 0").GetText(), "Low");
  ASSERT_EQ(events.Click(Find("Canvas/D/Dropdown List/Item 0")), ClickResult::Ok);
  EXPECT_FALSE(d.IsExpanded());
  // The item already picked 0, and -5 is clamped to 0, so neither call raises.
  // SetValueWithoutNotify is silent too, but it does update the caption.
  d.SetValue(0);
  d.SetValue(-5);
  d.SetValueWithoutNotify(1);
  EXPECT_EQ(seen, std::vector<int>{0});
  EXPECT_EQ(Get<Text>("Canvas/D/Label").GetText(), "Medium");
  // Closing takes effect at once for IsExpanded; the list object is looked for only after a step
  // has let its removal finish.
  Engine().Step();
  EXPECT_EQ(World::Get().FindObject("Canvas/D/Dropdown List"), nullptr);
}

TEST_F(Widgets, InputFieldTakesTypedTextWhileFocused) {
  ASSERT_TRUE(Load(std::string(kCanvas) + "," +
                   Widget("Code", "InputField", R"({"characterLimit": 4, "contentType": "IntegerNumber"})") + "," +
                   Widget("Name", "InputField", R"({"characterLimit": 3})")));
  InputField& code = Get<InputField>("Canvas/Code");
  std::vector<std::string> log;
  code.onValueChanged.AddListener([&](const std::string& t) { log.push_back("changed " + t); });
  code.onEndEdit.AddListener([&](const std::string& t) { log.push_back("end " + t); });
  EventSystem& events = EventSystem::Get();
  events.TypeText("12");  // nothing is focused
  ASSERT_EQ(events.Click(code.gameObject()), ClickResult::Ok);
  EXPECT_TRUE(code.IsFocused());
  // The minus is taken only at the front, and the letter is dropped. "-123" fills the limit of 4,
  // as the sign counts, so 4567 is lost. The whole call raises one change.
  events.TypeText("-1a2-34567");
  // A backspace in the typed text removes the last character, giving "-12".
  events.TypeText("\b");
  ASSERT_EQ(events.Click(Find("Canvas/Name")), ClickResult::Ok);  // focus moves on
  EXPECT_EQ(log, (std::vector<std::string>{"changed -123", "changed -12", "end -12"}));

  InputField& name = Get<InputField>("Canvas/Name");
  ScopedLogCapture capture;
  events.TypeText("\xC3\xA9t\xC3\xA9s");  // "étés": three characters are kept, not three bytes
  // The three kept characters take five bytes, since each accented letter is two.
  EXPECT_EQ(name.GetText(), "\xC3\xA9t\xC3\xA9");
  // This is the first byte of a two-byte character on its own. The field is already full, so it is
  // the logged error that tells a refusal from text dropped by the limit.
  events.TypeText("\xC3");
  EXPECT_TRUE(capture->Contains(LogLevel::Error, "Input field Canvas/Name: typed text that is not valid UTF-8 was refused"));
  EXPECT_EQ(name.GetText(), "\xC3\xA9t\xC3\xA9");
}

// The content is 300 x 500 in a view of 100 x 100, so it can travel 200 sideways and 400 up.
// Horizontal 0 is the left end and vertical 1 the top, hence the start at (0, 1).
TEST_F(Widgets, ScrollViewKeepsANormalisedPositionAndMovesItsContent) {
  ASSERT_TRUE(Load(std::string(kCanvas) + "," +
                   Widget("View", "ScrollRect", R"({"content": {"$ref": "Canvas/View/Content"}})", "Canvas",
                          R"({"sizeDelta": [100, 100]})") +
                   R"(,{"name": "Content", "parent": "Canvas/View", "components": [
                       {"type": "RectTransform", "fields": {"sizeDelta": [300, 500]}}]})"));
  ScrollRect& view = Get<ScrollRect>("Canvas/View");
  RectTransform& content = Get<RectTransform>("Canvas/View/Content");
  // The rectangle is taken once because scrolling moves the content and leaves the view where it
  // is.
  Rect viewRect = view.gameObject().GetComponent<RectTransform>()->CanvasRect();
  // At start: the left end and the top are shown.
  EXPECT_FLOAT_EQ(content.CanvasRect().min.x, viewRect.min.x);
  EXPECT_FLOAT_EQ(content.CanvasRect().max.y, viewRect.max.y);
  std::vector<Vector2> seen;
  view.onValueChanged.AddListener([&](Vector2 p) { seen.push_back(p); });
  view.SetVerticalNormalizedPosition(0);
  EXPECT_FLOAT_EQ(content.CanvasRect().min.y, viewRect.min.y);
  // 2 is clamped to 1, which lines up the right edges.
  view.SetHorizontalNormalizedPosition(2);
  EXPECT_FLOAT_EQ(content.CanvasRect().max.x, viewRect.max.x);
  view.SetVerticalNormalizedPosition(std::numeric_limits<float>::quiet_NaN());
  // Clamped to 0, this equals the present position, and the NaN before it is ignored, so only the
  // two real moves are recorded.
  view.SetVerticalNormalizedPosition(-1);
  EXPECT_EQ(seen, (std::vector<Vector2>{{0, 0}, {1, 0}}));
}

// The effect needs no scene or engine and is used directly. Its default mode passes the colour
// through. For pure red, the grey is just the red weight, 0.299, and half the factor goes half the
// way: 1 - 0.5 x 0.701 = 0.6495.
TEST(GreyscaleEffect, GreysByItsFactorAndKeepsAlpha) {
  GreyscaleEffect effect;
  Color red{1, 0, 0, 0.5f};
  EXPECT_EQ(effect.Apply(red), red);
  effect.SetMode(EffectMode::Greyscale);
  Color grey = effect.Apply(red);
  EXPECT_FLOAT_EQ(grey.r, 0.299f);
  EXPECT_FLOAT_EQ(grey.g, 0.299f);
  EXPECT_FLOAT_EQ(grey.a, 0.5f);
  effect.SetFactor(0.5f);
  EXPECT_FLOAT_EQ(effect.Apply(red).r, 0.6495f);
}

}  // namespace
}  // namespace engine::ui
