// Every UI type loads from content with its fields; rectangles follow anchors and offsets.
#include "engine/core/log.h"
#include "engine/scene/content_database.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/dropdown.h"
#include "engine/ui/event_system.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/toggle.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::ui {
namespace {

// The first test writes two small assets, loads a canvas tree holding one of nearly each widget
// kind, and reads the fields back through getters. The second loads a scaled canvas and compares
// computed rectangles with hand-worked ones, then edits an icon and resizes the screen to see the
// layout follow. Both go through the fixture's Load, which must succeed before Get or Find can
// look anything up by path. Expected positions rest on the starting screen of 1920 x 1080.
class UiContent : public ui_testing::UiTest {};

// The fields in this scene mostly differ from what a bare component would hold, so that a skipped
// field shows up. References point across the tree: the Play button names the Panel's image and
// the toggle names the Title text, so they have to resolve to the live components of this scene.
TEST_F(UiContent, EveryWidgetLoadsWithItsFields) {
  Scene* scene = Load(R"(
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"renderMode": "ScreenSpaceCamera", "sortingOrder": 3}},
                                      {"type": "GraphicRaycaster"}]},
    {"name": "Panel", "parent": "Canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20], "offsetMax": [-30, -40]}},
      {"type": "CanvasGroup", "fields": {"alpha": 0.25, "interactable": false, "blocksRaycasts": false, "ignoreParentGroups": true}},
      {"type": "Image", "fields": {"sprite": {"$asset": "UI/Crouch"}, "color": "#ff000080", "type": "Filled", "fillAmount": 0.3}},
      {"type": "GreyscaleEffect", "fields": {"mode": "Greyscale", "factor": 0.5}}]},
    {"name": "Title", "parent": "Canvas/Panel", "components": [
      {"type": "Text", "fields": {"text": "Grim", "fontSize": 30, "alignment": "MiddleCenter", "raycastTarget": false}}]},
    {"name": "Play", "parent": "Canvas/Panel", "components": [
      {"type": "Button", "fields": {"interactable": false, "transition": "None", "targetGraphic": {"$ref": "Canvas/Panel"},
                                    "colors": {"pressedColor": [0, 1, 0, 1]}, "onClick": []}}]},
    {"name": "Tabs", "parent": "Canvas", "components": [{"type": "ToggleGroup", "fields": {"allowSwitchOff": true}}]},
    {"name": "Tab", "parent": "Canvas/Tabs", "components": [
      {"type": "Toggle", "fields": {"isOn": false, "group": {"$ref": "Canvas/Tabs"}, "graphic": {"$ref": "Canvas/Panel/Title"}}}]},
    {"name": "Volume", "parent": "Canvas", "components": [
      {"type": "Slider", "fields": {"minValue": -1, "maxValue": 1, "value": 0.5, "direction": "BottomToTop", "wholeNumbers": false}}]},
    {"name": "Quality", "parent": "Canvas", "components": [
      {"type": "Dropdown", "fields": {"options": [{"text": "Low", "image": {"$asset": "UI/Crouch"}}, {"text": "High"}], "value": 1}}]},
    {"name": "Code", "parent": "Canvas", "components": [
      {"type": "InputField", "fields": {"text": "12ab", "contentType": "Pin", "characterLimit": 3}}]},
    {"name": "List", "parent": "Canvas", "components": [
      {"type": "ScrollRect", "fields": {"horizontal": false, "normalizedPosition": [0.5, 0.25]}}]})",
                      "", [](const testing_support::TempDir& dir) {
                        // Load runs this callback while the project directory is being filled,
                        // before the scene is loaded, so the asset references find their files.
                        // The key is the path below assets without the extension:
                        // assets/UI/Atlas.json is "UI/Atlas".
                        dir.Write("assets/UI/Atlas.json", R"({"type": "Texture", "fields": {"width": 256, "height": 128}})");
                        dir.Write("assets/UI/Crouch.json", R"({"type": "Sprite", "fields": {
                                    "texture": {"$asset": "UI/Atlas"}, "rect": {"x": 0, "y": 0, "width": 64, "height": 32}}})");
                      });
  // The scene pointer is asserted because the lookups below throw when an object or component is
  // missing.
  ASSERT_NE(scene, nullptr);
  EXPECT_EQ(Get<Canvas>("Canvas").GetRenderMode(), RenderMode::ScreenSpaceCamera);
  EXPECT_EQ(Get<Canvas>("Canvas").SortingOrder(), 3);
  // The panel is stretched over the whole canvas, so the offsets are insets from its corners: 0 +
  // 10 and 0 + 20 for the minimum, 1920 - 30 and 1080 - 40 for the maximum.
  EXPECT_EQ(Get<RectTransform>("Canvas/Panel").CanvasRect(), (Rect{{10, 20}, {1890, 1040}}));
  CanvasGroup& group = Get<CanvasGroup>("Canvas/Panel");
  EXPECT_FLOAT_EQ(group.Alpha(), 0.25f);
  EXPECT_FALSE(group.Interactable());
  EXPECT_FALSE(group.BlocksRaycasts());
  EXPECT_TRUE(group.IgnoreParentGroups());
  Image& image = Get<Image>("Canvas/Panel");
  // This stops the test before the next lines dereference the sprite.
  ASSERT_NE(image.GetSprite(), nullptr);
  EXPECT_EQ(image.GetSprite()->GetTexture()->Key(), "UI/Atlas");
  EXPECT_FLOAT_EQ(image.GetSprite()->TextureRect().width, 64);
  // The last two hex digits of "#ff000080" are the alpha: 0x80 is 128 of 255.
  EXPECT_FLOAT_EQ(image.GetColor().a, 128.0f / 255.0f);
  EXPECT_EQ(image.Type(), ImageType::Filled);
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.3f);
  EXPECT_EQ(Get<GreyscaleEffect>("Canvas/Panel").Mode(), EffectMode::Greyscale);
  Text& title = Get<Text>("Canvas/Panel/Title");
  EXPECT_EQ(title.GetText(), "Grim");
  EXPECT_EQ(title.Alignment(), TextAnchor::MiddleCenter);
  EXPECT_FALSE(title.RaycastTarget());
  EXPECT_FALSE(title.Enabled());  // the toggle's checkmark, and the toggle is off
  Button& play = Get<Button>("Canvas/Panel/Play");
  EXPECT_FALSE(play.Interactable());
  EXPECT_EQ(play.GetTransition(), Transition::None);
  // Content refers to the object Canvas/Panel, and the button ends up with the Image on it. The
  // comparison is by address, so an equal copy would not do.
  EXPECT_EQ(play.TargetGraphic(), &image);
  EXPECT_EQ(play.Colors().pressedColor, (Color{0, 1, 0, 1}));
  EXPECT_EQ(Get<Toggle>("Canvas/Tabs/Tab").Group(), &Get<ToggleGroup>("Canvas/Tabs"));
  // 0.5 lies 1.5 above the minimum of -1 in a range 2 wide, and 1.5 / 2 = 0.75.
  EXPECT_FLOAT_EQ(Get<Slider>("Canvas/Volume").NormalizedValue(), 0.75f);
  EXPECT_EQ(Get<Slider>("Canvas/Volume").Direction(), SliderDirection::BottomToTop);
  // The option and the panel's image name the same asset key and must share one loaded sprite
  // object.
  EXPECT_EQ(Get<Dropdown>("Canvas/Quality").Options().at(0).image.Get(), image.GetSprite());
  // Text from content passes the same kind of filter as typed text: Pin drops the letters of
  // "12ab", which leaves two characters, within the limit of 3.
  EXPECT_EQ(Get<InputField>("Canvas/Code").GetText(), "12");
  // A Pin is shown with one asterisk per character, while GetText keeps the real digits.
  EXPECT_EQ(Get<InputField>("Canvas/Code").DisplayedText(), "**");
  EXPECT_EQ(Get<ScrollRect>("Canvas/List").NormalizedPosition(), Vector2(0.5f, 0.25f));
}

