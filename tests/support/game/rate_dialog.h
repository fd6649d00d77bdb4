/*
 * Builds a rate prompt as objects under a single root, then sets the rating rules, the pop-up
 * player and the visualizer over them. A test acts on it by raising the buttons' own click events.
 * The world must exist before construction and still be there at destruction, since the objects
 * are created in it and the root is destroyed at the end.
 */
#pragma once
// The in-game rate dialog made in code: its stars, its later and never buttons
// and the pop-up view (fades of `fadeSeconds`, unscaled) under the root
// `rootName`, over the rating rules with settings of its own (prompts allowed
// on the default, mobile, platform).
#include <memory>
#include <string>

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/localization/localize.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/settings/platform_settings.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/rate/pop_up.h"
#include "game/ui/rate/rate_us.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/ui/rate/select_stars.h"
#include "tests/support/set_field.h"

namespace testing_support {

class RateDialog {
public:
  explicit RateDialog(game::PlatformSettings& platform, const std::string& rootName = "RateUI",
                      float fadeSeconds = 0, int starCount = 5)
      : root(&engine::World::Get().CreateGameObject(rootName)) {
    SetField(settings, "_showRate", true);
    SetField(settings, "_popUpDuration", 1.0f);
    SetField(settings, "_rate", std::string("Rate/Thanks"));
    SetField(settings, "_rateFailed", std::string("Rate/Failed"));
    SetField(settings, "_storeUrl", std::string("https://store.example.com/grimfield"));
    engine::GameObject& popUpObject = Child("PopUp");
    auto& group = popUpObject.AddComponent<engine::ui::CanvasGroup>();
    popUpFader = &popUpObject.AddComponent<game::CanvasFader>();
    SetField(*popUpFader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
    SetField(*popUpFader, "_duration", fadeSeconds);
    SetField(*popUpFader, "_ignoreTimeScale", true);
    popUpText = &popUpObject.AddComponent<engine::localization::Localize>();
    popUpView = &popUpObject.AddComponent<game::PopUpPageView>();
    SetField(*popUpView, "_fader", engine::Ref<game::CanvasFader>(popUpFader));
    SetField(*popUpView, "_text", engine::Ref<engine::localization::Localize>(popUpText));

    engine::GameObject& starsObject = Child("Stars");
    // The stars object is off while it is assembled. A component added to an active object can
    // wake at once, and SelectStars would then do so with no stars and no rate button; switching
    // the object on after both fields are set wakes it fully wired.
    starsObject.SetActive(false);
    std::vector<engine::Ref<engine::ui::Button>> starButtons;
    // Names count from 0, so five stars are Star0 to Star4, in the same order as in the list.
    for (int i = 0; i < starCount; ++i)
      starButtons.push_back(&Child("Star" + std::to_string(i), &starsObject).AddComponent<engine::ui::Button>());
    stars = &starsObject.AddComponent<game::SelectStars>();
    SetField(*stars, "_stars", std::move(starButtons));
    SetField(*stars, "_rateButton", engine::Ref<engine::ui::Button>(&Child("Rate", &starsObject).AddComponent<engine::ui::Button>()));
    starsObject.SetActive(true);
    later = &Child("Later").AddComponent<engine::ui::Button>();
    never = &Child("Never").AddComponent<engine::ui::Button>();

    // The order matters: the visualizer is built from both the rules and the pop-up player.
    rateUs = std::make_unique<game::RateUs>(settings, platform);
    popUp = std::make_unique<game::PopUpPlayer>(*popUpView, settings);
    visualizer = std::make_unique<game::GameplayRateVisualizer>(*rateUs, *popUp, *stars, *later, *never);
  }
  // The services stop before the objects go, because they were built over views and buttons under
  // the root. Destroying the root takes its children along.
  ~RateDialog() {
    visualizer->Dispose();
    visualizer->KillTasks();
    popUp->KillTasks();
    engine::Destroy(*root);
  }

  // "Later", "Never", "Stars/Rate", "Stars/Star0"...
  void Click(const std::string& path) {
    // The path is relative to the root and must lead to an existing object that carries a Button.
    root->transform().Find(path)->gameObject().GetComponent<engine::ui::Button>()->onClick.Invoke();
  }

  engine::GameObject* root;
  // Declared ahead of the services built from it, so it is destroyed after them.
  game::OtherGameSettings settings;
  game::CanvasFader* popUpFader = nullptr;
  engine::localization::Localize* popUpText = nullptr;
  game::PopUpPageView* popUpView = nullptr;
  game::SelectStars* stars = nullptr;
  engine::ui::Button* later = nullptr;
  engine::ui::Button* never = nullptr;
  std::unique_ptr<game::RateUs> rateUs;
  std::unique_ptr<game::PopUpPlayer> popUp;
  std::unique_ptr<game::GameplayRateVisualizer> visualizer;

private:
  // Without a parent the child goes under the root, which is already set when the constructor's
  // body runs.
  engine::GameObject& Child(const std::string& name, engine::GameObject* parent = nullptr) {
    return engine::World::Get().CreateGameObject(name, nullptr, &(parent ? parent : root)->transform());
  }
};

}  // namespace testing_support
