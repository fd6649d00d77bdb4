#pragma once
// A game scene's page changer made in code, over the services it listens to:
// five page faders and the backdrop (fades of `fadeSeconds`, unscaled), the
// seven buttons, the pause content, two game-over views, the confirmation
// panel, the HUD raycaster and the rate dialog (a RateDialog of its own). The end of the run, the game
// over and the ad provider are fakes that record what they are asked.
// Objects live under the root "PagesUI"; the changer starts on the next frame.
// With `connect` false the test connects it itself (Connect), for a game over
// and an exit of its own made over the rig's views.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/toggle.h"
#include "game/base/contracts/continuous_status.h"
#include "game/base/contracts/end_game_animation.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/ui/confirmation.h"
#include "game/base/ui/open_notes.h"
#include "game/core/end/game_over_switcher.h"
#include "game/core/settings/secondary_options.h"
#include "game/publisher/advertisement.h"
#include "game/ui/pages/ui_page_changer.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/rate_dialog.h"
#include "tests/support/set_field.h"

namespace testing_support {

// The scene's exit: records the steps added and the endings asked for.
class FakeExitScene : public game::IExitScene {
public:
  void Add(game::IEndGameAnimation* animation, int priority) override { steps.push_back({animation, priority}); }
  bool IsEnding() const override { return ending; }
  engine::Task<> EndGame() override {
    ++menuEndings;
    return engine::Task<>::CompletedTask();
  }
  std::vector<std::pair<game::IEndGameAnimation*, int>> steps;
  bool ending = false;
  int menuEndings = 0;
};

class FakeGameEnd : public game::IGameEnd {
public:
  engine::Event<>& OnGameEnd() override { return gameEnd; }
  engine::Event<>& OnLifeAdded() override { return lifeAdded; }
  bool CanAddLife() const override { return canAddLife; }
  engine::Event<> gameEnd, lifeAdded;
  bool canAddLife = true;
};

// The ad provider; logs the banner requests that reach it.
class BannerAds : public game::EmptyAdsManager {
public:
  void ShowBanner() override { banner += "show "; }
  void HideBanner() override { banner += "hide "; }
  std::string banner;
};

class PageRig {
public:
  PageRig(game::IInputSystem& input, game::IContinuousStatus& continuous, game::PlatformSettings& platform,
          game::OpenNotes& notes, float fadeSeconds = 0, bool connect = true)
      : input_(input), continuous_(continuous), platform_(platform), notes_(notes) {
    engine::World& world = engine::World::Get();
    root = &world.CreateGameObject("PagesUI");
    engine::OrderedMap<game::GamePageType, engine::Ref<game::CanvasFader>> pages;
    for (game::GamePageType type : {game::GamePageType::Game, game::GamePageType::Pause, game::GamePageType::Settings,
                                    game::GamePageType::Hints, game::GamePageType::Rate})
      pages.Set(type, &Fader<game::CanvasFader>(std::string(engine::EnumName(type)), fadeSeconds));
    backdrop = &Fader<game::ColorizableCanvasFader>("Backdrop", fadeSeconds);
    SetField(*backdrop, "_image", engine::Ref<engine::ui::Image>(&backdrop->gameObject().AddComponent<engine::ui::Image>()));
    pause = &Child("Pause", "Pause");
    for (const char* name : {"Settings", "BackSettings", "BackPause", "BackHints", "ToMenu"}) buttons.push_back(&Button(name, "Pause"));
    hud = &Child("Hud", "Game").AddComponent<engine::ui::GraphicRaycaster>();
    tab = &Child("Tab", "Settings").AddComponent<engine::ui::Toggle>();
    tab->SetIsOnWithoutNotify(false);

    engine::GameObject& gameOverRoot = Child("GameOver", "Pause");
    gameOver = &gameOverRoot.AddComponent<game::GameOverSwitcher>();
    engine::OrderedMap<engine::Ref<game::GameOverView>, game::GameOverType> views;
    for (game::GameOverType type : {game::GameOverType::Default, game::GameOverType::AddLife}) {
      engine::GameObject& view = Child(std::string(engine::EnumName(type)), "Pause/GameOver");
      views.Set(&view.AddComponent<game::GameOverView>(), type);
      view.SetActive(false);
    }
    SetField(*gameOver, "_views", std::move(views));
    gameOverRoot.SetActive(false);  // re-enabled to take the views
    gameOverRoot.SetActive(true);

    engine::GameObject& panel = Child("Confirmation", "Pause");
    engine::ui::Button& yes = Button("Confirm", "Pause/Confirmation");
    engine::ui::Button& no = Button("Return", "Pause/Confirmation");
    confirmation = &panel.AddComponent<game::Confirmation>();
    SetField(*confirmation, "_confirm", engine::Ref<engine::ui::Button>(&yes));
    SetField(*confirmation, "_return", engine::Ref<engine::ui::Button>(&no));
    confirmation->Construct(input_);
    panel.SetActive(false);

    rate = std::make_unique<RateDialog>(platform_, "PagesRateUI", fadeSeconds);
    options = std::make_unique<game::SecondaryOptions>(optionsInput, sounds);
    advertisement.Initialize();
    advertisement.SetNoAdsState(false);

    pageChanger = &Child("Pages", "").AddComponent<game::UIPageChanger>();
    SetField(*pageChanger, "_pages", std::move(pages));
    SetField(*pageChanger, "_menuFader", engine::Ref<game::ColorizableCanvasFader>(backdrop));
    const char* buttonFields[] = {"_settings", "_backSettings", "_backPause", "_backHints", "_toMenu"};
    for (int i = 0; i < 5; ++i) SetField(*pageChanger, buttonFields[i], engine::Ref<engine::ui::Button>(buttons[i]));
    SetField(*pageChanger, "_raycasterHUD", engine::Ref<engine::ui::GraphicRaycaster>(hud));
    SetField(*pageChanger, "_pause", engine::Ref<engine::GameObject>(pause));
    SetField(*pageChanger, "_endGame", engine::Ref<game::GameOverSwitcher>(gameOver));
    SetField(*pageChanger, "_settingsStartTab", engine::Ref<engine::ui::Toggle>(tab));
    SetField(*pageChanger, "_confirmation", engine::Ref<game::Confirmation>(confirmation));
    if (connect) Connect(gameEnd, exit);
  }
  void Connect(game::IGameEnd& end, game::IExitScene& exitScene) {
    pageChanger->Construct(input_, *options, end, *rate->visualizer, notes_, exitScene, advertisement, continuous_,
                           platform_);
  }
  ~PageRig() {
    // Its subscriptions go now: the services it hears go with the rig, before the deferred destroy.
    pageChanger->SetEnabled(false);
    rate.reset();
    advertisement.Dispose();
    engine::Destroy(*root);
  }

