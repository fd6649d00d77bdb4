// The abduction on the farm's content, by an abduction of the test's own over
// places of the test's own: the place sequence and its events in order, the
// save before it, the place start, the choice by type, and a failing step.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/platform/files.h"
#include "game/antagonist/abducting.h"
#include "game/antagonist/player_abduction.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/utils/extension_utilities.h"
#include "game/core/end/game_ender.h"
#include "game/core/progress/game_progress.h"
#include "game/core/run/game_state.h"
#include "tests/support/game/farm_antagonist.h"
#include "tests/support/game/test_doubles.h"
#include "tests/support/set_field.h"

namespace game {
namespace {

using testing_support::EventLog;
using testing_support::SetField;

// A place whose own sequence logs and lasts until the test ends it.
class HeldPlace : public BaseAbduction {
public:
  game::AbductionType AbductionType() const override { return type; }
  // The rest of OnAbduct runs inside this call, so the tests read the end in the log without
  // running a frame. The source is not renewed: a place that has finished once would not hold
  // again.
  void Finish() { run->TrySetResult(); }

  game::AbductionType type = AbductionType::Cellar;
  EventLog* log = nullptr;
  std::shared_ptr<engine::TaskCompletionSource<>> run = std::make_shared<engine::TaskCompletionSource<>>();

protected:
  // Holds by awaiting a completion source that Finish sets. The place's events are invoked after
  // the await, so placeEvents tells a sequence still running (0) from one that has ended (1).
  engine::Task<> OnAbduct(Player&, const AbductionEvents& events) override {
    log->Add("place " + engine::EnumName(type));
    // The coroutine keeps its own share of the source, so what it awaits stays alive even if the
    // component goes first.
    auto held = run;
    co_await held->GetTask();
    ExtensionUtilities::Invoke(events);
  }
};

// A queue step that logs the ending it plays for.
struct LoggingStep : IEndGameAnimation {
  explicit LoggingStep(EventLog& log) : log(log) {}
  engine::Task<> EndGame(EndGameType type) override {
    log.Add("queue " + engine::EnumName(type));
    // Thrown after the entry is logged, so a failed step still shows that it was reached. This is
    // a plain function, so the exception leaves the call itself, not a returned task.
    if (fail) throw std::runtime_error("the step failed");
    return engine::Task<>::CompletedTask();
  }
  EventLog& log;
  bool fail = false;
};

class Abduction : public FarmAntagonist {
protected:
  // The two points lie far apart, (3, 0, -6) for the player and (-6, 0, 12) for the antagonist, so
  // a mix-up would show in the distances checked. Places are listed in the order of the calls,
  // which the choice by type depends on.
  HeldPlace& MakePlace(const std::string& name, AbductionType type) {
    engine::GameObject& go = engine_->GetWorld().CreateGameObject(name);
    engine::GameObject& point = engine_->GetWorld().CreateGameObject("PlayerPoint", nullptr, &go.transform());
    point.transform().SetPosition({3, 0, -6});
    point.transform().SetRotation(engine::math::Euler({0, 90, 0}));
    engine::GameObject& teleport = engine_->GetWorld().CreateGameObject("Teleport", nullptr, &go.transform());
    teleport.transform().SetPosition({-6, 0, 12});
    HeldPlace& place = go.AddComponent<HeldPlace>();
    place.type = type;
    place.log = &log_events;
    SetField(place, "_playerPoint", engine::Ref<engine::Transform>(&point.transform()));
    SetField(place, "_antagonistTeleport", std::vector<engine::Ref<engine::Transform>>{&teleport.transform()});
    SetField(place, "_events", testing_support::CountingEvents(placeEvents));
    places_.push_back(&place);
    return place;
  }
  PlayerAbduction& MakeAbduction() {
    abduction_ = std::make_unique<PlayerAbduction>(PlayerService(), Facade(), Project().Resolve<GameEnder>(),
                                                   SceneService<CameraMotion>(), Project().Resolve<ScenesData>(),
                                                   Project().Resolve<GameProgress>(), &places_);
    abduction_->OnAbductedInCurrentScene().Subscribe([this](AbductionType type) {
      log_events.Add("here " + engine::EnumName(type));
      // As the run record's writer does.
      Project().Resolve<GameState>().SetAbductionType(type);
    });
    // The entry notes the machine's state and the player's lock at the moment of the event. The
    // test that first locks the player fully thus proves by "free" that the lock was lifted before
    // this event was raised.
    abduction_->OnAbduct().Subscribe([this](AbductionType type) {
      log_events.Add(engine::Format("abduct {0} ({1}, {2})", engine::EnumName(type), engine::EnumName(State()),
                                    PlayerService().Locked() ? "locked" : "free"));
    });
    abduction_->OnAbductAnimationEnd().Subscribe([this] { log_events.Add("end"); });
    abduction_->AddAnimation(&step, 0);
    return *abduction_;
  }

