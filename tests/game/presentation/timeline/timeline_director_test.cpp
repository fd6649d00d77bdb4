/*
 * Plays a two-second timeline on one object and checks that reaching its end, by playback or by
 * the back input, takes the transfer to the next scene. Build wires the director, its driver and
 * the cut-scene while their object is inactive, and activation then sets them going. Both tests
 * step the engine and read the director and the transfer.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "game/core/scenes/isolated_cutscene.h"
#include "game/presentation/timeline/timeline_director.h"
#include "tests/support/game/fake_input.h"
#include "tests/support/game/scene_flow_fixture.h"

namespace game {
namespace {

using core_test::SceneFlowTest;

// A cut-scene-only scene's entry over the engine's director, through the contract.
class IsolatedTimelineTest : public SceneFlowTest {
protected:
  IsolatedCutscene& Build() {
    ReadRecord(sounds_, {{"_audioMixer", {{"$asset", "Audio/Mixer"}}}});
    timeline_.duration = 2;
    engine::GameObject& go = Engine().GetWorld().CreateGameObject("Cutscene");
    // Inactive while components are added and fields and services are set, so that activation, the
    // last step, finds everything in place.
    go.SetActive(false);
    director_ = &go.AddComponent<engine::PlayableDirector>();
    director_->SetPlayableAsset(&timeline_);
    go.AddComponent<TimelineDirector>();  // drives the director on its object
    auto& cutscene = go.AddComponent<IsolatedCutscene>();
    ReadFields(cutscene, {{"_playableDirector", {{"$ref", "Cutscene"}}}, {"_nextScene", "Scenes/Other"}});
    cutscene.Construct(*transfer_, sounds_, input_);
    go.SetActive(true);
    return cutscene;
  }

  testing_support::FakeInputSystem input_;
  SoundsData sounds_;
  engine::TimelineAsset timeline_;
  engine::PlayableDirector* director_ = nullptr;
};

TEST_F(IsolatedTimelineTest, TheTimelinePlaysToItsEndAndTheNextSceneLoads) {
  Build();
  Engine().Step();
  EXPECT_TRUE(director_->IsPlaying());
  // The two seconds are not used up yet, so the scene must not have changed.
  Engine().RunFrames(100);
  EXPECT_TRUE(director_->IsPlaying()) << "two seconds of timeline";
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Menu");
  ASSERT_TRUE(Engine().RunUntil([&] { return !director_->IsPlaying(); }, 30));
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Other");
  ASSERT_TRUE(RunUntilLoaded("Scenes/Other"));
}

TEST_F(IsolatedTimelineTest, BackJumpsToTheEndAndTheNextSceneLoads) {
  Build();
  Engine().RunFrames(10);
  input_.back.Raise();
  // The jump happens inside Raise, before another step; the stop is checked only after one.
  EXPECT_EQ(director_->Time(), 2);
  Engine().Step();  // the director plays its last frame and stops
  EXPECT_FALSE(director_->IsPlaying());
  EXPECT_EQ(transfer_->CurrentScene(), "Scenes/Other");
  ASSERT_TRUE(RunUntilLoaded("Scenes/Other"));
}

}  // namespace
}  // namespace game
