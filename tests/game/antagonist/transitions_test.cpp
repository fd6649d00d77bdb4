// The antagonist's transitions on the farm's content: each row enters a state,
// arranges the player, fires the trigger and reads the state the machine is in.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/antagonist/agent_linking.h"
#include "game/antagonist/navigation_link.h"
#include "game/world/throwable_item.h"
#include "tests/support/game/farm_antagonist.h"

namespace game {
namespace {

// The parameter is an index into Rows(), not a row. Row and Rows() are public because the
// instantiation at the end of the file reads them from outside the class.
class Transitions : public FarmAntagonist, public ::testing::WithParamInterface<int> {
public:
  struct Row {
    const char* name;
    // Entered directly through the machine, before `arrange` runs.
    EnemyState from;
    std::function<void(Transitions&)> arrange;  // before the trigger, after entering `from`
    // Runs last. It raises an event, runs frames, enters a state, or does nothing when `arrange`
    // alone should cause the change.
    std::function<void(Transitions&)> trigger;
    EnemyState expected;
  };
  static const std::vector<Row>& Rows();

protected:
  void TestBody() override {}
  ThrowableItem& Item() {
    // Made on first use and then reused, so repeated hits within a test come from the same stone.
    // The world owns it; the fixture keeps a plain pointer.
    if (!_item) _item = &engine_->GetWorld().CreateGameObject("Stone").AddComponent<ThrowableItem>();
    return *_item;
  }
  // A link of the given type whose crossing never starts: the states see only its type.
  class TypedLink : public engine::Component, public INavigationLink {
  public:
    LinkType type = LinkType::Default;
    // There is no end point to travel to, so these links serve only rows that do not need a
    // crossing to proceed.
    engine::Transform* EndPoint() const override { return nullptr; }
    LinkType Type() const override { return type; }
    void Break() override {}
    void Stop() override {}
    void Resume() override {}
  };
  // Each call adds a new object to the world, which owns it, so the reference is good as long as
  // that object exists.
  INavigationLink& Link(LinkType type) {
    auto& link = engine_->GetWorld().CreateGameObject("TestLink").AddComponent<TypedLink>();
    link.type = type;
    return link;
  }
  // The antagonist in the open, looking along -z, the player 20 m behind it (unseen, unheard).
  void Open() {
    PlaceAntagonist({0, 0, 10});
    PlacePlayer({0, 0, 19});
  }
  void Enter(EnemyState state) { Machine().MoveToState(state); }

