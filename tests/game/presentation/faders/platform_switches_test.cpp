/*
 * Exercises components that change a canvas group, a rect's anchors or a label's term when the
 * injected platform matches their mask, and also the anchor presets and the panel hider. Switch()
 * builds a component asleep, fills its fields, wakes it and injects the platform last. Several
 * tests run once with mobile_ and once with pc_ and compare the outcome with the untouched
 * starting value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/animation/animator.h"
#include "engine/localization/localize.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/ui/anchors.h"
#include "game/presentation/faders/hide_panel.h"
#include "game/presentation/faders/platform_switches.h"
#include "tests/game/presentation/faders/fader_fixture.h"

namespace game::fader_test {
namespace {

using engine::Vector2;
using Type = Anchors::AnchorsType;

void WriteContent(const testing_support::TempDir& dir) {
  std::string project = testing_support::DefaultProjectJson();
  // Splices the localization entry in right after the opening brace, so the other project defaults
  // are kept; the trailing comma joins it to the first of them.
  project.replace(project.find('{'), 1, R"({"localization": {"languages": ["English"]},)");
  dir.Write("project.json", project);
  dir.Write("Localization/English.json", R"({"Hint/Open": "Press E to open", "Hint/OpenMobile": "Tap to open"})");
}

std::unique_ptr<engine::AnimatorController> GlowController() {
  auto c = std::make_unique<engine::AnimatorController>();
  engine::AnimatorLayerDefinition layer;
  layer.name = "Base";
  engine::AnimatorStateDefinition glow;
  glow.name = "Glow";
  // With a length of one second the normalized time equals the seconds played, so half a second
  // reads as 0.5.
  glow.length = 1;
  glow.loop = true;
  layer.root.states.push_back(glow);
  c->layers.push_back(layer);
  c->Build();
  return c;
}

class PlatformSwitches : public ::testing::Test, protected FaderFixture {
protected:
  PlatformSwitches() : FaderFixture(WriteContent) {
    // The PC settings need both fields, the flag and the platform it forces. mobile_ sets neither,
    // and the tests rely on its default being mobile.
    SetField(pc_, "_isForcedPlatform", true);
    SetField(pc_, "_forcedPlatform", Platforms::PC);
  }
  // The switch, set up by `fill`, injected on `platform`; its mask is mobile only.
  template <class S, class F>
  S& Switch(PlatformSettings& platform, F&& fill) {
    engine::GameObject& go = Asleep("Switch");
    S& s = go.AddComponent<S>();
    SetField(s, "_platform", Platforms::Mobile);
    fill(s);
    Wake(go);
    // The platform arrives only once the fields are set and the object is awake, so the switch
    // decides with its full configuration.
    s.Construct(platform);
    return s;
  }

  PlatformSettings mobile_;
  PlatformSettings pc_;
};

TEST_F(PlatformSwitches, TheCanvasGroupSwitchSetsItsAlphaAndRestartsTheAnimatorOnlyOnItsPlatform) {
  // Shared by both runs: the animators receive a raw pointer while the test keeps the ownership.
  std::unique_ptr<engine::AnimatorController> controller = GlowController();
  for (PlatformSettings* platform : {&mobile_, &pc_}) {
    const bool on = platform == &mobile_;
    SCOPED_TRACE(on ? "on its platform" : "off it");
    engine::ui::CanvasGroup& group = Group(1);
    auto& animator = Make("Glow").gameObject().AddComponent<engine::Animator>();
    animator.SetRuntimeAnimatorController(controller.get());
    // Plays the state to 0.5 before the injection so that a restart can be seen: the time is back
    // at 0 on mobile and still 0.5 on PC.
    Seconds(0.5);
    Switch<CanvasGroupSwitchPI>(*platform, [&](CanvasGroupSwitchPI& s) {
      SetField(s, "_canvasGroup", engine::Ref<engine::ui::CanvasGroup>(&group));
      SetField(s, "_switchedAlpha", 0.4f);
      SetField(s, "_isAnimated", true);
      SetField(s, "_animator", engine::Ref<engine::Animator>(&animator));
    });
    EXPECT_FLOAT_EQ(group.Alpha(), on ? 0.4f : 1.0f);
    EXPECT_TRUE(animator.gameObject().ActiveSelf());
    EXPECT_FLOAT_EQ(animator.GetCurrentAnimatorStateInfo(0).normalizedTime, on ? 0.0f : 0.5f);
  }
}

TEST_F(PlatformSwitches, ChangeAlphaWaitsForTheEndOfTheUpdateAndSwitchesTheAnimatorOn) {
  engine::ui::CanvasGroup& group = Group(1);
  auto& animator = Make("Glow").gameObject().AddComponent<engine::Animator>();
  // Off beforehand, so that finding it enabled later shows that ChangeAlpha did it.
  animator.SetEnabled(false);
  // Built for PC, outside its mask, so injection leaves the alpha at 1 and the later 0.4 comes
  // from ChangeAlpha, which takes effect whatever the platform.
  auto& s = Switch<CanvasGroupSwitchPI>(pc_, [&](CanvasGroupSwitchPI& s) {
    SetField(s, "_canvasGroup", engine::Ref<engine::ui::CanvasGroup>(&group));
    SetField(s, "_switchedAlpha", 0.4f);
    SetField(s, "_isAnimated", true);
    SetField(s, "_animator", engine::Ref<engine::Animator>(&animator));
  });
  engine::Task<> change = s.ChangeAlpha();
  // Nothing has changed yet: the call is suspended until a frame's update has run, and one step is
  // enough to finish it.
  EXPECT_EQ(group.Alpha(), 1);
  engine_->Step(0.1);
  EXPECT_FLOAT_EQ(group.Alpha(), 0.4f);
  EXPECT_TRUE(animator.Enabled());
  EXPECT_TRUE(change.IsCompletedSuccessfully());
}

// Calls ChangeAlpha from its Update and notes the group's alpha in its LateUpdate.
class AlphaChanger : public engine::Component {
public:
  CanvasGroupSwitchPI* target = nullptr;
  engine::ui::CanvasGroup* group = nullptr;
  // -1 is no possible alpha, so a LateUpdate that did not run cannot pass for a real reading.
  float alphaAtLateUpdate = -1;

protected:
  void Update() override {
    // Forget lets the task run on with nobody awaiting it. Clearing the target afterwards makes
    // this a single request, though Update runs again on later frames.
    if (target) target->ChangeAlpha().Forget();
    target = nullptr;
  }
  void LateUpdate() override { alphaAtLateUpdate = group->Alpha(); }
};

TEST_F(PlatformSwitches, ChangeAlphaFromAnUpdateTakesEffectBeforeTheLateUpdateOfThatFrame) {
  engine::ui::CanvasGroup& group = Group(1);
  auto& s = Switch<CanvasGroupSwitchPI>(pc_, [&](CanvasGroupSwitchPI& s) {
    SetField(s, "_canvasGroup", engine::Ref<engine::ui::CanvasGroup>(&group));
    SetField(s, "_switchedAlpha", 0.4f);
  });
  auto& changer = Make("Changer").gameObject().AddComponent<AlphaChanger>();
  changer.target = &s;
  changer.group = &group;
  // One step covers the Update that makes the request, the resumption that writes 0.4 and the
  // LateUpdate that reads it.
  engine_->Step(0.1);
  EXPECT_FLOAT_EQ(changer.alphaAtLateUpdate, 0.4f);
}

TEST_F(PlatformSwitches, TheAnchorsSwitchAppliesItsPresetOnlyOnItsPlatform) {
  // The flags select the two anchors, and (0, 0) to (1, 0) stretches the rect along the bottom
  // edge. The two empty vectors are the offsets, which are not selected and so are not written.
  const Anchors bottom(Type::AnchorMin | Type::AnchorMax, {0, 0}, {1, 0}, {}, {});
  for (PlatformSettings* platform : {&mobile_, &pc_}) {
    const bool on = platform == &mobile_;
    SCOPED_TRACE(on ? "on its platform" : "off it");
    auto& rect = Make("Panel").gameObject().AddComponent<engine::ui::RectTransform>();
    Switch<AnchorsSwitchPI>(*platform, [&](AnchorsSwitchPI& s) {
      SetField(s, "_transform", engine::Ref<engine::ui::RectTransform>(&rect));
      SetField(s, "_activeAnchors", bottom);
    });
    // Off its platform the rect keeps the centred anchors it was created with.
    EXPECT_EQ(rect.AnchorMin(), on ? Vector2(0, 0) : Vector2(0.5f, 0.5f));
    EXPECT_EQ(rect.AnchorMax(), on ? Vector2(1, 0) : Vector2(0.5f, 0.5f));
  }
}

TEST_F(PlatformSwitches, TheLocalizeSwitchShowsThePlatformsWordingOnlyOnItsPlatform) {
  for (PlatformSettings* platform : {&mobile_, &pc_}) {
    const bool on = platform == &mobile_;
    SCOPED_TRACE(on ? "on its platform" : "off it");
    engine::GameObject& label = Make("Label").gameObject();
    auto& text = label.AddComponent<engine::ui::Text>();
    auto& localize = label.AddComponent<engine::localization::Localize>();
    // The label starts with the general wording, so a switch that does nothing leaves "Press E to
    // open" and one that acts must replace the term to reach "Tap to open".
    localize.SetTerm("Hint/Open");
    Switch<LocalizeSwitchPI>(*platform, [&](LocalizeSwitchPI& s) {
      SetField(s, "_localize", engine::Ref<engine::localization::Localize>(&localize));
      SetField(s, "_text", engine::localization::LocalizedString("Hint/OpenMobile"));
    });
    EXPECT_EQ(text.GetText(), on ? "Tap to open" : "Press E to open");
  }
}

// ---------------------------------------------------------------- Anchors, HidePanel

TEST_F(PlatformSwitches, AnAnchorPresetWritesOnlyTheValuesItsFlagsSelect) {
  struct Case {
    const char* name;
    Type type;
    Vector2 anchorMin, anchorMax, offsetMin, offsetMax;
  };
  // The rect starts with centred anchors, size 100 and no offset from its anchor.
  const Case cases[] = {
      {"none", Type::None, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {50, 50}},
      {"anchors", Type::AnchorMin | Type::AnchorMax, {0, 0}, {1, 1}, {-50, -50}, {50, 50}},
      {"offset max", Type::OffsetMax, {0.5f, 0.5f}, {0.5f, 0.5f}, {-50, -50}, {-10, -20}},
      {"all", Type::AnchorMin | Type::AnchorMax | Type::OffsetMin | Type::OffsetMax, {0, 0}, {1, 1}, {5, 6}, {-10, -20}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& rect = Make("Panel").gameObject().AddComponent<engine::ui::RectTransform>();
    // Each row passes the same four vectors, so differences between rows come from the flags
    // alone. Offsets are measured from the anchors: with only the anchors written they stay at -50
    // and 50 and the rect grows, and with only the offset max written the other corner stays at
    // (-50, -50).
    Anchors(c.type, {0, 0}, {1, 1}, {5, 6}, {-10, -20}).SetToTransform(rect);
    EXPECT_EQ(rect.AnchorMin(), c.anchorMin);
    EXPECT_EQ(rect.AnchorMax(), c.anchorMax);
    EXPECT_EQ(rect.OffsetMin(), c.offsetMin);
    EXPECT_EQ(rect.OffsetMax(), c.offsetMax);
  }
}

TEST_F(PlatformSwitches, HidePanelDeactivatesItsObject) {
  engine::GameObject& panel = Make("Panel").gameObject();
  // The call turns off the whole game object, not just the component.
  panel.AddComponent<HidePanel>().DeActive();
  EXPECT_FALSE(panel.ActiveSelf());
}

}  // namespace
}  // namespace game::fader_test
