// The ambient props' templates: the hen's animator knows every name the animal
// sets, and its points lie outside the hen; the hoop counts from a trigger
// volume with its two zones and its score on a world-space canvas; the sign's
// setters show their parts; the hoop's ball lies a limited time; the water's
// physic material holds a floating object.
#include <gtest/gtest.h>

#include <string>

#include "engine/animation/animator.h"
#include "engine/core/log.h"
#include "engine/modules/register_engine_types.h"
#include "engine/physics/collider.h"
#include "engine/physics/physic_material.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/content_database.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "game/composition/register_game_types.h"
#include "game/player/triggers/player_trigger.h"
#include "game/world/billboard.h"
#include "game/world/props/animal.h"
#include "game/world/props/basketball_score_counter.h"
#include "game/world/props/bow.h"
#include "game/world/props/item_life_timer.h"
#include "tests/support/game/template_scene.h"

namespace game {
namespace {

// Places one prop template per test in a small scene and checks that the objects, names and
// components its scripts depend on are there and start in the right state. Components are fetched
// from the placed object, by type or by child path, so renaming or moving a part of a template can
// fail these tests. The hen and the bow also need frames to run before their last checks, while
// the other tests look at the prop as placed or straight after a setter call.
class PropsContent : public TemplateScene {
protected:
  // Runs after the test body, so an error logged while placing or stepping a prop fails a test
  // whose own checks passed.
  void TearDown() override { EXPECT_FALSE(log_->Contains(engine::LogLevel::Error, "")); }
};

TEST_F(PropsContent, TheHensAnimatorHasEveryNameTheAnimalSets) {
  engine::GameObject& yard = Place("Props/HenYard");
  Animal* hen = yard.GetComponentInChildren<Animal>();
  ASSERT_NE(hen, nullptr);
  engine::Animator* animator = hen->Animator();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(animator->RuntimeAnimatorController(), nullptr);
  EXPECT_TRUE(animator->HasParameter(Animal::MoveState));
  EXPECT_TRUE(animator->HasParameter(Animal::StartTrigger));
  // With a count of zero the loop below would pass without checking a single name.
  ASSERT_GE(hen->AlternativeIdles(), 1);
  // Idle triggers are numbered from 1, not 0: a count of 2 asks for the trigger name followed by
  // 1, then by 2.
  for (int i = 1; i <= hen->AlternativeIdles(); ++i)
    EXPECT_TRUE(animator->HasParameter(Animal::AlternativeIdleTrigger + std::to_string(i))) << i;
  EXPECT_FALSE(hen->PatrolPoints().empty());
  for (const auto& point : hen->PatrolPoints()) {
    ASSERT_TRUE(point);
    EXPECT_FALSE(point->IsChildOf(hen->transform())) << "a point must not walk with the hen";
  }
  // Started, the hen leaves its rest.
  EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).fullPathName, "Base Layer.Rest");
  // Which state follows the rest is left open; 200 frames only have to be enough to leave it.
  engine_->RunFrames(200);
  EXPECT_NE(animator->GetCurrentAnimatorStateInfo(0).fullPathName, "Base Layer.Rest");
}

TEST_F(PropsContent, TheHoopCountsInATriggerWithItsZonesAndScore) {
  engine::GameObject& hoop = Place("Props/Hoop");
  auto* counter = hoop.GetComponentInChildren<BasketballScoreCounter>();
  ASSERT_NE(counter, nullptr);
  // The collider is looked up on the counter's own object, not among its children, so the two must
  // stay together.
  auto* ring = counter->gameObject().GetComponent<engine::Collider>();
  ASSERT_NE(ring, nullptr);
  EXPECT_TRUE(ring->IsTrigger());
  for (const char* name : {"Zone1", "Zone2"}) {
    engine::Transform* zone = hoop.transform().Find(name);
    ASSERT_NE(zone, nullptr) << name;
    EXPECT_NE(zone->gameObject().GetComponent<PlayerTrigger>(), nullptr) << name;
    EXPECT_TRUE(zone->gameObject().GetComponent<engine::Collider>()->IsTrigger()) << name;
  }
  auto* text = hoop.GetComponentInChildren<engine::ui::Text>();
  ASSERT_NE(text, nullptr);
  auto* canvas = text->GetComponentInParent<engine::ui::Canvas>();
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->GetRenderMode(), engine::ui::RenderMode::WorldSpace);
  EXPECT_EQ(counter->Score(), 0);
}

TEST_F(PropsContent, TheSignShowsItsPartsWhenSet) {
  engine::GameObject& sign = Place("Props/Billboard");
  auto* billboard = sign.GetComponent<Billboard>();
  ASSERT_NE(billboard, nullptr);
  engine::GameObject& picture = sign.transform().Find("Sign")->gameObject();
  engine::GameObject& words = sign.transform().Find("Canvas/Text")->gameObject();
  // Both parts must start hidden, or the checks after the setters would prove nothing.
  EXPECT_FALSE(picture.ActiveSelf());
  EXPECT_FALSE(words.ActiveSelf());
  billboard->SetText("Hello");
  EXPECT_TRUE(words.ActiveSelf());
  EXPECT_EQ(words.GetComponent<engine::ui::Text>()->GetText(), "Hello");
  // No material is passed, so this checks only that the setter shows the picture, not what is
  // drawn on it.
  billboard->SetMaterial(nullptr);
  EXPECT_TRUE(picture.ActiveSelf());
}

TEST_F(PropsContent, TheBallHasALifeTimerAndWaterItsMaterial) {
  engine::GameObject& ball = Place("Items/Ball");
  EXPECT_NE(ball.GetComponent<ItemLifeTimer>(), nullptr);
  EXPECT_NO_THROW(engine_->Content().LoadAsset<engine::PhysicMaterial>("Collision/PhysicMaterials/Water"));
}

TEST_F(PropsContent, TheBowNocksAnArrowAtItsPoint) {
  engine::GameObject& go = Place("Items/Bow");
  engine_->RunFrames(1);
  Bow* bow = go.GetComponent<Bow>();
  ASSERT_NE(bow, nullptr);
  EXPECT_FALSE(bow->IsArrowsEmpty());
  Arrow* arrow = bow->CurrentArrow();
  ASSERT_NE(arrow, nullptr);
  engine::Transform* point = go.transform().Find("ArrowPoint");
  ASSERT_NE(point, nullptr);
  EXPECT_EQ(arrow->transform().Parent(), point);
  // Compared with the point's layer, not a fixed one, so the template may change layers as long as
  // both agree.
  EXPECT_EQ(arrow->gameObject().Layer(), point->gameObject().Layer());
  EXPECT_FALSE(arrow->IsFree);
}

}  // namespace
}  // namespace game
