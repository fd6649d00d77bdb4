/*
 * Builds each widget on fresh scene objects, fills its fields by name in place of loaded content,
 * calls its entry point and reads the result off the image, text, transform or localizer it
 * drives. Pointer input is replaced by direct calls to the press and release handlers. Where a
 * widget must leave its target alone, the target first gets a value that no other outcome would
 * produce, so an unwanted write shows up. Fields are set before the frame, activation or call that
 * relies on them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/localize.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/greyscale_effect.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/settings/platform_settings.h"
#include "game/presentation/audio/button_sounds.h"
#include "game/ui/widgets/button_animation.h"
#include "game/ui/widgets/button_state.h"
#include "game/ui/widgets/switch_anchors.h"
#include "game/ui/widgets/tab.h"
#include "game/ui/widgets/text_helpers.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

// The three colours differ from one another, so a check can tell a pressed, a default and an
// untouched image apart.
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kBlue{0, 0, 1, 1};
const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

class Widgets : public ::testing::Test, protected testing_support::SceneFixture {
protected:
  engine::GameObject& Object(const std::string& name) { return Make(name).gameObject(); }
  // Calls the handler itself with a default event, so no raycast or event system takes part and
  // the button needs neither a canvas nor a rectangle.
  static void Press(ButtonAnimation& button) {
    engine::ui::PointerEventData event;
    button.OnPointerDown(event);
  }
  static void Release(ButtonAnimation& button) {
    engine::ui::PointerEventData event;
    button.OnPointerUp(event);
  }
  // Both sprites are blank and are told apart by address alone, so no image has to be loaded.
  engine::Sprite normal_;
  engine::Sprite pressed_;
};

// ---------------------------------------------------------------- ButtonAnimation, ButtonStateSwitcher

TEST_F(Widgets, APressShowsThePressedSpriteOrColourAndTheReleaseTheDefaultOne) {
  struct Case {
    ButtonAnimation::AnimationType animation;
    // True when the sprite is what should change; the colour must then keep its earlier value, and
    // the other way round.
    bool sprite;
  };
  for (const Case& c : {Case{ButtonAnimation::AnimationType::SwitchSprite, true},
                        Case{ButtonAnimation::AnimationType::SwitchColor, false}}) {
    SCOPED_TRACE(c.sprite ? "sprites" : "colours");
    engine::GameObject& go = Object("Button");
    auto& image = go.AddComponent<engine::ui::Image>();
    // Grey is neither the default nor the pressed colour. In the sprite case it must survive both
    // press and release, which shows that the colours set below are ignored there.
    image.SetColor(kGrey);
    auto& button = go.AddComponent<ButtonAnimation>();
    SetField(button, "_image", engine::Ref<engine::ui::Image>(&image));
    SetField(button, "_animation", c.animation);
    SetField(button, "_defaultSprite", engine::Ref<engine::Sprite>(&normal_));
    SetField(button, "_pressedSprite", engine::Ref<engine::Sprite>(&pressed_));
    SetField(button, "_defaultColor", kBlue);
    SetField(button, "_pressedColor", kRed);
    engine_->Step(0.1);  // its first frame (no animator: only the image changes)

    Press(button);
    // No sprite was given to the image, so in the colour case it stays null although the button
    // holds two sprites.
    EXPECT_EQ(image.GetSprite(), c.sprite ? &pressed_ : nullptr);
    EXPECT_EQ(image.GetColor(), c.sprite ? kGrey : kRed);
    Release(button);
    EXPECT_EQ(image.GetSprite(), c.sprite ? &normal_ : nullptr);
    EXPECT_EQ(image.GetColor(), c.sprite ? kGrey : kBlue);
  }
}

TEST_F(Widgets, AButtonStateSetsTextColourClickableEffectAndSoundAndAnUnclickableButtonShowsNoPress) {
  engine::GameObject& go = Object("Continue");
  auto& image = go.AddComponent<engine::ui::Image>();
  auto& text = go.AddComponent<engine::ui::Text>();
  auto& effect = go.AddComponent<engine::ui::GreyscaleEffect>();
  auto& sound = go.AddComponent<ButtonsSound>();
  auto& button = go.AddComponent<ButtonAnimation>();
  SetField(button, "_image", engine::Ref<engine::ui::Image>(&image));
  SetField(button, "_animation", ButtonAnimation::AnimationType::SwitchColor);
  SetField(button, "_defaultColor", kBlue);
  SetField(button, "_pressedColor", kRed);
  auto& switcher = go.AddComponent<ButtonStateSwitcher>();
  SetField(switcher, "_UIEffect", engine::Ref<engine::ui::GreyscaleEffect>(&effect));
  SetField(switcher, "_text", engine::Ref<engine::ui::Text>(&text));
  SetField(switcher, "_button", engine::Ref<ButtonAnimation>(&button));
  SetField(switcher, "_buttonsSound", engine::Ref<ButtonsSound>(&sound));
  // The two states differ in all four values, so a switch that skipped one of them would fail in
  // at least one round.
  const ButtonState locked{kGrey, engine::ui::EffectMode::Greyscale, false, ButtonSoundType::error};
  const ButtonState open{kRed, engine::ui::EffectMode::None, true, ButtonSoundType::big};
  SetField(switcher, "_defaultState", open);
  SetField(switcher, "_switchState", locked);
  engine_->Step(0.1);

  struct Case {
    const char* name;
    const ButtonState& state;
  };
  // The switch state comes up twice, before and after the default one, so the change is checked in
  // both directions and not just from the starting values.
  for (const Case& c : {Case{"switch state", switcher.SwitchState()}, Case{"default state", switcher.DefaultState()},
                        Case{"switch state again", switcher.SwitchState()}}) {
    SCOPED_TRACE(c.name);
    // The open round ends with the image blue. Without this reset the locked round after it would
    // find blue where it expects an untouched grey.
    image.SetColor(kGrey);
    switcher.SwitchToState(c.state);
    EXPECT_EQ(text.GetColor(), c.state.TextColor);
    EXPECT_EQ(button.IsClickable, c.state.Clickable);
    EXPECT_EQ(effect.Mode(), c.state.EffectMode);
    EXPECT_EQ(sound.Type(), c.state.ButtonSoundType);
    Press(button);
    // Locked, the image reads grey after the press and grey after the release; open, it reads red
    // and then blue. The release must be blocked too, or a locked button would turn blue without
    // having shown a press.
    EXPECT_EQ(image.GetColor(), c.state.Clickable ? kRed : kGrey);
    Release(button);
    EXPECT_EQ(image.GetColor(), c.state.Clickable ? kBlue : kGrey);
  }
}

TEST_F(Widgets, TheSelectedLookSetsColourAndScaleBothWays) {
  engine::GameObject& go = Object("Star");
  auto& image = go.AddComponent<engine::ui::Image>();
  // The scaled part is a separate object, so its scale can be checked apart from the image's own
  // object.
  engine::Transform& sub = Make("Glow");
  auto& select = go.AddComponent<ButtonSelectAnimation>();
  SetField(select, "_image", engine::Ref<engine::ui::Image>(&image));
  SetField(select, "_normalColor", kBlue);
  SetField(select, "_pressedColor", kRed);
  SetField(select, "_subImage", engine::Ref<engine::Transform>(&sub));
  SetField(select, "_normalScale", engine::Vector3{1, 1, 1});
  SetField(select, "_pressedScale", engine::Vector3{1.2f, 1.2f, 1});
  select.SetActive(true);
  EXPECT_EQ(image.GetColor(), kRed);
  EXPECT_EQ(sub.LocalScale(), (engine::Vector3{1.2f, 1.2f, 1}));
  // Both values must be written again on the way back; a look that only handled selection would
  // leave red and 1.2 behind.
  select.SetActive(false);
  EXPECT_EQ(image.GetColor(), kBlue);
  EXPECT_EQ(sub.LocalScale(), (engine::Vector3{1, 1, 1}));
}

// ---------------------------------------------------------------- Tab

TEST_F(Widgets, ATabShowsOnItsButtonsClickOnlyWhileEnabledAndClosesOnRequest) {
  engine::GameObject& buttonObject = Object("Graphics");
  auto& image = buttonObject.AddComponent<engine::ui::Image>();
  auto& button = buttonObject.AddComponent<engine::ui::Button>();
  engine::GameObject& content = Object("GraphicsContent");
  // Hidden at first, so that becoming active can only come from the tab.
  content.SetActive(false);
  engine::GameObject& go = Object("Tab");
  // The tab's object stays inactive while its fields are filled. It takes up the button's click on
  // activation, so the button reference has to be set by then.
  go.SetActive(false);
  auto& tab = go.AddComponent<Tab>();
  SetField(tab, "_button", engine::Ref<engine::ui::Button>(&button));
  SetField(tab, "_tab", engine::Ref<engine::GameObject>(&content));
  SetField(tab, "_activeColor", kRed);
  SetField(tab, "_inactiveColor", kGrey);
  std::vector<Tab*> shown;
  // Records the tab passed with each event, which checks both how often it is raised and for whom.
  tab.OnShow.AddListener([&](Tab* t) { shown.push_back(t); });

  button.onClick.Invoke();  // not listening yet
  EXPECT_TRUE(shown.empty());
  EXPECT_FALSE(content.ActiveSelf());

  go.SetActive(true);
  button.onClick.Invoke();
  // Exactly one entry: the click made while the tab was inactive is not replayed on activation.
  EXPECT_EQ(shown, std::vector<Tab*>{&tab});
  EXPECT_TRUE(content.ActiveSelf());
  EXPECT_EQ(image.GetColor(), kRed);

  tab.Close();
  EXPECT_FALSE(content.ActiveSelf());
  EXPECT_EQ(image.GetColor(), kGrey);
  EXPECT_EQ(shown.size(), 1u);  // closing raises nothing

  // The content is already closed here, so a tab that kept listening after being disabled would
  // open it again and fail the last check.
  go.SetActive(false);
  button.onClick.Invoke();
  EXPECT_FALSE(content.ActiveSelf());
}

// ---------------------------------------------------------------- SwitchAnchors

TEST_F(Widgets, TheAnchorSwitchAppliesItsPresetsUnlessOnlyMobileOffMobile) {
  // Left unforced. The cases below expect the mobile-only switch to work with it, so it has to
  // count as mobile wherever the test runs.
  PlatformSettings mobile;
  PlatformSettings pc;
  SetField(pc, "_isForcedPlatform", true);
  SetField(pc, "_forcedPlatform", Platforms::PC);
  // The starting anchor differs from both presets, so a rectangle that was left alone cannot be
  // mistaken for one that was switched.
  const engine::Vector2 start{0.5f, 0.5f};
  const engine::Vector2 top{0, 1};
  const engine::Vector2 bottom{0, 0};
  struct Case {
    bool onlyMobile;
    PlatformSettings* platform;
    bool active;
    engine::Vector2 anchorMin;
  };
  // With onlyMobile off, the preset applies even on PC: active gives (0, 1), inactive (0, 0). With
  // it on, PC keeps (0.5, 0.5) for both values of active. The last case has no platform at all and
  // keeps the start as well.
  for (const Case& c : {Case{false, &pc, true, top}, Case{false, &pc, false, bottom}, Case{true, &mobile, true, top},
                        Case{true, &mobile, false, bottom}, Case{true, &pc, true, start},
                        Case{true, &pc, false, start}, Case{true, nullptr, true, start}}) {
    SCOPED_TRACE(testing::Message() << "onlyMobile " << c.onlyMobile << " pc " << (c.platform == &pc) << " active "
                                    << c.active);
    engine::GameObject& go = Object("Panel");
    auto& rect = go.AddComponent<engine::ui::RectTransform>();
    rect.SetAnchorMin(start);
    auto& anchors = go.AddComponent<SwitchAnchors>();
    SetField(anchors, "_transform", engine::Ref<engine::ui::RectTransform>(&rect));
    // The type picks the minimum anchor, and just the first of the four vectors carries a value
    // for it.
    SetField(anchors, "_activeAnchors", Anchors(Anchors::AnchorsType::AnchorMin, top, {}, {}, {}));
    SetField(anchors, "_inactiveAnchors", Anchors(Anchors::AnchorsType::AnchorMin, bottom, {}, {}, {}));
    SetField(anchors, "_onlyMobile", c.onlyMobile);
    // For the null case Construct is never called, so SetActive has to cope with a platform that
    // was not supplied.
    if (c.platform) anchors.Construct(*c.platform);
    anchors.SetActive(c.active);
    EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
  }
}

// ---------------------------------------------------------------- LocalizeText, CopyText

TEST_F(Widgets, LocalizeTextAppliesItsTermUnlessToldFalse) {
  engine::GameObject& go = Object("Description");
  go.AddComponent<engine::ui::Text>();
  auto& localize = go.AddComponent<engine::localization::Localize>();
  auto& text = go.AddComponent<LocalizeText>();
  SetField(text, "_text", engine::Ref<engine::localization::Localize>(&localize));
  SetField(text, "_localizedString", engine::localization::LocalizedString("Settings/Hard"));
  // False must leave the term as it was, not clear or set it; this is what lets a toggle's value
  // be passed straight in.
  text.Localize(false);
  EXPECT_EQ(localize.Term(), "");
  text.Localize(true);
  EXPECT_EQ(localize.Term(), "Settings/Hard");
  // Cleared so that the next check depends on the call without an argument and not on the term
  // left by the call before.
  localize.SetTerm("");
  text.Localize();
  EXPECT_EQ(localize.Term(), "Settings/Hard");
}

TEST_F(Widgets, CopyTextCopiesInRecordOrder) {
  auto text = [&](const std::string& name, const std::string& value) -> engine::ui::Text& {
    auto& t = Object(name).AddComponent<engine::ui::Text>();
    t.SetText(value);
    return t;
  };
  // Three different texts make the order visible: C would end as "old" if the second record ran
  // first, or if the sources were all read before the first write.
  engine::ui::Text& a = text("A", "3/12");
  engine::ui::Text& b = text("B", "old");
  engine::ui::Text& c = text("C", "older");
  auto& copy = Object("Copy").AddComponent<CopyText>();
  // B takes A first, then C takes the new B.
  SetField(copy, "_copy",
           std::vector<CopyText::Data>{{engine::Ref<engine::ui::Text>(&a), engine::Ref<engine::ui::Text>(&b)},
                                       {engine::Ref<engine::ui::Text>(&b), engine::Ref<engine::ui::Text>(&c)}});
  copy.Copy();
  EXPECT_EQ(b.GetText(), "3/12");
  EXPECT_EQ(c.GetText(), "3/12");
}

}  // namespace
}  // namespace game
