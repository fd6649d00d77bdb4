/*
 * Checks that toggles, buttons and touch buttons play a click through the shared sounds player.
 * Each sound component is attached to a control, filled from JSON fields and given the player and
 * the clip table by hand; the test then works the control and counts the one-shots on the shots
 * source. The click's type picks the clip from the table, which holds only two clips here. When a
 * component begins to listen differs: after the first frame for two of them, on enabling for the
 * touch button.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/input/touch_controls.h"
#include "engine/ui/toggle.h"
#include "game/base/sounds/sounds_player.h"
#include "game/presentation/audio/button_sounds.h"
#include "tests/support/game/audio_fixture.h"

namespace game {
namespace {

class ClickSoundsTest : public audio_test::AudioTest {
protected:
  void SetUp() override {
    AudioTest::SetUp();
    FillSounds(sounds_, {{"_smallButtonSound", {{"$asset", "Audio/Clips/Half"}}},
                         {"_star3Sound", {{"$asset", "Audio/Clips/One"}}}});
    shots_ = &Source("Shots");
    player_ = std::make_unique<SoundsPlayer>(Source("Music"), *shots_);
  }
  // The player works on sources of the base fixture, so it is disposed and released before that
  // fixture goes.
  void TearDown() override {
    player_->Dispose();
    player_.reset();
    AudioTest::TearDown();
  }
  template <class T>
  T& Click(engine::GameObject& go, const engine::Json& fields) {
    // The fields are read before the dependencies are handed over. On an active object the caller
    // then runs a frame to let the component start.
    auto& click = go.AddComponent<T>();
    ReadFields(click, fields);
    click.Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject>(*player_), sounds_);
    return click;
  }
  SoundsData sounds_;
  engine::AudioSource* shots_ = nullptr;
  std::unique_ptr<SoundsPlayer> player_;
};

TEST_F(ClickSoundsTest, AToggleClicksWhenItTurnsOnOnly) {
  auto& go = Engine().GetWorld().CreateGameObject("Vibration");
  auto& toggle = go.AddComponent<engine::ui::Toggle>();
  Click<ToggleSound>(go, {{"_type", "star3"}, {"_toggle", {{"$ref", "Vibration"}}}});
  Engine().Step();  // it listens from its Start
  toggle.SetIsOn(false);
  toggle.SetIsOn(true);
  ASSERT_EQ(shots_->PlayingOneShots().size(), 1u);
  EXPECT_EQ(shots_->PlayingOneShots()[0].clip, &Clip("One"));
  toggle.SetIsOn(false);
  // No frame has run since the first click, so its shot is still listed; a second click would make
  // 2.
  EXPECT_EQ(shots_->PlayingOneShots().size(), 1u);
}

TEST_F(ClickSoundsTest, AButtonClicksWithItsTypeWhichCanChange) {
  auto& go = Engine().GetWorld().CreateGameObject("Button");
  auto& button = go.AddComponent<engine::ui::Button>();
  auto& click = Click<ButtonsSound>(go, {{"_type", "hud"}, {"_button", {{"$ref", "Button"}}}});
  Engine().Step();
  button.onClick.Invoke();
  EXPECT_TRUE(shots_->PlayingOneShots().empty());  // hud has no clip here
  click.ChangeSoundType(static_cast<ButtonSoundType>(12));  // outside the enumeration: the small click
  button.onClick.Invoke();
  ASSERT_EQ(shots_->PlayingOneShots().size(), 1u);
  EXPECT_EQ(shots_->PlayingOneShots()[0].clip, &Clip("Half"));
}

TEST_F(ClickSoundsTest, ATouchButtonClicksOnItsButtonDownWhileEnabled) {
  auto& go = Engine().GetWorld().CreateGameObject("Jump");
  go.SetActive(false);
  auto& button = go.AddComponent<engine::input::TouchButton>();
  auto& click = Click<TouchButtonSound>(go, {{"_type", "small"}, {"_button", {{"$ref", "Jump"}}}});
  go.SetActive(true);  // it listens from its enabling, without a frame
  button.buttonDown.Raise();
  click.SetEnabled(false);
  button.buttonDown.Raise();
  click.SetEnabled(true);  // listens again, once
  button.buttonDown.Raise();
  // The two shots are the first and the third raise; the one while disabled was not heard, and
  // enabling again did not subscribe twice.
  EXPECT_EQ(shots_->PlayingOneShots().size(), 2u);
  Engine().GetWorld().Destroy(click);
  Engine().Step();
  button.buttonDown.Raise();  // destroyed: it stopped listening on its way out
  EXPECT_EQ(shots_->PlayingOneShots().size(), 2u);
}

}  // namespace
}  // namespace game
