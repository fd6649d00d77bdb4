/*
 * Drives a probe animation through the ways a play can finish and checks two results for each: the
 * exact order of hook entries in the shared g_log, and the final state of the task that Play
 * returned. The table rows hold the scenario and its expected result, while one parameterised body
 * builds a fresh fixture, runs the row and compares. A separate test covers the entries written
 * when the component is enabled and disabled. Rows expect their log from Start on, so AddProbe has
 * to hand over the probe with an empty log.
 */
#include "game/presentation/animations/base_animation.h"

#include <gtest/gtest.h>

#include <functional>

#include "engine/core/log.h"
#include "tests/game/presentation/presentation_fixture.h"

namespace game::presentation_test {
namespace {

enum class Outcome { Running, Succeeded, Faulted, Canceled };

// Running is what remains when none of the three finished states holds, so a task that is merely
// pending ends up there.
Outcome Of(const engine::Task<>& task) {
  if (task.IsCompletedSuccessfully()) return Outcome::Succeeded;
  if (task.IsFaulted()) return Outcome::Faulted;
  if (task.IsCanceled()) return Outcome::Canceled;
  return Outcome::Running;
}

// Holds references to locals of the test body, so an act may use them during its call but must not
// store them for later.
struct Step {
  Probe& probe;
  engine::CancellationTokenSource& source;
  PresentationFixture& fixture;
};

struct ContractCase {
  const char* name;
  // Starts the play under test (and whatever else the case does) and returns it.
  std::function<engine::Task<>(Step&)> act;
  // Compared as a whole, so an extra, missing or reordered entry fails the case.
  std::vector<std::string> log;
  Outcome outcome;
};

class Contract : public ::testing::TestWithParam<ContractCase> {};

TEST_P(Contract, Case) {
  PresentationFixture fixture;
  Probe& probe = fixture.AddProbe("p");
  engine::CancellationTokenSource source;
  Step step{probe, source, fixture};
  engine::ScopedLogCapture quiet;  // a faulted play that is dropped logs its fault
  // The checks follow at once with no frame stepped in between, so whatever a row expects must
  // have happened by the time its act returns.
  engine::Task<> play = GetParam().act(step);
  EXPECT_EQ(g_log, GetParam().log);
  EXPECT_EQ(Of(play), GetParam().outcome);
}

const std::vector<std::string> kNothing;

INSTANTIATE_TEST_SUITE_P(
    BaseAnimation, Contract,
    ::testing::Values(
        ContractCase{"RunsToItsEnd",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       s.probe.Finish();
                       return t;
                     },
                     {"p Start", "p OnPlay", "p End"}, Outcome::Succeeded},
        ContractCase{"StillRunning", [](Step& s) { return s.probe.Play(); }, {"p Start", "p OnPlay"}, Outcome::Running},
        ContractCase{"FailureReachesTheAwaiterWithoutOnEnd",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       // The fault goes to the task alone: the expected log stops at OnPlay, with
                       // no End entry.
                       s.probe.Fail();
                       return t;
                     },
                     {"p Start", "p OnPlay"}, Outcome::Faulted},
        ContractCase{"CancellationReachesTheAwaiterWithoutOnEnd",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       s.probe.Cancel();
                       return t;
                     },
                     {"p Start", "p OnPlay"}, Outcome::Canceled},
        ContractCase{"SkipBringsItToItsEnd",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       s.probe.Skip();
                       return t;
                     },
                     {"p Start", "p OnPlay", "p OnSkip", "p End"}, Outcome::Succeeded},
        ContractCase{"StopAbortsIt",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       s.probe.Stop();
                       return t;
                     },
                     {"p Start", "p OnPlay", "p OnStop"}, Outcome::Canceled},
        ContractCase{"TokenCancelledDuringThePlaySkipsOnce",
                     [](Step& s) {
                       auto t = s.probe.Play(s.source.Token());
                       // Cancelling the token acts as a skip within this call, so the task
                       // succeeds instead of ending as Canceled.
                       s.source.Cancel();
                       return t;
                     },
                     {"p Start", "p OnPlay", "p OnSkip", "p End"}, Outcome::Succeeded},
        ContractCase{"TokenCancelledAfterThePlayDoesNothing",
                     [](Step& s) {
                       auto t = s.probe.Play(s.source.Token());
                       s.probe.Finish();
                       // The finished play must no longer react to its token, or an OnSkip entry
                       // would follow End.
                       s.source.Cancel();
                       return t;
                     },
                     {"p Start", "p OnPlay", "p End"}, Outcome::Succeeded},
        ContractCase{"CancelledTokenPlaysNothing",
                     [](Step& s) {
                       s.source.Cancel();
                       return s.probe.Play(s.source.Token());
                     },
                     kNothing, Outcome::Succeeded},
        ContractCase{"DisposedIgnoresPlaySkipAndStop",
                     [](Step& s) {
                       s.probe.Dispose();  // skips first
                       // A disposed probe still returns a task, already completed, so a caller
                       // awaiting it does not hang.
                       auto t = s.probe.Play();
                       s.probe.Skip();
                       s.probe.Stop();
                       s.probe.Dispose();  // OnDispose again: the default does nothing once disposed
                       return t;
                     },
                     {"p OnSkip"}, Outcome::Succeeded},
        ContractCase{"DisposeDuringAPlayEndsItNormally",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       s.probe.Dispose();
                       return t;
                     },
                     {"p Start", "p OnPlay", "p OnSkip", "p End"}, Outcome::Succeeded},
        ContractCase{"ReentrantPlayRunsAgain",
                     [](Step& s) {
                       auto first = s.probe.Play();
                       // The second play does not end the first. Both wait on the same probe, so
                       // one Finish completes both and End is logged twice.
                       auto second = s.probe.Play();
                       s.probe.Finish();
                       EXPECT_TRUE(second.IsCompletedSuccessfully());
                       return first;
                     },
                     {"p Start", "p OnPlay", "p Start", "p OnPlay", "p End", "p End"}, Outcome::Succeeded},
        ContractCase{"DestroyedDisposesAndKillsThePlay",
                     [](Step& s) {
                       auto t = s.probe.Play();
                       // Taken before the destruction because s.probe is a plain reference and
                       // cannot tell that its object is gone; the Ref turns false.
                       engine::Ref<Probe> probe(&s.probe);
                       engine::Destroy(s.probe.gameObject());
                       // Destroy takes effect during this step. The play is cancelled without an
                       // OnSkip, OnStop or End entry, and s.probe must not be used afterwards.
                       s.fixture.Engine().Step();
                       EXPECT_FALSE(probe);
                       return t;
                     },
                     {"p Start", "p OnPlay", "p Unsubscribe", "p Destroy"}, Outcome::Canceled}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BaseAnimationLifecycle, SubscribesWhileEnabled) {
  PresentationFixture fixture;
  Probe& probe = fixture.Create("p").AddComponent<Probe>();
  probe.name = "p";
  EXPECT_EQ(g_log, std::vector<std::string>{"probe Subscribe"});  // enabled at once, before the name was set
  // Drops the entry from creation, so the next check sees just the pair caused by the two
  // SetEnabled calls.
  g_log.clear();
  probe.SetEnabled(false);
  probe.SetEnabled(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p Unsubscribe", "p Subscribe"}));
}

}  // namespace
}  // namespace game::presentation_test
