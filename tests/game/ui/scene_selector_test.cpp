/*
 * Plays the travel map from its opening fade through a choice of icon, the back button or a skip
 * to its closing. The fixture builds the map and its listener inactive, fills their fields,
 * constructs them and only then activates them. Scene actions and an OnSelect subscriber write to
 * one shared log, so a test can compare exactly what ran and in which order. Whether the click has
 * sounded is read from the one-shots still playing on a single audio source.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/async/task.h"
#include "engine/audio/audio_source.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/base/sounds/sounds_player.h"
#include "game/core/settings/secondary_options.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/scene_icons.h"
#include "game/ui/scene_selector.h"
#include "tests/support/game/audio_fixture.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::SetField;

// Global so that the noting actions and the captureless OnSelect subscriber can both reach it.
// SetUp empties it for each test.
std::vector<std::string> g_log;

// A scene action that notes its name and whether the click had sounded by then.
class Noting : public IEvent {
public:
  Noting(std::string name, engine::AudioSource& shots) : _name(std::move(name)), _shots(shots) {}
  bool TryInvoke() override {
    // The suffix appears if a one-shot is already playing. The expected logs hold bare names, so
    // an action that ran after the click sound would fail the comparison.
    g_log.push_back(_name + (_shots.PlayingOneShots().empty() ? "" : " after the click"));
    return true;
  }

private:
  std::string _name;
  engine::AudioSource& _shots;
};

class TravelMap : public audio_test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    g_log.clear();
    // The sounds, the player and the options must all be ready before Build, which passes them to
    // the listener and the selector.
    FillSounds(sounds_, {{"_bigButtonSound", {{"$asset", "Audio/Clips/Half"}}}});
    shots_ = &Source("Shots");
    player_ = std::make_unique<SoundsPlayer>(Source("Music"), *shots_);
    options_ = std::make_unique<SecondaryOptions>(input_, sounds_);
    options_->Opacity = 0.4f;
    Build();
  }
  void TearDown() override {
    // The player was given sources made through the base fixture, so it is disposed of and
    // released while that fixture is still up.
    player_->Dispose();
    player_.reset();
    AudioTest::TearDown();
  }

  // The map: a canvas group faded by "Map/Fader" over 0.5 s, a back button, a
  // background, the farm (the current location), the lair (open) and the school
  // (locked), and a listener with one noting action per list.
  void Build() {
    engine::World& world = Engine().GetWorld();
    engine::GameObject& map = world.CreateGameObject("Map");
    // Stays inactive until the fields are filled and Construct has run, so activation finds a
    // complete map.
    map.SetActive(false);
    group_ = &map.AddComponent<engine::ui::CanvasGroup>();
    // The map starts closed; a later alpha of 1 therefore comes from the fade.
    group_->SetAlpha(0);
    auto child = [&](const char* name) -> engine::GameObject& {
      engine::GameObject& go = world.CreateGameObject(name);
      go.transform().SetParent(&map.transform());
      return go;
    };
    auto& fader = child("Fader").AddComponent<CanvasFader>();
    ReadFields(fader, {{"_canvas", {{"$ref", "Map"}}}, {"_duration", 0.5}});
    back_ = &child("Back").AddComponent<engine::ui::Button>();
    background_ = &child("Background").AddComponent<engine::ui::Image>();
    // The school gets no ChangeInteractable call below and keeps its initial state, which the
    // tests expect to count as locked.
    for (const char* name : {"Farm", "Lair", "School"}) icons_.push_back(&child(name).AddComponent<SceneIcon>());
    // The first argument is availability, the second the highlight: the farm is the current
    // location and cannot be chosen, while the lair can.
    icons_[0]->ChangeInteractable(false, true);
    icons_[1]->ChangeInteractable(true, false);
    selector_ = &map.AddComponent<SceneSelector>();
    // The "$ref" paths are resolved by object name, so they have to match the names given to the
    // children above.
    ReadFields(*selector_, {{"_backButton", {{"$ref", "Map/Back"}}},
                            {"_icons", {{{"$ref", "Map/Farm"}}, {{"$ref", "Map/Lair"}}, {{"$ref", "Map/School"}}}},
                            {"_canvas", {{"$ref", "Map/Fader"}}},
                            {"_backImage", {{"$ref", "Map/Background"}}},
                            {"oyraBackButton", nullptr}});
    selector_->Construct(options_.get());
    map.SetActive(true);

    engine::GameObject& listenerObject = world.CreateGameObject("Listener");
    listenerObject.SetActive(false);
    auto& listener = listenerObject.AddComponent<SceneSelectListener>();
    SetField(listener, "_sceneSelector", engine::Ref<SceneSelector>(selector_));
    SetField(listener, "_buttonsType", ButtonSoundType::big);
    SetField(listener, "_availableEvents", Actions("available"));
    SetField(listener, "_unavailableEvents", Actions("unavailable"));
    SetField(listener, "_highlightSelectEvents", Actions("highlight"));
    listener.Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject>(*player_), sounds_);
    listenerObject.SetActive(true);
    // Subscribed last, once the listener is active. The tests expect the listener's action in the
    // log ahead of this entry.
    selector_->OnSelect().Subscribe([](SceneIcon& icon, SelectResult result) {
      g_log.push_back("OnSelect " + std::string(icon.gameObject().Name()) + " " + engine::EnumName(result));
    });
  }
  std::vector<engine::InterfaceRef<IEvent>> Actions(const std::string& name) {
    std::vector<engine::InterfaceRef<IEvent>> list;
    list.emplace_back(std::make_unique<Noting>(name, *shots_));
    return list;
  }
  // Opens the map and lets its fade end.
  engine::Task<> Open() {
    // The task stays pending while the map is open; the 0.6 s let the 0.5 s fade end with some
    // frames to spare.
    engine::Task<> play = selector_->Play();
    Seconds(0.6);
    return play;
  }
  // True for as long as the sound lasts, not just at the moment of the click, so a test has to let
  // it end before asking again.
  bool Clicked() const { return !shots_->PlayingOneShots().empty(); }

  testing_support::FakeInputSystem input_;
  SoundsData sounds_;
  engine::AudioSource* shots_ = nullptr;
  std::unique_ptr<SoundsPlayer> player_;
  std::unique_ptr<SecondaryOptions> options_;
  engine::ui::CanvasGroup* group_ = nullptr;
  engine::ui::Button* back_ = nullptr;
  engine::ui::Image* background_ = nullptr;
  // Index 0 is the farm, 1 the lair and 2 the school; the test cases pick icons by these numbers.
  std::vector<SceneIcon*> icons_;
  SceneSelector* selector_ = nullptr;
};

TEST_F(TravelMap, ALockedIconKeepsTheMapOpenAnOpenOneClosesItRunsItsActionsThenClicks) {
  struct Case {
    int icon;
    std::vector<std::string> log;
    bool open;  // the map still open afterwards
  };
  // The farm and the school both report Unavailable, yet run different lists: the highlight
  // decides which one. No case expects two lists to run.
  const Case cases[] = {
      {0, {"highlight", "OnSelect Farm Unavailable"}, true},
      {2, {"unavailable", "OnSelect School Unavailable"}, true},
      {1, {"available", "OnSelect Lair Available"}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(icons_[c.icon]->gameObject().Name());
    g_log.clear();
    engine::Task<> play = Open();
    ASSERT_EQ(group_->Alpha(), 1);
    ASSERT_TRUE(group_->BlocksRaycasts());
    icons_[c.icon]->Click();
    // Checked without running a frame, so the actions and the event have to happen within the
    // click itself.
    EXPECT_EQ(g_log, c.log);
    EXPECT_EQ(Clicked(), !c.open);  // the click came after the available actions (see the log)
    // Long enough for a 0.5 s closing fade, so an open map at this point has really stayed open.
    Seconds(0.6);
    EXPECT_EQ(play.IsCompleted(), !c.open);
    EXPECT_EQ(group_->Alpha(), c.open ? 1 : 0);
    EXPECT_EQ(group_->BlocksRaycasts(), c.open);
    // A refused choice leaves the play pending, so it is stopped here before the next case opens
    // the map again.
    if (c.open) selector_->Stop();
    Seconds(1);  // the click sound ends
  }
}

TEST_F(TravelMap, PlayShowsTheBackImageAtTheHudOpacityAndLastsUntilBackOrSkip) {
  // Starts from full opacity, so the 0.4 read after opening must have been applied by the play.
  background_->SetAlpha(1);
  engine::Task<> play = Open();
  EXPECT_FLOAT_EQ(background_->Alpha(), 0.4f);
  // Six times the fade's length without input: the play has no time limit of its own.
  Seconds(3);
  EXPECT_FALSE(play.IsCompleted());
  back_->onClick.Invoke();
  Seconds(0.1);  // the play notices its cancellation on the next frame
  EXPECT_TRUE(play.IsCompleted());
  // Input is already off 0.1 s after the back button, well before a 0.5 s fade could end.
  EXPECT_FALSE(group_->Interactable());
  Seconds(0.6);
  EXPECT_EQ(group_->Alpha(), 0);
  EXPECT_TRUE(g_log.empty());  // the back button chooses nothing

  // Skipped halfway through its fade: the map lands open at once and the play ends.
  engine::Task<> again = selector_->Play();
  Seconds(0.2);
  selector_->Skip();
  // No frame has run since Skip, so the jump from a partial fade to full alpha is immediate.
  EXPECT_EQ(group_->Alpha(), 1);
  Seconds(0.1);
  EXPECT_TRUE(again.IsCompleted());
}

}  // namespace
}  // namespace game