  ThrowableItem* _item = nullptr;
};

// The table is shared by all the tests of the suite, so its lambdas capture nothing and get the
// running fixture as an argument. A captured fixture would be gone by the next test.
const std::vector<Transitions::Row>& Transitions::Rows() {
  using T = Transitions;
  auto none = [](T&) {};
  auto seen = [](T& t) { t.PlacePlayerInFront(4); };  // within the delay-see distance: seen at once
  auto onTower = [](T& t) { t.PlacePlayer({12.5f, 2.0f, 0}); };  // off the walkable mesh
  // Raises the body's event directly, so no throw or collision has to be simulated.
  auto projectile = [](T& t) { t.Body().OnProjectileEnter.Raise(t.Item()); };
  auto pathComplete = [](T& t) { t.Body().OnPathComplete.Raise(); };
  auto linkStart = [](T& t) { t.Body().OnLinkingStart.Raise(t.Link(LinkType::Default)); };
  auto linkEnd = [](T& t) { t.Body().OnLinkingEnd.Raise(); };
  // The event is raised without the eyes seeing anyone. The rows using it test the machine's
  // answer to the event, apart from the sight logic tested elsewhere.
  auto inSight = [](T& t) { t.Eyes().OnGetInSight.Raise(); };
  auto outSight = [](T& t) { t.Eyes().OnGetOutSight.Raise(); };
  // For changes that states make in their own updates, such as a catch. Three frames also see a
  // stun through to its end, which T17 to T19 rely on.
  auto frames = [](T& t) { t.engine_->RunFrames(3); };
  // Where a placement is given 0 frames, the state entered before is still untouched when the
  // trigger comes. T17 and T18 need that: the stun must end in the trigger's frames, with the
  // player already in place. T11 enters Chase as its trigger, because the player must be out of
  // reach before the chase begins.
  static const std::vector<Row> rows = {
      {"T1 catch from LookAround", EnemyState::LookAround, [](T& t) { t.PlacePlayerInFront(0.9f, 1); }, frames,
       EnemyState::CatchPlayer},
      {"T1 catch from MoveToPoint", EnemyState::MoveToPoint, [](T& t) { t.PlacePlayerInFront(0.9f, 1); }, frames,
       EnemyState::CatchPlayer},
      {"T1 no catch without CanSeePlayer", EnemyState::LookAround,
       [](T& t) {
         // Cleared before the player is placed: the placement runs a frame, in which a catch could
         // already happen.
         t.SceneService<GameState>().SetCanSeePlayer(false);
         t.PlacePlayerInFront(0.9f, 1);
       },
       frames, EnemyState::LookAround},
      {"T2 seen while looking around", EnemyState::LookAround, seen, none, EnemyState::Chase},
      {"T3 sight gained, reachable", EnemyState::LookAround, none, inSight, EnemyState::Chase},
      {"T3 sight gained, unreachable", EnemyState::LookAround, onTower, inSight, EnemyState::LookAround},
      {"T4 a noise unseen", EnemyState::LookAround, none,
       [](T& t) { t.Ears().OnHearSound.Raise(HearableSound{1, {3, 0, 8}}); }, EnemyState::MoveToPoint},
      {"T5 a projectile looking around", EnemyState::LookAround, none, projectile, EnemyState::Stun},
      {"T7 sight gained walking", EnemyState::MoveToPoint, none, inSight, EnemyState::Chase},
      {"T8 path complete walking", EnemyState::MoveToPoint, none, pathComplete, EnemyState::LookAround},
      {"T9 a link walking", EnemyState::MoveToPoint, none, linkStart, EnemyState::Linking},
      {"T10 a projectile walking", EnemyState::MoveToPoint, none, projectile, EnemyState::Stun},
      {"T11 chase without a way to the player", EnemyState::LookAround, onTower,
       [](T& t) { t.Enter(EnemyState::Chase); }, EnemyState::LookAround},
      {"T12 sight lost chasing", EnemyState::Chase, none, outSight, EnemyState::MoveToPoint},
      {"T14 path complete chasing", EnemyState::Chase, none, pathComplete, EnemyState::LookAround},
      {"T15 a link chasing", EnemyState::Chase, none, linkStart, EnemyState::Linking},
      {"T16 a projectile chasing", EnemyState::Chase, none, projectile, EnemyState::Stun},
      {"T17 stun ends with the player in the catch area", EnemyState::Stun,
       [](T& t) { t.PlacePlayerInFront(0.9f, 0); }, frames, EnemyState::CatchPlayer},
      {"T18 stun ends with the player seen", EnemyState::Stun, [](T& t) { t.PlacePlayerInFront(4, 0); }, frames,
       EnemyState::Chase},
      {"T19 stun ends otherwise", EnemyState::Stun, none, frames, EnemyState::LookAround},
      {"Stun ignores projectiles", EnemyState::Stun, [](T& t) { t.PlacePlayerInFront(4, 0); }, projectile,
       EnemyState::Stun},
      {"T20 a climbing link with the player caught", EnemyState::Linking,
       [](T& t) {
         // The other Linking rows enter the state without a link. This one needs a climbing link
         // under way, and 0 frames in the placement leave the catch to the trigger.
         t.Body().Movement()->gameObject().GetComponent<AgentLinking>()->StartClimbing(t.Link(LinkType::Climbing));
         t.PlacePlayerInFront(0.9f, 0);
       },
       frames, EnemyState::CatchPlayer},
      {"T21 link ends with the player seen", EnemyState::Linking, seen, linkEnd, EnemyState::Chase},
      {"T22 link ends unseen behind a wall", EnemyState::Linking,
       [](T& t) {
         // The player is 4.5 m off but behind a wall, and the search ends in LookAround. T23 keeps
         // the open positions of 9 m and expects a walk instead, so the pair shows that the wall
         // decides and not the distance.
         t.PlaceAntagonist({-10, 0, 5});
         t.PlacePlayer({-10, 0, 9.5f});
       },
       linkEnd, EnemyState::LookAround},
      {"T23 link ends unseen in the clear", EnemyState::Linking, none, linkEnd, EnemyState::MoveToPoint},
      {"Linking ignores projectiles", EnemyState::Linking, none, projectile, EnemyState::Linking},
      {"CatchPlayer ignores sight", EnemyState::CatchPlayer, none, outSight, EnemyState::CatchPlayer},
  };
  return rows;
}

// Adds nothing but the suite's name, so a test reads
// Table/TransitionRow.EndsInTheRowsState/T1_catch_from_LookAround.
class TransitionRow : public Transitions {};

TEST_P(TransitionRow, EndsInTheRowsState) {
  // at() throws on an index outside the table, where operator[] would read past its end.
  const Row& row = Rows().at(static_cast<std::size_t>(GetParam()));
  SCOPED_TRACE(row.name);
  Open();
  Enter(row.from);
  // Checked before arranging, since a state that left at once would let the row pass or fail for
  // the wrong reason.
  ASSERT_EQ(State(), row.from);
  row.arrange(*this);
  row.trigger(*this);
  // No frame runs between the trigger and this check, so a change caused by an event must happen
  // while the event is being raised.
  EXPECT_EQ(State(), row.expected);
}

// Range leaves out its upper bound, so the indices are 0 to size - 1 and a new row is picked up
// without a change here.
INSTANTIATE_TEST_SUITE_P(Table, TransitionRow,
                         ::testing::Range(0, static_cast<int>(Transitions::Rows().size())),
                         [](const ::testing::TestParamInfo<int>& info) {
                           // GoogleTest requires the names to be unique, so two rows must differ
                           // in more than punctuation.
                           std::string name = Transitions::Rows().at(static_cast<std::size_t>(info.param)).name;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

}  // namespace
}  // namespace game
