// The radio zones of every location: each zone is bound on its own, so the
// scene's radio call takes it, and walking into it starts its dialogue with its
// subtitle (the farm's tests follow a call to its end).
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio/audio_source.h"
#include "engine/localization/localization.h"
#include "engine/localization/localize.h"
#include "engine/scene/world.h"
#include "game/core/scenes/scene_transfer.h"
#include "game/player/player.h"
#include "game/sounds/radio_call.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

const std::vector<std::string> kLocations = {"Farm", "Lair", "Treehouse", "School", "Sawmill"};

TEST(RadioZoneContent, EveryLocationBindsEachOfItsZonesOnItsOwn) {
  for (const std::string& location : kLocations) {
    SCOPED_TRACE(location);
    std::ifstream file(std::string(GRIMFIELD_SOURCE_DIR) + "/content/Scenes/" + location + ".json");
    ASSERT_TRUE(file);
    const auto scene = nlohmann::ordered_json::parse(file);
    int zones = 0;
    for (const auto& object : scene["objects"]) {
      if (!object.contains("components")) continue;
      for (const auto& component : object["components"]) {
        if (component.value("type", "") != "RadioZone") continue;
        ++zones;
        SCOPED_TRACE(object.value("name", ""));
        ASSERT_TRUE(component.contains("bind"));
        EXPECT_EQ(component["bind"], nlohmann::ordered_json::array({"self"}));
      }
    }
    EXPECT_GE(zones, 1);
  }
}

// A new game, then each other location loaded in turn.
TEST_F(ContentRun, EachLocationsZoneStartsItsCallWithItsSubtitle) {
  ASSERT_TRUE(RunUntilScene("Scenes/Menu"));
  ClickNewGame();
  ASSERT_TRUE(RunUntilScene("Scenes/Farm"));
  for (const std::string& location : kLocations) {
    if (location == "Farm") continue;  // the farm's call has its own tests
    SCOPED_TRACE(location);
    const std::string call = location + "Call";
    Project().Resolve<SceneTransfer>().Load("Scenes/" + location);
    ASSERT_TRUE(RunUntilScene("Scenes/" + location));
    engine_->RunFrames(2);
    RadioCall& radio = SceneService<RadioCall>();
    EXPECT_FALSE(radio.IsCalling());
    engine::GameObject* dialogue = engine_->GetWorld().FindObject("Radio/" + call + "/Dialogue");
    ASSERT_NE(dialogue, nullptr);

    SceneService<Player>().SetPosition({-3, 0, 0});  // into the zone
    ASSERT_TRUE(engine_->RunUntil([&] { return radio.IsCalling(); }, 10));
    engine_->RunFrames(2);
    EXPECT_TRUE(dialogue->GetComponent<engine::AudioSource>()->IsPlaying());
    auto* subtitle = dialogue->GetComponent<engine::localization::Localize>();
    EXPECT_EQ(subtitle->Term(), "Radio/" + call);
    EXPECT_FALSE(engine::localization::Localization::Get().Translate(subtitle->Term()).value_or("").empty());
  }
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "Exception"));
}

}  // namespace
}  // namespace game