  // An object of the rig by its path below the root ("Pause/GameOver/AddLife").
  engine::GameObject* Find(const std::string& path) {
    auto it = objects_.find(path);
    return it == objects_.end() ? nullptr : it->second;
  }
  game::CanvasFader& Page(game::GamePageType type) {
    return *Find(std::string(engine::EnumName(type)))->GetComponent<game::CanvasFader>();
  }
  void Click(const std::string& path) { Find(path)->GetComponent<engine::ui::Button>()->onClick.Invoke(); }
  bool Shown(const std::string& path) { return Find(path)->ActiveInHierarchy(); }

  engine::GameObject* root = nullptr;
  engine::GameObject* pause = nullptr;
  std::vector<engine::ui::Button*> buttons;
  engine::ui::GraphicRaycaster* hud = nullptr;
  engine::ui::Toggle* tab = nullptr;
  game::ColorizableCanvasFader* backdrop = nullptr;
  game::GameOverSwitcher* gameOver = nullptr;
  game::Confirmation* confirmation = nullptr;
  std::unique_ptr<RateDialog> rate;
  game::OtherGameSettings settings;
  game::SoundsData sounds;
  FakeInputSystem optionsInput;  // the options would set the real input's sensitivity
  FakeExitScene exit;
  FakeGameEnd gameEnd;
  BannerAds ads;
  game::Advertisement advertisement{ads, settings};
  std::unique_ptr<game::SecondaryOptions> options;
  game::UIPageChanger* pageChanger = nullptr;

private:
  engine::GameObject& Child(const std::string& name, const std::string& parent) {
    engine::GameObject* parentObject = parent.empty() ? root : Find(parent);
    engine::GameObject& object = engine::World::Get().CreateGameObject(name, nullptr, &parentObject->transform());
    objects_[parent.empty() ? name : parent + "/" + name] = &object;
    return object;
  }
  engine::ui::Button& Button(const std::string& name, const std::string& parent) {
    return Child(name, parent).AddComponent<engine::ui::Button>();
  }
  template <class F>
  F& Fader(const std::string& name, float seconds) {
    engine::GameObject& object = Child(name, "");
    auto& group = object.AddComponent<engine::ui::CanvasGroup>();
    F& fader = object.AddComponent<F>();
    SetField(fader, "_canvas", engine::Ref<engine::ui::CanvasGroup>(&group));
    SetField(fader, "_duration", seconds);
    SetField(fader, "_ignoreTimeScale", true);
    return fader;
  }

  game::IInputSystem& input_;
  game::IContinuousStatus& continuous_;
  game::PlatformSettings& platform_;
  game::OpenNotes& notes_;
  std::map<std::string, engine::GameObject*> objects_;
};

}  // namespace testing_support
