/*
 * Builds an engine over a temporary content folder written from string literals, a fresh one for
 * each test. MakeCoreEngine hands the test engine a callback that fills the folder and a project
 * text naming the same three scenes, then registers the engine's and the game's types before any
 * scene is loaded. SetUp loads the menu on top of that. The records refer to one another by
 * `$asset` keys, which leave out the assets folder and the .json ending, so a renamed file needs
 * its references changed too.
 */
#include "tests/support/game/core_fixture.h"

#include <gtest/gtest.h>

#include "engine/modules/register_engine_types.h"
#include "engine/platform_services/haptics.h"
#include "engine/scene/world.h"
#include "game/composition/register_game_types.h"
#include "tests/support/game/audio_content.h"

namespace game::core_test {

namespace {
// Difficulty(true, 3, 1) gives _canSeePlayer true, _lifes 3 and _additionalLifes 1. The flag is
// spelled out as a word because JSON takes no 0 or 1 for a boolean.
std::string Difficulty(bool canSee, int lifes, int additional) {
  return std::string(R"({"type": "DifficultySettings", "fields": {"_canSeePlayer": )") + (canSee ? "true" : "false") +
         R"(, "_lifes": )" + std::to_string(lifes) + R"(, "_additionalLifes": )" + std::to_string(additional) + "}}";
}
}  // namespace

std::unique_ptr<testing_support::TestEngine> MakeCoreEngine(const std::string& extraSceneObjects) {
  auto engine = std::make_unique<testing_support::TestEngine>(
      [&](const testing_support::TempDir& dir) {
        // The extra objects are joined on right after the root, so a non-empty text must begin
        // with a comma, as in `, {"name": "Door"}`. All three scenes get them.
        const std::string plain = R"({"objects": [{"name": "Root"})" + extraSceneObjects + "]}";
        dir.Write("Scenes/Menu.json", plain);
        dir.Write("Scenes/Game.json", plain);
        dir.Write("Scenes/Other.json", plain);
        // WriteAudioContent writes the clips, the small mixer and the English table but not this
        // mixer, so it is written separately.
        dir.Write("assets/Audio/Mixer.json", testing_support::kMixerJson);
        testing_support::WriteAudioContent(dir);
        dir.Write("assets/Difficulty/Ghost.json", Difficulty(false, 2, 0));
        dir.Write("assets/Difficulty/Low.json", Difficulty(true, 3, 1));
        dir.Write("assets/Difficulty/Medium.json", Difficulty(true, 2, 1));
        dir.Write("assets/Difficulty/Hard.json", Difficulty(true, 1, 0));
        dir.Write("assets/DifficultyData.json", R"({"type": "DifficultyData", "fields": {
          "_ghost": {"$asset": "Difficulty/Ghost"}, "_low": {"$asset": "Difficulty/Low"},
          "_medium": {"$asset": "Difficulty/Medium"}, "_hard": {"$asset": "Difficulty/Hard"}}})");
        // Each level its own shader; flares from Medium up, beams on High only.
        for (const char* level : {"Low", "Medium", "High"}) {
          const std::string name = level;
          dir.Write("assets/Shaders/" + name + ".json", R"({"type": "Shader"})");
          // The two flags come out as false/false for Low, true/false for Medium and true/true for
          // High.
          dir.Write("assets/Graphics/" + name + ".json",
                    R"({"type": "GraphicsSettings", "fields": {"_shader": {"$asset": "Shaders/)" + name + R"("},
                        "_flareLair": )" + (name != "Low" ? "true" : "false") +
                        R"(, "_laightBeam": )" + (name == "High" ? "true" : "false") + "}}");
        }
        dir.Write("assets/GraphicsData.json", R"({"type": "GraphicsData", "fields": {
          "_low": {"$asset": "Graphics/Low"}, "_medium": {"$asset": "Graphics/Medium"}, "_high": {"$asset": "Graphics/High"}}})");
        dir.Write("assets/Mobile.json", R"({"type": "PlatformSettings"})");
        dir.Write("assets/PC.json", R"({"type": "PlatformSettings", "fields": {"_isForcedPlatform": true, "_forcedPlatform": ["PC"]}})");
        dir.Write("assets/ScenesData.json", R"({"type": "ScenesData", "fields": {
          "_menu": "Scenes/Menu", "_start": "Scenes/Game", "_boot": "", "_abduction": "Scenes/Other"}})");
      },
      testing_support::WithLocalization(testing_support::DefaultProjectJson(R"(["Scenes/Menu", "Scenes/Game", "Scenes/Other"])")));
  engine::RegisterEngineTypes((*engine)->Types());
  RegisterGameTypes((*engine)->Types());
  return engine;
}

// Haptics is reset through a static call, apart from the engine, so replacing the engine is not
// relied on to clear it. A failed menu load is fatal here, which keeps the test body from running
// without a scene.
void CoreTest::SetUp() {
  engine::Haptics::Reset();
  engine_ = MakeCoreEngine();
  ASSERT_NE(Engine().Scenes().LoadScene("Scenes/Menu"), nullptr);
}

// Looks in the world current at the time of the call and keeps no pointer, so the scope can be
// built before the engine.
engine::GameObject* CoreTest::WorldScope::FindObject(std::string_view path) const {
  return engine::World::Get().FindObject(path);
}

// Members die in reverse order, which would end the log capture before the engine; resetting it
// here keeps the capture open through the engine's shutdown.
void CoreTest::TearDown() { engine_.reset(); }

}  // namespace game::core_test
