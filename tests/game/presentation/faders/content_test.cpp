/*
 * Loads a scene from JSON and checks that faders and platform switches get their fields,
 * references and injected settings, and that a button's stored calls reach them. The project files
 * are written first, then the component types are registered, and only then is the scene loaded,
 * since the JSON names components by type. One click then drives the black screen, the temporary
 * fader and the panel together. The durations involved are zero, so results are read without
 * stepping the engine.
 */
#include <gtest/gtest.h>

#include "engine/modules/register_engine_types.h"
#include "engine/di/container.h"
#include "engine/scene/context.h"
#include "engine/scene/scene_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/composition/register_game_types.h"
#include "game/presentation/faders/platform_identifier.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

// Binds the platform settings a platform switch is injected with.
class PlatformInstallerForTest : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override { container.Bind<PlatformSettings>().FromInstance(settings_); }

private:
  // Left at its defaults, which the test relies on: the platform they give has to be in the mask
  // of the scene's anchor switch.
  PlatformSettings settings_;
};

TEST(FaderContent, FadersAndSwitchesLoadAndAnswerSceneEvents) {
  testing_support::TestEngine engine([](const testing_support::TempDir& dir) {
    dir.Write("project-context.json", R"({"objects": [{"name": "Project", "components": [{"type": "ProjectContext"}]}]})");
    dir.Write("Scenes/A.json", R"({"objects": [
      {"name": "Context", "components": [{"type": "PlatformInstallerForTest"},
        {"type": "SceneContext", "fields": {"installers": [{"$ref": "Context"}]}}]},
      {"name": "Hud", "components": [{"type": "CanvasGroup", "fields": {"alpha": 1}},
        {"type": "CanvasFader", "fields": {"TargetAlpha": 0.5, "_canvas": {"$ref": "Hud"}, "_duration": 0.3,
          "_ignoreTimeScale": true, "_changeOnCreate": true}},
        {"type": "TemporaryFader", "fields": {"_canvas": {"$ref": "Hud"}, "_targetAlpha": 1, "_returnedAlpha": 0,
          "_fadeDuration": 0, "_targetAlphaTime": 2, "_useSettingTransparency": true,
          "_transparencyGetter": {"$ref": "Hud"}}},
        {"type": "SettingsTransparencyGetter"}]},
      {"name": "Black", "components": [{"type": "Image"},
        {"type": "SwitchBlackScreen", "fields": {"_image": {"$ref": "Black"}, "_duration": 0, "_fadeIn": 0.9, "_fadeOut": 0.1}}]},
      {"name": "Panel", "components": [{"type": "RectTransform"}, {"type": "HidePanel"},
        {"type": "AnchorsSwitchPI", "fields": {"_platform": ["Mobile", "PC"], "_transform": {"$ref": "Panel"},
          "_activeAnchors": {"_type": ["AnchorMax", "OffsetMin"], "_anchorMax": [1, 1], "_offsetMin": [4, 4]}}}]},
      {"name": "Button", "components": [{"type": "Image"}, {"type": "Button", "fields": {"onClick": [
        {"target": {"$ref": "Black"}, "method": "Enable"},
        {"target": {"$ref": "Hud"}, "method": "TemporaryFade"},
        {"target": {"$ref": "Panel"}, "method": "DeActive"}]}}]}
    ]})");
  });
  engine::RegisterEngineTypes(engine->Types());
  RegisterGameTypes(engine->Types());
  // Registered separately because this installer belongs to the test, while the scene's
  // SceneContext lists it among its installers.
  engine->Types().Component<PlatformInstallerForTest>();
  engine::Scene* scene = engine->Scenes().LoadScene("Scenes/A");
  // Stops the test here on a failed load, as the lines below dereference the scene.
  ASSERT_NE(scene, nullptr);

  auto& hud = *scene->Find("Hud")->GetComponent<engine::ui::CanvasGroup>();
  auto& black = *scene->Find("Black")->GetComponent<engine::ui::Image>();
  engine::GameObject& panel = *scene->Find("Panel");
  EXPECT_EQ(hud.Alpha(), 0.5f);  // changed on create
  // Loading alone puts the screen at its _fadeOut value of 0.1 and turns its raycast target off.
  EXPECT_EQ(black.Alpha(), 0.1f);
  EXPECT_FALSE(black.RaycastTarget());

  // Runs the three calls stored in the scene: Enable on Black, TemporaryFade on Hud and DeActive
  // on Panel.
  scene->Find("Button")->GetComponent<engine::ui::Button>()->onClick.Invoke();
  EXPECT_EQ(black.Alpha(), 0.9f);
  EXPECT_TRUE(black.RaycastTarget());
  // The getter was injected without the options service: the stored opacity (0.5 when none) caps the fade.
  EXPECT_EQ(hud.Alpha(), 0.5f);
  EXPECT_FALSE(panel.ActiveSelf());

  // Injection told the switch its platform (mobile, in its mask); told again, it applies the same anchors.
  auto& rect = *panel.GetComponent<engine::ui::RectTransform>();
  // Found through its base type, on a panel that the click has already made inactive.
  panel.GetComponent<PlatformIdentifier>()->SwitchAvailable(true);
  // The switch's _type lists just AnchorMax and OffsetMin, so AnchorMin must keep the value it
  // had, 0.5 on both axes.
  EXPECT_EQ(rect.AnchorMin(), engine::Vector2(0.5f, 0.5f));
  EXPECT_EQ(rect.AnchorMax(), engine::Vector2(1, 1));
  EXPECT_EQ(rect.OffsetMin(), engine::Vector2(4, 4));
}

}  // namespace
}  // namespace game
