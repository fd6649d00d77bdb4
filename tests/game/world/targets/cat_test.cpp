// The cat: its feeding (the fish copy from the hand back to its rest, then the
// cut-scene, then the end list), its moods as the player comes and goes (one pair
// of mood routines whatever the order), and its hit reaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/random.h"
#include "engine/timeline/playable_director.h"
#include "engine/timeline/timeline_asset.h"
#include "game/player/cutscenes/default_cut_scene.h"
#include "game/player/triggers/player_trigger.h"
#include "game/world/targets/cat.h"
#include "game/world/targets/cat_behaviour.h"
#include "tests/game/world/targets/targets_fixture.h"

namespace game::world_test {
namespace {

// The shared random source, counting its draws.
class CountingSource : public engine::RandomSource {
public:
  // The mood routines draw from the shared source, so the draws made in a fixed span tell how many
  // routines are running. Two pairs would draw more than one.
  int draws = 0;
  std::uint32_t NextU32() override {
    ++draws;
    return inner_.NextU32();
  }
  void Seed(std::uint64_t seed) override { inner_.Seed(seed); }

private:
  // The fixed seed gives the same sequence on each run.
  engine::DefaultRandomSource inner_{7};
};

// The cat's states: "Idle" and "Lie", and the loop of the aggression machine,
// which any state enters while "Agression" holds.
std::unique_ptr<engine::AnimatorController> CatController() {
  auto c = std::make_unique<engine::AnimatorController>();
  using Type = engine::AnimatorControllerParameterType;
  // The first entry spells out std::pair because the element type is deduced from it; the others
  // are then converted to that type.
  for (auto [name, type] : {std::pair{"Idle", Type::Bool}, {"Lie", Type::Bool}, {"Agression", Type::Bool},
                            {"State Variant", Type::Int}, {"Change Variant", Type::Trigger}}) {
    engine::AnimatorControllerParameter p;
    p.name = name;
    p.type = type;
    c->parameters.push_back(p);
  }
  engine::AnimatorLayerDefinition layer;
  layer.name = "Base";
  auto state = [](const char* name) {
    engine::AnimatorStateDefinition s;
    s.name = name;
    // A looping state does not run out, so the cat stays in it until a transition takes it away.
    s.loop = true;
    return s;
  };
  // No start state is named. The cat begins in Idle, the first in the list, which the mood test
  // relies on.
  layer.root.states = {state("Idle"), state("Lie")};
  // The nested machine adds a level to the state's path, which is why the tests compare with
  // "Base.Agression.Agression Loop".
  engine::AnimatorStateMachine agression;
  agression.name = "Agression";
  agression.states = {state("Agression Loop")};
  layer.root.stateMachines.push_back(agression);
  engine::AnimatorTransition toLoop;
  // The target path starts below the layer, so it leaves out the "Base" that the full path name
  // carries.
  toLoop.to = "Agression.Agression Loop";
  toLoop.conditions.push_back({"Agression", engine::AnimatorConditionMode::If, 0});
  // The condition goes on holding inside the loop. Without this the any-state transition could
  // fire again and keep restarting the state it leads to.
  toLoop.canTransitionToSelf = false;
  layer.anyStateTransitions.push_back(toLoop);
  c->layers.push_back(layer);
  // Comes last, once the parameters, states and transitions are in place.
  c->Build();
  return c;
}

class CatTest : public TargetsFixture {
protected:
  void SetUp() override {
    MakeRig({}, false);
    controller_ = CatController();
    hit_.SetLength(0.5f);
    agression_.SetLength(0.5f);
    timeline_.duration = 1;
  }