// Canvas units are screen pixels divided by the scale factor, so scale 2 makes the canvas 960 x
// 540. Rectangles are in canvas units with y growing upwards, and children are placed relative to
// their parent's rectangle. Plain has no RectTransform and serves as the fallback case.
TEST_F(UiContent, RectanglesFollowAnchorsPivotsAndTheScreen) {
  ASSERT_TRUE(Load(R"(
    {"name": "Canvas", "components": [{"type": "Canvas", "fields": {"scaleFactor": 2}}]},
    {"name": "Bar", "parent": "Canvas", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [-20, 50]}}]},
    {"name": "Icon", "parent": "Canvas/Bar", "components": [
      {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0], "pivot": [0, 0],
                                           "anchoredPosition": [5, 5], "sizeDelta": [20, 20]}}]},
    {"name": "Plain", "parent": "Canvas/Bar"})"));
  // The bar spans the anchors' width less 20: 960 - 20 = 940, centred on x = 480, so 10 to 950.
  // Its pivot is the top edge, so the height of 50 hangs down from 540 to 490.
  EXPECT_EQ(Get<RectTransform>("Canvas/Bar").CanvasRect(), (Rect{{10, 490}, {950, 540}}));
  // The icon's anchor and pivot are both lower-left corners: the bar's (10, 490) plus (5, 5) gives
  // (15, 495), and the size adds 20 each way.
  EXPECT_EQ(Get<RectTransform>("Canvas/Bar/Icon").CanvasRect(), (Rect{{15, 495}, {35, 515}}));
  // An object without a RectTransform takes over the rectangle of its parent.
  EXPECT_EQ(RectTransform::RectOf(Find("Canvas/Bar/Plain")), Get<RectTransform>("Canvas/Bar").CanvasRect());
  // The screen point is the centre of the rectangle in pixels: (25, 505) times the scale of 2.
  EXPECT_EQ(EventSystem::ScreenPointOf(Find("Canvas/Bar/Icon")), Vector2(50, 1010));

  RectTransform& icon = Get<RectTransform>("Canvas/Bar/Icon");
  // The offset is measured from the upper anchor, here the bar's corner (10, 490), so the maximum
  // moves to (55, 515) and the minimum stays put.
  icon.SetOffsetMax({45, 25});
  EXPECT_EQ(icon.CanvasRect(), (Rect{{15, 495}, {55, 515}}));
  // Only the given axis changes; the width of 40 set through the offset above remains.
  icon.SetSizeWithCurrentAnchors(RectAxis::Vertical, 4);
  EXPECT_EQ(icon.CanvasRect().Size(), Vector2(40, 4));

  // At scale 2 the canvas shrinks to 400 x 300. The bar keeps its 20 units less than the full
  // width, 380, and stays attached to the new top edge at 300.
  EventSystem::Get().SetScreenSize({800, 600});
  EXPECT_EQ(Get<RectTransform>("Canvas/Bar").CanvasRect(), (Rect{{10, 250}, {390, 300}}));
  // The capture has to exist before the refused call, or the error would go by unseen.
  ScopedLogCapture log;
  EventSystem::Get().SetScreenSize({0, 600});
  EXPECT_TRUE(log->Contains(LogLevel::Error, "The screen size 0 x 600 was refused"));
  // A refused size leaves the last accepted one in force.
  EXPECT_EQ(EventSystem::Get().ScreenSize(), Vector2(800, 600));
}

}  // namespace
}  // namespace engine::ui