  EventLog log_events;
  LoggingStep step{log_events};
  int placeEvents = 0;
  std::vector<IAbducting*> places_;
  // Declared last, so destroyed first: it was given the addresses of places_ and step, and its
  // subscribers write to log_events.
  std::unique_ptr<PlayerAbduction> abduction_;
};

TEST_F(Abduction, APlaceGetsTheEventThenTheSaveThenItsSequence) {
  HeldPlace& place = MakePlace("Cellar", AbductionType::Cellar);
  PlayerAbduction& abduction = MakeAbduction();
  GameState& record = Project().Resolve<GameState>();
  record.SetIsAbducted(true);  // as the catch leaves it
  PlayerService().ChangeLockState(PlayerLock::LockFull);
  abduction.Abduct();
  // Saved after the event: the file holds the place's type and IsAbducted.
  EXPECT_NE(SavedRunRecord().find(R"("IsAbducted":true)"), std::string::npos) << SavedRunRecord();
  // The type comes from the subscriber in MakeAbduction, which sets it on the "here" event; a save
  // made before that event would miss it.
  EXPECT_NE(SavedRunRecord().find(R"("AbductionType":2)"), std::string::npos) << SavedRunRecord();
  EXPECT_EQ(log_events.Take(), "here Cellar, queue Abduct, abduct Cellar (LookAround, free), place Cellar");
  // The place start: the player on the player point, the antagonist on the teleport point.
  EXPECT_LT(engine::math::Distance(PlayerService().Position(), {3, 0, -6}), 0.05f);
  EXPECT_LT(engine::math::Distance(Facade().Position(), {-6, 0, 12}), 0.3f);
  EXPECT_EQ(placeEvents, 0);
  place.Finish();
  EXPECT_EQ(log_events.Take(), "end");
  EXPECT_EQ(placeEvents, 1);
}

TEST_F(Abduction, ByTypeTheFirstMatchingPlaceStartsWithoutEventOrSave) {
  MakePlace("Cage", AbductionType::Cage);
  HeldPlace& barn = MakePlace("Barn", AbductionType::Barn);
  MakePlace("Barn2", AbductionType::Barn);
  PlayerAbduction& abduction = MakeAbduction();
  const std::string saved = SavedRunRecord();
  EXPECT_FALSE(abduction.TryAbductBy(AbductionType::Cellar));
  EXPECT_EQ(log_events.Take(), "");
  EXPECT_TRUE(abduction.TryAbductBy(AbductionType::Barn));
  EXPECT_EQ(log_events.Take(), "queue Abduct, abduct Barn (LookAround, free), place Barn");
  // Both barns log the same type name, so the log alone can't tell them apart. Finishing the first
  // one does: had Barn2 been started, its own source would still hold and no "end" would come.
  barn.Finish();
  EXPECT_EQ(log_events.Take(), "end");
  EXPECT_EQ(SavedRunRecord(), saved);
}

TEST_F(Abduction, AFailingQueueStepEndsTheSequenceThere) {
  MakePlace("Cellar", AbductionType::Cellar);
  PlayerAbduction& abduction = MakeAbduction();
  step.fail = true;
  // Goes to the place directly, so no "here" entry is expected. The step throws before the abduct
  // event and the place's sequence, which both stay out of the log; the exception ends up as a
  // logged error and does not reach the test.
  abduction.AbductToPlace(*places_[0]);
  EXPECT_EQ(log_events.Take(), "queue Abduct");
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Error, "the step failed"));
  log_->Clear();  // the failure is the one expected
}

}  // namespace
}  // namespace game