  // A cat whose moods and variants last 1 s, with its trigger, fish copy and cut-scene.
  Cat& MakeCat(const std::string& name = "Cat") {
    engine::GameObject& go = Sleeping(name, {0, 0, 3});
    engine::GameObject& model = Child(go, "Model");
    animator_ = &model.AddComponent<engine::Animator>();
    animator_->SetRuntimeAnimatorController(controller_.get());
    source_ = &model.AddComponent<engine::AudioSource>();
    behaviour_ = &model.AddComponent<CatBehaviour>();
    SetField(*behaviour_, "_animator", engine::Ref<engine::Animator>(animator_));
    // Equal limits make each wait exactly 1 s whatever number is drawn, so draw counts over equal
    // spans can be compared.
    SetField(*behaviour_, "_minStateTime", 1.0f);
    SetField(*behaviour_, "_maxStateTime", 1.0f);
    SetField(*behaviour_, "_minStateVariantDelay", 1.0f);
    SetField(*behaviour_, "_maxStateVariantDelay", 1.0f);
    SetField(*behaviour_, "_catAudioSource", engine::Ref<engine::AudioSource>(source_));
    SetField(*behaviour_, "_agressionSound", engine::Ref<engine::AudioClip>(&agression_));
    SetField(*behaviour_, "_hitSound", engine::Ref<engine::AudioClip>(&hit_));
    trigger_ = &Child(go, "Trigger").AddComponent<PlayerTrigger>();
    copy_ = &Child(go, "FishCopy", {0.5f, 0.2f, 0});
    // Hidden until the feeding, when the cat is expected to show it.
    copy_->SetActive(false);
    Cat& cat = go.AddComponent<Cat>();
    SetField(cat, "_catBehaviour", engine::Ref<CatBehaviour>(behaviour_));
    SetField(cat, "_playerTrigger", engine::Ref<PlayerTrigger>(trigger_));
    SetField(cat, "_fishMovePoint", engine::Ref<engine::Transform>(&copy_->transform()));
    SetField(cat, "_duration", 0.5f);
    // Builds and wakes a cut-scene of its own for this cat, and points cutScene_ at it.
    SetField(cat, "_cutScene", engine::Ref<DefaultCutScene>(&CutScene()));
    SetField(cat, "_cat", engine::Ref<engine::Transform>(&model.transform()));
    SetField(cat, "_startInteraction", CountingEvents(starts_));
    SetField(cat, "_invalidInteraction", CountingEvents(invalids_));
    SetField(cat, "_endAnimation", CountingEvents(ends_));
    cat.Construct();
    Wake(go);
    return cat;
  }
  // A one-second cut-scene without cameras.
  DefaultCutScene& CutScene() {
    engine::GameObject& go = Sleeping("CatCutScene");
    auto& director = go.AddComponent<engine::PlayableDirector>();
    director.SetPlayableAsset(&timeline_);
    // With None the director stops at the end of the one-second timeline instead of holding or
    // looping, which lets the cut-scene finish.
    director.SetExtrapolationMode(engine::DirectorWrapMode::None);
    DefaultCutScene& cutScene = go.AddComponent<DefaultCutScene>();
    SetField(cutScene, "_playableDirector", engine::Ref<engine::PlayableDirector>(&director));
    SetField(cutScene, "_useCameraBrain", false);
    // The derived class has a Construct of its own that hides this one, so the base version is
    // called by its qualified name. Both are needed.
    cutScene.Cutscene::Construct(rig_->cameraSettings, nullptr);
    cutScene.Construct(nullptr, nullptr, nullptr);
    Wake(go);
    cutScene_ = &cutScene;
    return cutScene;
  }
  // Raises the event directly instead of walking the player into a volume. It reaches the cat made
  // last, as trigger_ is replaced by MakeCat.
  void Enter() { trigger_->OnPlayerEnter.Raise(*trigger_, *rig_->playerBody); }
  void Exit() { trigger_->OnPlayerExit.Raise(*trigger_, *rig_->playerBody); }
  std::string State() const { return animator_->GetCurrentAnimatorStateInfo(0).fullPathName; }
  bool Sounds(const engine::AudioClip& clip) const {
    // Clips are matched by address among the one-shots still playing, so a sound that has ended no
    // longer counts.
    for (const auto& shot : source_->PlayingOneShots())
      if (shot.clip == &clip) return true;
    return false;
  }

