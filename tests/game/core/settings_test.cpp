/*
 * Tests how the player's settings travel from stored preferences into the running game and back.
 * Difficulty and graphics are held by the game settings and tied to toggles and a dropdown by the
 * main options; sound, music, sensitivity, opacity and vibration belong to the secondary options
 * and their setter. A default takes the place of a preference that is missing or cannot be used.
 * Preferences are reached through static calls and outlast the settings objects, so a test must
 * store or delete them before it builds what reads them.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/prefs.h"
#include "engine/platform_services/haptics.h"
#include "engine/render/quality_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/core/settings/change_graphics.h"
#include "game/core/settings/game_settings.h"
#include "game/core/settings/main_game_options.h"
#include "game/core/settings/secondary_options.h"
#include "tests/support/game/core_fixture.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/option_widgets.h"

namespace game {
namespace {

using engine::Prefs;

class Settings : public core_test::CoreTest {
protected:
  // The platform asset decides the graphics default: Medium for Mobile and High for PC.
  GameSettings MakeSettings(const char* platform = "Mobile") {
    return GameSettings(Asset<DifficultyData>("DifficultyData"), Asset<GraphicsData>("GraphicsData"),
                        Asset<PlatformSettings>(platform));
  }
};

// The quality is the engine's own level, not the enum value: in the cases below Low goes with 2,
// Medium with 3 and High with 4.
struct PreferenceCase {
  const char* platform;
  const char* difficulty;  // nullptr: no preference stored
  const char* graphics;
  Difficulty expectedDifficulty;
  GraphicsLevel expectedGraphics;
  int expectedQuality;
};

TEST_F(Settings, PreferenceDefaultsAndTextsThatAreNoMemberName) {
  // Names must match exactly. The text hard is not Hard and gives the default Low; Ultra is no
  // level and gives Mobile's Medium, so quality 3. A number such as 3 is not taken as a level
  // either.
  const PreferenceCase cases[] = {
      {"Mobile", nullptr, nullptr, Difficulty::Low, GraphicsLevel::Medium, 3},
      {"PC", nullptr, nullptr, Difficulty::Low, GraphicsLevel::High, 4},
      {"Mobile", "Hard", "Low", Difficulty::Hard, GraphicsLevel::Low, 2},
      {"Mobile", "hard", "Ultra", Difficulty::Low, GraphicsLevel::Medium, 3},
      {"PC", "", "3", Difficulty::Low, GraphicsLevel::High, 4},
  };
  for (const PreferenceCase& c : cases) {
    SCOPED_TRACE(std::string(c.platform) + " " + (c.difficulty ? c.difficulty : "-") + " " + (c.graphics ? c.graphics : "-"));
    // Without this, a case that stores nothing would still see the texts of the case before it.
    Prefs::DeleteAll();
    // A null pointer leaves the key absent, while an empty text is stored as such; the two are
    // separate cases.
    if (c.difficulty) Prefs::SetString("Difficulty", c.difficulty);
    if (c.graphics) Prefs::SetString("Graphics", c.graphics);
    GameSettings settings = MakeSettings(c.platform);
    EXPECT_EQ(settings.Difficulty(), c.expectedDifficulty);
    EXPECT_EQ(settings.GraphicsLevel(), c.expectedGraphics);
    // Applies the quality level when constructed, without waiting for a change.
    ChangeGraphics graphics(settings);
    EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), c.expectedQuality);
    EXPECT_TRUE(engine::QualitySettings::ExpensiveChangesApplied());
    // Ends its listening before the settings object of this case goes out of scope.
    graphics.Dispose();
  }
  EXPECT_TRUE(log_->Contains("Difficulty is Low"));
  EXPECT_TRUE(log_->Contains("Graphics is High"));
}

TEST_F(Settings, AChangeRaisesItsEventBeforeThePreferenceIsWritten) {
  GameSettings settings = MakeSettings();
  std::string seen;
  settings.OnDifficultyChanged.Subscribe([&] {
    // The fallback none can come back here only while the key is unwritten, which fixes the order:
    // new value, event, preference.
    seen = Prefs::GetString("Difficulty", "none");
    EXPECT_EQ(settings.GetDifficultySettings().MaxLifes(), 1);  // the new difficulty is current already
  });
  settings.ChangeDifficulty(Difficulty::Hard);
  EXPECT_EQ(seen, "none");
  EXPECT_EQ(Prefs::GetString("Difficulty"), "Hard");

  ChangeGraphics graphics(settings);
  settings.ChangeGraphics(GraphicsLevel::High);
  EXPECT_EQ(Prefs::GetString("Graphics"), "High");
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);
  graphics.Dispose();
  // Low would bring the quality to 2, so the 4 below shows that the disposed object did not react.
  settings.ChangeGraphics(GraphicsLevel::Low);
  EXPECT_EQ(engine::QualitySettings::GetQualityLevel(), 4);  // no longer listening
}

TEST_F(Settings, SelectorsChangeNothingBeforeInitializeAndShowTheChoicesAfter) {
  GameSettings settings = MakeSettings();
  engine::World& world = Engine().GetWorld();
  testing_support::DifficultyGroup difficulty = testing_support::MakeDifficultyGroup(world);
  engine::ui::Dropdown* dropdown = nullptr;
  SelectGraphics& graphics = testing_support::MakeGraphicsDropdown(world, &dropdown);
  // The toggles are indexed by the difficulty's enum value, so their order must follow the enum.
  auto toggle = [&](Difficulty d) -> engine::ui::Toggle& { return *difficulty.toggles[static_cast<int>(d)]; };
  MainGameOptions options(settings, difficulty.selector, &graphics);
  toggle(Difficulty::Hard).SetIsOn(true);  // the player picks before the options are ready
  dropdown->SetValue(2);
  EXPECT_EQ(settings.Difficulty(), Difficulty::Low);
  EXPECT_EQ(settings.GraphicsLevel(), GraphicsLevel::Medium);
  EXPECT_FALSE(Prefs::HasKey("Difficulty"));

  // Puts the settings' values into the controls and starts listening. The earlier picks are
  // overwritten, not adopted.
  options.Initialize();
  EXPECT_TRUE(toggle(Difficulty::Low).IsOn());
  EXPECT_FALSE(toggle(Difficulty::Hard).IsOn());
  EXPECT_EQ(dropdown->Value(), static_cast<int>(GraphicsLevel::Medium));
  // The default came back through the toggle and was stored (harmless: the same value).
  EXPECT_EQ(Prefs::GetString("Difficulty"), "Low");
  toggle(Difficulty::Medium).SetIsOn(true);
  dropdown->SetValue(static_cast<int>(GraphicsLevel::High));
  EXPECT_EQ(settings.Difficulty(), Difficulty::Medium);
  EXPECT_EQ(settings.GraphicsLevel(), GraphicsLevel::High);

  // A game scene's options have only the graphics selector.
  MainGameOptions gameScene(settings, nullptr, &graphics);
  // A missing difficulty selector is accepted, and the dropdown still shows the current level.
  gameScene.Initialize();
  EXPECT_EQ(dropdown->Value(), static_cast<int>(GraphicsLevel::High));
  // Both option objects use the same dropdown, so both are disposed of before the last check that
  // a toggle no longer changes the settings.
  options.Dispose();
  gameScene.Dispose();
  toggle(Difficulty::Ghost).SetIsOn(true);
  EXPECT_EQ(settings.Difficulty(), Difficulty::Medium);
}

class SecondaryOptionsTest : public core_test::CoreTest {
protected:
  void SetUp() override {
    CoreTest::SetUp();
    // The options set volumes on this mixer, so it must be in place before a test builds them.
    ReadRecord(sounds_, {{"_audioMixer", {{"$asset", "Audio/Mixer"}}}});
  }
  float Decibels(const char* parameter) {
    // Starts at 1, which matches none of the expected levels, so a parameter that was not read
    // cannot pass by chance.
    float value = 1;
    sounds_.AudioMixer()->GetFloat(parameter, value);
    return value;
  }
  SliderExtension& Slider(const char* name, float min = 0, float max = 1) {
    auto& slider = Engine().GetWorld().CreateGameObject(name).AddComponent<SliderExtension>();
    slider.SetRange(min, max);
    return slider;
  }
  struct Page {
    SliderExtension *sound, *music, *sensitivity, *opacity;
    engine::ui::Toggle* vibration;
  };
  // Only the opacity range varies, for the test in which the slider has no width. A second call
  // makes new widgets under the same names, as a newly opened page would.
  Page MakePage(float opacityMin = 0, float opacityMax = 1) {
    return {&Slider("Sound"), &Slider("Music"), &Slider("Sensitivity"), &Slider("Opacity", opacityMin, opacityMax),
            &Engine().GetWorld().CreateGameObject("Vibration").AddComponent<engine::ui::Toggle>()};
  }
  testing_support::FakeInputSystem input_;
  SoundsData sounds_;
};

TEST_F(SecondaryOptionsTest, StartsFromThePreferencesOrTheirDefaults) {
  SecondaryOptions defaults(input_, sounds_);
  defaults.Initialize();
  EXPECT_EQ(defaults.Opacity, 0.5f);
  EXPECT_EQ(input_.sensitivity, 0.25f);
  // An absent volume preference means full volume, which is 0 dB.
  EXPECT_EQ(Decibels("SoundVolume"), 0.0f);
  EXPECT_EQ(Decibels("MusicVolume"), 0.0f);
  EXPECT_TRUE(engine::Haptics::HapticsEnabled());

  Prefs::SetFloat("Sound", 0.25f);
  Prefs::SetFloat("Music", 0.0f);
  Prefs::SetFloat("Sensitivity", 0.75f);
  Prefs::SetString("Opacity", "0.9");  // stored with another type: the default counts
  Prefs::SetInt("Vibration", 2);       // only 1 is on
  SecondaryOptions stored(input_, sounds_);
  stored.Initialize();
  EXPECT_EQ(stored.Opacity, 0.5f);
  EXPECT_EQ(input_.sensitivity, 0.75f);
  // The scale is not linear: 1 gives 0 dB, 0.25 gives -40 and 0 gives -80, where a straight line
  // from -80 to 0 would give -60 for 0.25.
  EXPECT_EQ(Decibels("SoundVolume"), -40.0f);
  EXPECT_EQ(Decibels("MusicVolume"), -80.0f);
  EXPECT_FALSE(stored.Vibration());
}

TEST_F(SecondaryOptionsTest, TheSetterStoresWhatThePlayerLetsGoOf) {
  SecondaryOptions options(input_, sounds_);
  Page page = MakePage();
  SecondaryOptions::Setter setter(options, *page.sound, *page.music, *page.sensitivity, *page.opacity, *page.vibration);
  setter.Initialize();
  EXPECT_EQ(page.opacity->Value(), 0.5f);
  EXPECT_EQ(page.sound->Value(), 1.0f);
  EXPECT_TRUE(page.vibration->IsOn());
  EXPECT_FALSE(Prefs::HasKey("Vibration"));  // showing the values stores nothing

  page.sound->SetValue(0.5f);  // a drag writes nothing
  EXPECT_FALSE(Prefs::HasKey("Sound"));
  // Letting go is what stores the value and passes it to the options.
  page.sound->Release();
  EXPECT_EQ(Prefs::GetFloat("Sound"), 0.5f);
  EXPECT_EQ(options.SoundVolume(), 0.5f);
  page.sensitivity->SetValue(0.6f);
  page.sensitivity->Release();
  EXPECT_EQ(input_.sensitivity, 0.6f);
  EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 0.6f);

  page.opacity->SetValue(0.8f);
  page.opacity->Release();
  // The stored opacity runs against the slider: 0.8 on a range from 0 to 1 is stored as 1 - 0.8 =
  // 0.2. The subtraction is not exact in floats, hence the tolerant comparison.
  EXPECT_FLOAT_EQ(Prefs::GetFloat("Opacity"), 0.2f);
  // A toggle has no release, so its change is stored and applied at once.
  page.vibration->SetIsOn(false);
  // The fallback -1 tells a stored 0 from a missing key.
  EXPECT_EQ(Prefs::GetInt("Vibration", -1), 0);
  EXPECT_FALSE(engine::Haptics::HapticsEnabled());
  page.vibration->SetIsOn(true);
  EXPECT_EQ(Prefs::GetInt("Vibration", -1), 1);
  setter.Dispose();

  // The next settings page shows the slider where it was let go.
  SecondaryOptions next(input_, sounds_);
  Page nextPage = MakePage();
  SecondaryOptions::Setter nextSetter(next, *nextPage.sound, *nextPage.music, *nextPage.sensitivity, *nextPage.opacity,
                                      *nextPage.vibration);
  // Turned round again on the way in: the stored 0.2 shows as 0.8. The slider is already placed by
  // the setter's constructor, since Initialize is not called here.
  EXPECT_FLOAT_EQ(nextPage.opacity->Value(), 0.8f);
  nextSetter.Dispose();
}

TEST_F(SecondaryOptionsTest, AnOpacitySliderWithoutARangeStoresNothing) {
  SecondaryOptions options(input_, sounds_);
  // Minimum and maximum are both 1, so the width is 0 and no share of the range can be worked out.
  // The release is reported as an error and the default 0.5 stays.
  Page page = MakePage(1, 1);
  SecondaryOptions::Setter setter(options, *page.sound, *page.music, *page.sensitivity, *page.opacity, *page.vibration);
  page.opacity->Release();
  EXPECT_FALSE(Prefs::HasKey("Opacity"));
  EXPECT_EQ(options.Opacity, 0.5f);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "The opacity slider Opacity has no range"));
  setter.Dispose();
}

}  // namespace
}  // namespace game
