// The cut-scene player as a modal interaction under the real interaction
// control: its permissions, the back input, interruptions and a failing play.
#include <gtest/gtest.h>

#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/async/task_completion_source.h"
#include "game/player/triggers/event_listeners.h"
#include "game/world/cut_scene_player.h"
#include "game/world/scene_actions.h"
#include "tests/game/world/world_fixture.h"
#include "tests/support/game/modal_fixture.h"

namespace game::world_test {
namespace {

using engine::LogLevel;
using testing_support::HeldAnimation;

// A play that runs until told to fail.
class FailingAnimation : public BaseAnimation {
public:
  // Valid only after Play has started, since OnPlay creates the source this completes; until then
  // `_run` is null.
  void Fail() { _run->TrySetException(std::make_exception_ptr(std::runtime_error("broken clip"))); }

protected:
  // Each play makes a fresh source. The local copy keeps that source alive for as long as the
  // coroutine waits on it, even if another play replaces the member.
  engine::Task<> OnPlay() override {
    _run = std::make_shared<engine::TaskCompletionSource<>>();
    auto run = _run;
    co_await run->GetTask();
  }
  // Neither a skip nor a stop completes the source, so only Fail ends the wait in OnPlay.
  void OnSkip() override {}
  void OnStop() override {}

private:
  std::shared_ptr<engine::TaskCompletionSource<>> _run;
};

// Counts the enter, exit and interruption events of the cut-scenes it makes and compares them with
// what the control holds as current. The tests that need the services make their cut-scenes first,
// so `interactions_` is already filled when MakeServices runs.
class CutScenePlayerTest : public player_test::ModalFixture {
protected:
  // A cut-scene over `animation` with the editor flags as named, one of the
  // scene's modal interactions.
  CutScenePlayer& MakeCutScene(BaseAnimation& animation, const std::string& flag = "") {
    engine::GameObject& go = animation.gameObject();
    auto& player = go.AddComponent<CutScenePlayer>();
    player.Animation = &animation;
    // An empty name leaves all flags at their defaults, which is the all-zero row of the
    // permission test.
    if (!flag.empty()) SetField(player, flag, true);
    interactions_.push_back(&player);
    // The counters belong to the fixture, not to one player, so they add up over every cut-scene
    // and every play in a test.
    player.OnEnter().Subscribe([this] { ++enters_; });
    player.OnExit().Subscribe([this] { ++exits_; });
    player.OnInterrupted().Subscribe([this] { ++interruptions_; });
    return player;
  }
  template <class A>
  A& Animation(const char* name) {
    return engine_->GetWorld().CreateGameObject(name).AddComponent<A>();
  }
  // Compares addresses: it is true only for this very interaction, and false when nothing is
  // current.
  bool Current(IContinuous& c) const { return control_->CurrentContinuous() == &c; }