  std::unique_ptr<engine::AnimatorController> controller_;
  engine::TimelineAsset timeline_;
  engine::AudioClip hit_, agression_;
  engine::Animator* animator_ = nullptr;
  engine::AudioSource* source_ = nullptr;
  CatBehaviour* behaviour_ = nullptr;
  PlayerTrigger* trigger_ = nullptr;
  engine::GameObject* copy_ = nullptr;
  DefaultCutScene* cutScene_ = nullptr;
  int ends_ = 0;
};

TEST_F(CatTest, TheFishCopyGlidesFromTheHandToItsRestThenTheCutSceneThenTheEndList) {
  Cat& cat = MakeCat();
  // Noted before the feeding, because the glide moves this very transform.
  const engine::Vector3 rest = copy_->transform().Position();
  Enter();
  EXPECT_TRUE(behaviour_->IsAgressive());
  // A distance cannot be negative, so -1 stands for a cut-scene that has not started.
  float atCutScene = -1;
  int endsAtCutScene = -1;
  cutScene_->OnStart.Subscribe([&] {
    atCutScene = engine::math::Distance(copy_->transform().Position(), rest);
    endsAtCutScene = ends_;
  });

  Fish& fish = Hold<Fish>("Fish");
  // Read before Interact, which takes the fish out of the hand.
  const engine::Vector3 hand = fish.transform().Position();
  cat.Interact(*rig_->player);
  EXPECT_EQ(starts_, 1);
  EXPECT_TRUE(cat.IsDisposed());
  EXPECT_FALSE(behaviour_->IsAgressive()) << "fed, it calms down";
  EXPECT_EQ(rig_->player->HeldItem(), nullptr) << "the fish leaves the hands";
  EXPECT_TRUE(copy_->ActiveSelf());
  EXPECT_LT(engine::math::Distance(copy_->transform().Position(), hand), 1e-4f) << "the copy starts in the hand";
  EXPECT_EQ(atCutScene, -1);

  // The glide lasts 0.5 s, so by now the cut-scene has begun but has most of its second left to
  // run.
  Seconds(0.6);
  EXPECT_GE(atCutScene, 0) << "the cut-scene follows the glide";
  EXPECT_LT(atCutScene, 1e-3f) << "the copy rests when the cut-scene starts";
  EXPECT_EQ(endsAtCutScene, 0);
  EXPECT_EQ(ends_, 0) << "the end list waits for the cut-scene";
  // Makes 1.7 s since the feeding, past the 0.5 s glide and the 1 s cut-scene together.
  Seconds(1.1);
  EXPECT_EQ(ends_, 1);
  EXPECT_EQ(invalids_, 0);
}

TEST_F(CatTest, FeedingInsideTheTriggerAndLeavingLeavesOnePairOfMoodRoutines) {
  auto owned = std::make_unique<CountingSource>();
  // Ownership moves to the scope on the next line; the reference stays usable for as long as that
  // scope lives.
  CountingSource& random = *owned;
  engine::ScopedRandomSource scoped(std::move(owned));
  // The draws of one pair over four seconds: a cat left to itself.
  MakeCat("Calm");
  // Lets the routines get going before the count starts, so both counts are taken from a cat
  // already in its rhythm.
  Seconds(1);
  random.draws = 0;
  Seconds(4);
  const int onePair = random.draws;
  ASSERT_GT(onePair, 0);
  // Silences the first cat, whose draws would otherwise be added to those of the second.
  behaviour_->gameObject().SetActive(false);

  Cat& cat = MakeCat();
  Enter();
  EXPECT_EQ(State(), "Base.Idle") << "the animator has not moved yet";
  Frames(2);
  EXPECT_EQ(State(), "Base.Agression.Agression Loop");
  random.draws = 0;
  Seconds(3);
  EXPECT_EQ(random.draws, 0) << "no moods while aggressive";

  Hold<Fish>("Fish");
  cat.Interact(*rig_->player);
  Seconds(0.5);
  // Feeding has already calmed the cat, and leaving is a second reason to calm down. If both
  // started the moods, the count below would exceed that of one pair.
  Exit();
  Seconds(1);
  random.draws = 0;
  Seconds(4);
  EXPECT_EQ(random.draws, onePair);
  EXPECT_NE(behaviour_->CurrentState(), "Agression");
}

TEST_F(CatTest, ItHitsOutAtAWrongItemWithTheHitSoundOnlyInItsAgressionLoop) {
  Cat& cat = MakeCat();
  Hold<Knife>("Knife");
  cat.Interact(*rig_->player);
  EXPECT_EQ(invalids_, 1);
  EXPECT_FALSE(Sounds(hit_)) << "a calm cat makes no hit sound";

  // The cat is aggressive at once, but its animator changes state when frames run. The hit sound
  // follows the animator, hence the silence until then.
  Enter();
  behaviour_->PlayAgressionSound();
  EXPECT_TRUE(Sounds(agression_));
  cat.Interact(*rig_->player);
  EXPECT_FALSE(Sounds(hit_)) << "not yet in the loop";
  Frames(2);
  ASSERT_EQ(State(), "Base.Agression.Agression Loop");
  cat.Interact(*rig_->player);
  EXPECT_TRUE(Sounds(hit_));
  // One wrong item while calm, one before the loop and one inside it: the invalid list runs each
  // time, with or without the sound.
  EXPECT_EQ(invalids_, 3);
  EXPECT_FALSE(cat.IsDisposed());

  // Outlasts the half-second clips, so an aggression sound heard after this could not be left over
  // from before.
  Seconds(1);
  Exit();
  behaviour_->PlayAgressionSound();
  EXPECT_FALSE(Sounds(agression_)) << "the aggression sound only while aggressive";
}

TEST_F(CatTest, RestoredAsFedTheCatIsHidden) {
  Cat& cat = MakeCat();
  // The state is set first and then applied by Initialize, without a feeding, glide or cut-scene
  // in between.
  cat.MoveToState(DisposableState::Disposed);
  cat.Initialize();
  EXPECT_FALSE(cat.IsAvailable());
  EXPECT_FALSE(behaviour_->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace game::world_test
