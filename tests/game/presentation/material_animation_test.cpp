/*
 * Tests MaterialAnimation, which samples a curve each frame to scroll a texture offset, and
 * MaterialChanger, which writes the resulting vector into the property block of one renderer slot.
 * Load() writes a small project, opens its scene A and subscribes to the animation's events; the
 * tests then play, step fixed frames and read the block back. The x and y offsets are the third
 * and fourth components of the vector, and the shared material is left alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/timeline/register_timeline_types.h"
#include "engine/async/cancellation.h"
#include "engine/core/log.h"
#include "engine/render/register_render_types.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_manager.h"
#include "engine/scene/world.h"
#include "game/presentation/animations/material_animation.h"
#include "game/presentation/register_presentation_types.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

constexpr double kFrame = 0.125;  // exact in binary, so curve times add up exactly
constexpr const char* kTimeCurve = R"([[0, 0, 1, 1], [1, 1, 1, 1]])";  // value = time

// A scene with a two-slot renderer sharing one material, a changer on slot 1
// and a scrolling animation with the given fields.
class MaterialAnimationTest : public ::testing::Test {
protected:
  void Load(const std::string& animationFields, const std::string& changerFields = R"("_materialIndex": 1)") {
    engine_.reset();  // one engine at a time
    started_ = ended_ = false;
    engine_ = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
      dir.Write("assets/Water.json", R"({"type": "Material", "fields": {"vectors": {"_MainTex_ST": [1, 1, 0, 0]}}})");
      dir.Write("Scenes/B.json", R"({"objects": []})");
      // Both field strings are spliced in after a comma, so they must be non-empty lists of JSON
      // members without the outer braces.
      dir.Write("Scenes/A.json", R"({"objects": [
        {"name": "Water", "components": [
          {"type": "MeshFilter", "fields": {"primitive": "Cube"}},
          {"type": "MeshRenderer", "fields": {"materials": [{"$asset": "Water"}, {"$asset": "Water"}]}}]},
        {"name": "Scroll", "components": [
          {"type": "MaterialChanger", "fields": {"_renderer": {"$ref": "Water"}, )" + changerFields + R"(}},
          {"type": "MaterialAnimation", "fields": {"_materialChanger": {"$ref": "Scroll"}, )" + animationFields +
                                     R"(}}]}
      ]})");
    });
    // The scene file names its components by type, so the types must be registered before the
    // scene is loaded.
    engine::RegisterRenderTypes((*engine_)->Types());
    engine::RegisterTimelineTypes((*engine_)->Types());
    RegisterPresentationTypes((*engine_)->Types());
    engine::Scene* scene = (*engine_)->Scenes().LoadScene("Scenes/A");
    ASSERT_NE(scene, nullptr);
    renderer_ = scene->Find("Water")->GetComponent<engine::MeshRenderer>();
    animation_ = scene->Find("Scroll")->GetComponent<MaterialAnimation>();
    animation_->OnStart.Subscribe([this] { started_ = true; });
    animation_->OnEnd.Subscribe([this] { ended_ = true; });
    // One frame first, so the frame time is known when a play starts.
    Step();
  }
  void LoadScroll() {
    // The x axis is not animated and holds its default of 0.3, its speed playing no part. The y
    // axis follows its curve from 0 and not from its default of 0.9.
    Load(std::string(R"("_xAnimation": false, "_xDefault": 0.3, "_xSettings": {"_curve": )") + kTimeCurve +
         R"(, "_speed": 5}, "_yAnimation": true, "_yDefault": 0.9, "_ySettings": {"_curve": )" + kTimeCurve +
         R"(, "_speed": 2})");
  }

  void Step() { (*engine_)->Step(kFrame); }
  engine::Vector4 Offset(int slot = 1) const {
    // A slot that has no block of its own reads back as a zero vector, which is how the tests
    // recognise an untouched slot.
    engine::MaterialPropertyBlock block;
    renderer_->GetPropertyBlock(block, slot);
    return block.GetVector("_MainTex_ST");
  }

  std::unique_ptr<testing_support::TestEngine> engine_;
  // Both point into the scene opened by the latest Load, so pointers copied from here must not be
  // used across another Load.
  engine::MeshRenderer* renderer_ = nullptr;
  MaterialAnimation* animation_ = nullptr;
  bool started_ = false, ended_ = false;
};

TEST_F(MaterialAnimationTest, OnlyTheAnimatedAxisScrollsAtItsSpeedAndWrapsAtOne) {
  LoadScroll();
  engine::Task<> play = animation_->Play();
  EXPECT_TRUE(started_);
  // Curve time advances 2 × 0.125 s a frame; at 1 it starts over at 0.
  for (float y : {0.0f, 0.25f, 0.5f, 0.75f, 0.0f, 0.25f}) {
    // Read before stepping: the first sample, 0, is in place as soon as Play returns. The fourth
    // step brings the curve time to exactly 1, which reads as 0.
    EXPECT_EQ(Offset(), engine::Vector4(1, 1, 0.3f, y)) << y;
    Step();
  }
  EXPECT_FALSE(play.IsCompleted());
  // Only the renderer's slot changed; the shared material did not.
  EXPECT_EQ(renderer_->SharedMaterial(1)->GetVector("_MainTex_ST"), engine::Vector4(1, 1, 0, 0));
  EXPECT_EQ(Offset(0), engine::Vector4(0, 0, 0, 0));
}

TEST_F(MaterialAnimationTest, ANewPlayReplacesTheRunningOne) {
  LoadScroll();
  engine::Task<> first = animation_->Play();
  Step();
  // The call writes the next sample itself: y was 0.25 after the step and is 0.5 before another
  // frame has run.
  engine::Task<> second = animation_->Play();
  EXPECT_TRUE(first.IsCanceled());
  EXPECT_FALSE(ended_);
  // The second run carries on from the curve time reached, one tick a frame.
  EXPECT_EQ(Offset().w, 0.5f);
  // Were the first run still alive, both would advance the curve and y would move by more than
  // 0.25.
  Step();
  EXPECT_EQ(Offset().w, 0.75f);
  EXPECT_FALSE(second.IsCompleted());
}

TEST_F(MaterialAnimationTest, EndingThePlayCancelsItWithoutOnEnd) {
  struct Case {
    const char* name;
    std::function<void(MaterialAnimation&)> end;
  };
  const Case cases[] = {
      {"Skip", [](MaterialAnimation& a) { a.Skip(); }},
      {"Stop", [](MaterialAnimation& a) { a.Stop(); }},
      {"disable", [](MaterialAnimation& a) { a.SetEnabled(false); }},
      {"Dispose", [](MaterialAnimation& a) { a.Dispose(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Reloading gives each case a fresh component, since a disposed or disabled one would spoil
    // the next, and also clears started_ and ended_.
    LoadScroll();
    engine::Task<> play = animation_->Play();
    Step();
    c.end(*animation_);
    EXPECT_TRUE(play.IsCanceled());
    EXPECT_TRUE(started_);
    EXPECT_FALSE(ended_);
    // The offset stays where the run left it and is not put back to the defaults; the extra frame
    // shows that nothing moves it any more.
    const engine::Vector4 at = Offset();
    Step();
    EXPECT_EQ(Offset(), at);
  }
}

TEST_F(MaterialAnimationTest, ACancelledCallerTokenSkipsThePlay) {
  LoadScroll();
  engine::CancellationTokenSource caller;
  engine::Task<> play = animation_->Play(caller.Token());
  Step();
  // Cancelling the caller's source ends the play within this call, with no further frame needed.
  caller.Cancel();
  EXPECT_TRUE(play.IsCanceled());
  EXPECT_FALSE(ended_);
}

// Awaits a play and notes whether it failed because an object it needs is gone. The exception
// surfaces at the co_await, so the check has to be a coroutine; it takes the task by value to keep
// it in its own frame.
engine::Task<> ExpectGone(engine::Task<> play, bool* gone) {
  try {
    co_await std::move(play);
  } catch (const engine::ObjectGoneException&) {
    *gone = true;
  }
}

TEST_F(MaterialAnimationTest, AMissingChangerFailsThePlay) {
  LoadScroll();
  // Added in code with no changer assigned, so the play has nothing to write through.
  MaterialAnimation& broken = renderer_->gameObject().AddComponent<MaterialAnimation>();
  bool raised = false, gone = false;
  broken.OnEnd.Subscribe([&] { raised = true; });
  // The play fails without waiting for a frame, so the flag is already set when the next line
  // reads it.
  ExpectGone(broken.Play(), &gone).Forget();
  EXPECT_TRUE(gone);
  EXPECT_FALSE(raised);
}

using MaterialChangerTest = MaterialAnimationTest;

TEST_F(MaterialChangerTest, AWriteKeepsWhatElseTheSlotBlockHolds) {
  // Slot 0 and another property name, to show that the writer follows its fields and not the
  // defaults used elsewhere in the fixture.
  Load(R"("_yAnimation": true)", R"("_materialIndex": 0, "_propertyName": "_DetailTex_ST")");
  engine::MaterialPropertyBlock block;
  // The colour is in the block before the write. SetMainTex must therefore change one vector in
  // the existing block; putting a fresh block in its place would lose the colour.
  block.SetColor("_Color", {0, 1, 0, 1});
  renderer_->SetPropertyBlock(block, 0);
  MaterialChanger& writer = *engine::World::Get().FindObject("Scroll")->GetComponent<MaterialChanger>();
  writer.SetMainTex({2, 2, 0.5f, 0});
  EXPECT_EQ(writer.MainTex(), engine::Vector4(2, 2, 0.5f, 0));
  renderer_->GetPropertyBlock(block, 0);
  EXPECT_EQ(block.GetColor("_Color"), (engine::Color{0, 1, 0, 1}));
  EXPECT_EQ(block.GetVector("_DetailTex_ST"), engine::Vector4(2, 2, 0.5f, 0));
  // SetMainTex writes the configured property, whatever its own name suggests, so the usual one
  // stays absent.
  EXPECT_FALSE(block.HasVector("_MainTex_ST"));
  EXPECT_EQ(Offset(1), engine::Vector4(0, 0, 0, 0));
  EXPECT_FALSE(renderer_->SharedMaterial(0)->Properties().HasVector("_DetailTex_ST"));
}

TEST_F(MaterialChangerTest, ASlotTheRendererLacksIsReportedWhenTheObjectIsCreated) {
  // The capture has to begin before Load, because the error is logged while the scene's objects
  // are being created.
  engine::ScopedLogCapture log;
  Load(R"("_yAnimation": true)", R"("_materialIndex": 5)");
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "has no material slot 5 (it has 2)"));
  MaterialChanger& writer = *engine::World::Get().FindObject("Scroll")->GetComponent<MaterialChanger>();
  // Creation only reports the bad index, and the object still exists. It is the write that throws,
  // and it leaves no property block behind.
  EXPECT_THROW(writer.SetMainTex({1, 1, 0, 0}), std::out_of_range);
  EXPECT_FALSE(renderer_->HasPropertyBlock());
}

}  // namespace
}  // namespace game