  int enters_ = 0, exits_ = 0, interruptions_ = 0;
};

// The flags in the order CanAntagonistWatch, IsAntagonistEnabled,
// IsSoundChanging, CanInteract, CanMoveCamera, ShowCursor, then back, action, move.
std::string Flags(const ContiniousPermissions& p) {
  std::string s;
  // Position matters: the first six digits are plain flags, the last three tell whether a handler
  // is present. With only `_canReturn` set, the seventh digit is on, giving "000000100".
  for (bool b : {p.CanAntagonistWatch, p.IsAntagonistEnabled, p.IsSoundChanging, p.CanInteract, p.CanMoveCamera,
                 p.ShowCursor, p.CanReturn(), p.CanAction(), p.CanMove()})
    s += b ? '1' : '0';
  return s;
}

// Every row after the first sets one flag and expects a single 1, so a flag that also switched on
// a neighbouring permission would fail its row.
TEST_F(CutScenePlayerTest, EachEditorFlagGrantsItsOwnPermission) {
  const struct {
    const char* flag;
    const char* permissions;
  } cases[] = {
      {"", "000000000"},
      {"_canAntagontsWatch", "100000000"},
      {"_antagonistEnabled", "010000000"},
      {"_changeSound", "001000000"},
      {"_canInteract", "000100000"},
      {"_canMoveCamera", "000010000"},
      {"_canReturn", "000000100"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    CutScenePlayer& player = MakeCutScene(Animation<HeldAnimation>("Film"), c.flag);
    EXPECT_EQ(Flags(player.Permessions()), c.permissions);
    EXPECT_EQ(&player.Permessions(), &player.Permessions()) << "one record for the player's life";
  }
}

TEST_F(CutScenePlayerTest, TheBackInputSkipsOnlyAReturnableCutScene) {
  for (bool canReturn : {true, false}) {
    SCOPED_TRACE(canReturn ? "returnable" : "not returnable");
    auto& film = Animation<HeldAnimation>("Film");
    CutScenePlayer& player = MakeCutScene(film, canReturn ? "_canReturn" : "");
    MakeServices();
    // The second pass would otherwise start with the first pass's enter and exit already counted.
    enters_ = exits_ = 0;

    // Play runs up to the film's wait before it returns, so the checks below need no frame in
    // between.
    engine::Task<> play = player.Play();
    EXPECT_EQ(enters_, 1);
    EXPECT_TRUE(Current(player));
    EXPECT_TRUE(rig_->player->Locked());
    control_->Back();
    EXPECT_EQ(film.skips, canReturn ? 1 : 0);
    EXPECT_EQ(play.IsCompletedSuccessfully(), canReturn);
    // Back must change nothing here, so the film is finished by hand and both passes reach the
    // same end checks.
    if (!canReturn) {
      EXPECT_TRUE(Current(player));
      EXPECT_TRUE(rig_->player->Locked());
      film.Finish();
    }
    EXPECT_TRUE(play.IsCompletedSuccessfully());
    EXPECT_EQ(exits_, 1);
    EXPECT_EQ(control_->CurrentContinuous(), nullptr);
    EXPECT_FALSE(rig_->player->Locked()) << "the end unlocks the player";
    // The services end before the list is emptied, so the next pass builds its control with only
    // its own cut-scene.
    EndServices();
    interactions_.clear();
  }
}

TEST_F(CutScenePlayerTest, AnInterruptedCutScenesLaterEndIsOnlyLogged) {
  auto& film = Animation<HeldAnimation>("Film");
  CutScenePlayer& player = MakeCutScene(film);
  player_test::FakeContinuous& other = Interaction();
  MakeServices();

  // Interrupted by the control when another interaction starts: the stopped
  // play ends, and its exit finds the other one current.
  engine::Task<> play = player.Play();
  // Cleared just before the interruption, so a warning found afterwards can only come from it.
  log_->Clear();
  other.enter.Raise();
  EXPECT_EQ(interruptions_, 1);
  EXPECT_FALSE(film.Running());
  EXPECT_TRUE(play.IsCompletedSuccessfully());
  EXPECT_EQ(exits_, 1);
  EXPECT_TRUE(log_->Contains(LogLevel::Warning, "Interrupted continious end"));
  EXPECT_TRUE(Current(other));
  // Frees the control again, so that the second play becomes the current interaction.
  other.exit.Raise();

  // Interrupted directly while current (as an abduction does): its exit ends it.
  play = player.Play();
  log_->Clear();
  player.Interrupt();
  // Both counters still include the first half of the test, so 2 means one more interruption and
  // one more exit.
  EXPECT_EQ(interruptions_, 2);
  EXPECT_EQ(exits_, 2);
  EXPECT_FALSE(log_->Contains(LogLevel::Warning, "Interrupted continious end"));
  EXPECT_EQ(control_->CurrentContinuous(), nullptr);
  EXPECT_FALSE(rig_->player->Locked());
}

TEST_F(CutScenePlayerTest, AFailingCutSceneStillUnlocksThePlayerAndTheFailureGoesOn) {
  auto& film = Animation<FailingAnimation>("Film");
  CutScenePlayer& player = MakeCutScene(film);
  MakeServices();

  engine::Task<> play = player.Play();
  EXPECT_TRUE(rig_->player->Locked());
  film.Fail();
  EXPECT_TRUE(play.IsFaulted());
  EXPECT_EQ(exits_, 1);
  EXPECT_EQ(control_->CurrentContinuous(), nullptr);
  EXPECT_FALSE(rig_->player->Locked());
  try {
    // A test body is no coroutine and cannot co_await. The task has already finished, so asking
    // its awaiter for the result rethrows the stored exception at once.
    play.operator co_await().await_resume();  // the finished task's fault
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "broken clip");
  }
}

TEST_F(CutScenePlayerTest, AListenerOnTheCutSceneShowsAnObjectOnlyAtItsEnd) {
  auto& film = Animation<HeldAnimation>("Film");
  CutScenePlayer& player = MakeCutScene(film);
  MakeServices();
  engine::GameObject& marker = engine_->GetWorld().CreateGameObject("Marker");
  marker.SetActive(false);
  engine::GameObject& go = engine_->GetWorld().CreateGameObject("Listener");
  // Kept inactive until both fields are set, so the listener wakes with its cut-scene and its end
  // list in place.
  go.SetActive(false);
  auto& listener = go.AddComponent<ContinuousListener>();
  auto show = std::make_unique<SetActiveObject>();
  SetField(*show, "_activatables", std::vector<SceneObjectActive>{{engine::Ref<engine::GameObject>(&marker), true}});
  std::vector<engine::InterfaceRef<IEvent>> atEnd;
  // The action moves into the list and the list into the listener, so `show` must be fully set up
  // before this line and is null after it.
  atEnd.emplace_back(std::move(show));
  SetField(listener, "_continuous", engine::Ref<IContinuous>(&player));
  SetField(listener, "_endAnimation", std::move(atEnd));
  go.SetActive(true);

  engine::Task<> play = player.Play();
  // Several frames pass during the play, to show that neither its start nor its running raises the
  // marker.
  Frames(5);
  EXPECT_FALSE(marker.ActiveSelf());
  film.Finish();
  EXPECT_TRUE(marker.ActiveSelf());
  EXPECT_FALSE(rig_->player->Locked());
}

}  // namespace
}  // namespace game::world_test
