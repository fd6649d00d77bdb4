// The lair's off-mesh links as shipped: every link object carries its link
// component, the ladder's steps share the climb, and the antagonist, walking on
// the lair's mesh, crosses the ladder up, the drop down and the rail over; caught
// on the ladder, it plays the look-at form and leaves the catch at the link's end.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/navigation/off_mesh_link.h"
#include "engine/scene/world.h"
#include "engine/timeline/playable_director.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_state_machine.h"
#include "game/antagonist/catch_cutscene_manager.h"
#include "game/antagonist/climbing_link.h"
#include "game/composition/plot/plot_initializer.h"
#include "game/player/player.h"
#include "game/ui/scene_icons.h"
#include "tests/support/game/content_run.h"

namespace game {
namespace {

class LairLinks : public ContentRun {
protected:
  void SetUp() override {
    ContentRun::SetUp();
    StartFarm();
    engine_->GetWorld().FindObject("Plot")->GetComponent<FarmInitializer>()->ChangeState(FarmState::OpenGates);
    engine_->GetWorld().FindObject("UI/TravelMap/Lair")->GetComponent<SceneIcon>()->Click();
    ASSERT_TRUE(RunUntilScene("Scenes/Lair"));
    engine_->RunFrames(10);
  }
  void TearDown() override {
    for (const engine::LogLine& line : log_->Lines())
      if (line.level == engine::LogLevel::Error) ADD_FAILURE() << "logged: " << line.text;
    ContentRun::TearDown();
  }
  // Every object of the lair that carries an OffMeshLink.
  std::vector<engine::GameObject*> LinkObjects() {
    std::vector<engine::GameObject*> links;
    std::function<void(engine::GameObject&)> visit = [&](engine::GameObject& go) {
      if (go.GetComponent<engine::OffMeshLink>()) links.push_back(&go);
      for (engine::Transform* child : go.transform().Children()) visit(child->gameObject());
    };
    for (engine::GameObject* root : CurrentScene()->RootObjects()) visit(*root);
    return links;
  }
  engine::Vector3 At(const std::string& path) { return engine_->GetWorld().FindObject(path)->transform().Position(); }
};

TEST_F(LairLinks, EveryLinkCarriesItsComponentAndTheLadderHasSteps) {
  std::vector<LinkType> types;
  for (engine::GameObject* go : LinkObjects()) {
    auto* link = go->GetComponent<INavigationLink>();
    ASSERT_NE(link, nullptr) << go->Path();
    ASSERT_NE(link->EndPoint(), nullptr) << go->Path();
    types.push_back(link->Type());
    // A ladder that stands only once the player sets it up has not woken yet;
    // the obstacles' content test checks its steps after the setting up.
    if (auto* ladder = go->GetComponent<ClimbingLink>(); ladder && go->ActiveInHierarchy()) {
      EXPECT_GE(ladder->Hooks().size(), 2u) << go->Path();
      // Steps only when the counted durations sum above 0; they share the whole climb.
      float sum = 0;
      for (const PathSegment& step : ladder->Segments()) sum += step.Length;
      EXPECT_NEAR(sum, 1, 1e-5f) << go->Path();
      for (const engine::Ref<HookPoint>& hook : ladder->Hooks()) {
        ASSERT_TRUE(hook) << go->Path();
        for (engine::AvatarIKGoal goal : engine::EnumValues<engine::AvatarIKGoal>())
          EXPECT_NO_THROW(hook->GetSnapshot().GetPosition(goal)) << hook->gameObject().Path();
      }
    }
  }
  for (LinkType type : {LinkType::Climbing, LinkType::Jumping, LinkType::Default})
    EXPECT_NE(std::find(types.begin(), types.end(), type), types.end()) << engine::EnumName(type);
  EXPECT_FALSE(log_->Contains(engine::LogLevel::Warning, "Cant move agent"));
}

TEST_F(LairLinks, TheAntagonistCrossesTheLadderTheDropAndTheRail) {
  auto& body = SceneService<AntagonistBody>();
  SceneService<Player>().SetPosition({-18, 0, -18});  // far off, out of the way
  struct Case {
    const char* link;
    engine::Vector3 from, to;
    LinkType type;
  };
  for (const Case& c : {Case{"LadderLink", {3, 0, 12}, {11, 3, 13}, LinkType::Climbing},
                        Case{"DropLink", {11, 3, 14}, {17, 0, 14}, LinkType::Jumping},
                        Case{"RailLink", {-8, 0, -3}, {-8, 0, -13}, LinkType::Default}}) {
    SCOPED_TRACE(c.link);
    body.SetPosition(c.from);
    body.MoveTo(c.to);
    ASSERT_TRUE(engine_->RunUntil([&] { return body.Linking(); }, 600));
    EXPECT_EQ(body.LinkingType(), c.type);
    ASSERT_TRUE(engine_->RunUntil([&] { return !body.Linking(); }, 900));
    EXPECT_LE(engine::math::Distance(body.Position(), At(std::string(c.link) + "/End")), 0.5f);
  }
}

TEST_F(LairLinks, ACatchOnTheLadderPlaysTheLookAtFormAndLeavesTheAntagonistAtTheLinksEnd) {
  auto& body = SceneService<AntagonistBody>();
  auto& machine = SceneService<AntagonistStateMachine>();
  LookAtCutscene* lookAt = SceneService<CatchCutsceneManager>().LookAt();
  ASSERT_NE(lookAt, nullptr);
  SceneService<Player>().SetPosition({-18, 0, -18});
  body.SetPosition({3, 0, 12});
  body.MoveTo({11, 3, 13});
  ASSERT_TRUE(engine_->RunUntil([&] { return body.Linking() && body.LinkingType() == LinkType::Climbing; }, 600));
  ASSERT_TRUE(engine_->RunUntil([&] { return body.Position().y > 1.2f; }, 600));  // on the rungs
  ASSERT_TRUE(body.Linking());
  ASSERT_GT(engine::math::Distance(body.Position(), At("LadderLink/End")), 0.5f);
  machine.MoveToState(EnemyState::CatchPlayer);
  engine_->RunFrames(1);
  EXPECT_TRUE(lookAt->Director()->IsPlaying());
  for (const auto& [pose, cutscene] : SceneService<CatchCutsceneManager>().Cutscenes())
    if (cutscene) {
      EXPECT_FALSE(cutscene->Director()->IsPlaying()) << engine::EnumName(pose);
    }

  machine.MoveToState(EnemyState::LookAround);
  EXPECT_LE(engine::math::Distance(body.Position(), At("LadderLink/End")), 0.5f) << "put at the link's end";
  engine_->RunFrames(30);
  EXPECT_LE(engine::math::Distance(body.Position(), At("LadderLink/End")), 0.5f) << "the broken climb does not go on";
}

}  // namespace
}  // namespace game
