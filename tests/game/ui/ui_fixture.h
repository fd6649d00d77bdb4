#pragma once
// A scene of its own with frames of 0.1 s, the game's types, an English table
// ("Line/A" "Hello", "Line/B" "Bye", "Line/Empty" empty, "Line/None" no text) and
// a life icon template "UI/Life" (an Image and a SwitchSprite over it, showing
// the sprites "UI/Life" and "UI/NoLife"), and scene icons "UI/Scenes" with
// "Scenes/A" twice (the sprite "UI/Lair", then "UI/Life"). Widgets
// are made in code; faders and fades take `fade` seconds.
#include <string>

#include <gtest/gtest.h>

#include "engine/localization/localize.h"
#include "engine/modules/register_engine_types.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/composition/register_game_types.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/presentation/faders/switch_button_fade.h"
#include "tests/support/game/audio_content.h"
#include "tests/support/scene_fixture.h"
#include "tests/support/set_field.h"

namespace game::ui_test {

using testing_support::SetField;

class UiFixture : public ::testing::Test, public testing_support::SceneFixture {
protected:
  UiFixture()
      : SceneFixture(
            [](const testing_support::TempDir& dir) {
              dir.Write("Localization/English.json",
                        R"({"Line/A": "Hello", "Line/B": "Bye", "Line/Empty": "", "Line/None": null})");
              dir.Write("Scenes/A.json", R"({"objects": []})");
              dir.Write("assets/UI/Life.json", R"({"type": "Sprite"})");
              dir.Write("assets/UI/Lair.json", R"({"type": "Sprite"})");
              dir.Write("assets/UI/Scenes.json", R"({"type": "ScenesVisualizationData", "fields": {"_icons": [
                {"Scene": "Scenes/A", "Icon": {"$asset": "UI/Lair"}},
                {"Scene": "Scenes/A", "Icon": {"$asset": "UI/Life"}}]}})");
              dir.Write("assets/UI/NoLife.json", R"({"type": "Sprite"})");
              dir.Write("templates/UI/Life.json", R"({"objects": [{"name": "Life", "components": [
                {"type": "Image"}, {"type": "SwitchSprite", "fields": {"_image": {"$ref": "Life"},
                 "_normalSprite": {"$asset": "UI/Life"}, "_disabledSprite": {"$asset": "UI/NoLife"}}}]}]})");
            },
            testing_support::WithLocalization(testing_support::DefaultProjectJson())) {
    engine::RegisterEngineTypes(engine_->Types());
    RegisterGameTypes(engine_->Types());
  }

  engine::GameObject& Object(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine_->GetWorld().CreateGameObject(name, scene_, parent ? &parent->transform() : nullptr);
  }
  // A canvas group at alpha 0 and its fader.
  CanvasFader& Fader(engine::GameObject& go, float duration) {
    auto& group = go.AddComponent<engine::ui::CanvasGroup>();
    group.SetAlpha(0);
    auto& fader = go.AddComponent<CanvasFader>();
    SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
    SetField(fader, "_duration", duration);
    return fader;
  }
  // A component made on an inactive object, filled by `fill`, then woken.
  template <class T, class Fill>
  T& Woken(engine::GameObject& go, Fill fill) {
    go.SetActive(false);
    T& component = go.AddComponent<T>();
    fill(component);
    go.SetActive(true);
    return component;
  }
  SwitchButtonFade& Pad(const std::string& name, float fade) {
    engine::GameObject& go = Object(name);
    auto& image = go.AddComponent<engine::ui::Image>();
    return Woken<SwitchButtonFade>(go, [&](SwitchButtonFade& pad) {
      SetField(pad, "_image", engine::Ref<engine::ui::Image>(&image));
      SetField(pad, "_duration", fade);
    });
  }
};

}  // namespace game::ui_test
