/*
 * Pins down the order in which the container creates, calls and frees its services. The fixtures
 * write lines such as "+A" or "A.Tick" into one shared journal, and most tests bind services, call
 * FinishInstall, drive the role callbacks and compare the whole journal, so a missing, extra or
 * misplaced line fails. FinishInstall has to come before the callbacks because it creates the
 * instances that take roles. Exceptions get two treatments: those thrown by role callbacks are
 * logged, while those thrown by constructors reach the caller. The last test leaves the journal
 * aside and follows a suspended coroutine through disposal.
 */
#include <gtest/gtest.h>

#include "engine/async/task.h"
#include "engine/async/task_completion_source.h"

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/async/owner.h"
#include "engine/core/log.h"
#include "tests/engine/di/fixtures.h"

namespace ditest::lifecycle_tests {

using namespace ditest;

using di::Container;
using Lines = std::vector<std::string>;

// These names are arrays with static storage because a string literal cannot itself be a template
// argument.
inline constexpr char kFirst[] = "First";
inline constexpr char kSecond[] = "Second";
inline constexpr char kThird[] = "Third";
inline constexpr char kLazy[] = "Lazy";
inline constexpr char kEager1[] = "Eager1";
inline constexpr char kEager2[] = "Eager2";

using First = Service<kFirst>;
using Second = Service<kSecond>;
using Third = Service<kThird>;
using Lazy = PlainService<kLazy>;
using Eager1 = PlainService<kEager1, Second>;
using Eager2 = PlainService<kEager2>;

class Lifecycle : public ::testing::Test {
protected:
  // Several containers are destroyed only after the last check of their test and may write more
  // lines then, so a test has to start from an empty journal.
  void SetUp() override { Journal().clear(); }

  // Role-takers bound first, third and sixth; Eager1 needs Second, bound after it.
  void BindScene(Container& container) {
    container.Bind<First>();
    container.Bind<Lazy>();
    // NonLazy has Eager1 created by FinishInstall although it takes no role.
    container.Bind<Eager1>().NonLazy();
    container.Bind<Second>();
    container.Bind<Eager2>().NonLazy();
    container.Bind<Third>();
  }
};

TEST_F(Lifecycle, FinishInstallCreatesEagerThenRoleTakersAndNothingElse) {
  Container container;
  BindScene(container);
  container.FinishInstall();
  // The eager pass comes first: Eager1 pulls in Second, then Eager2 follows. The role pass then
  // walks the bindings, creates First, finds Second already there and creates Third. Lazy has
  // neither a role nor NonLazy, so it leaves no line.
  EXPECT_EQ(Journal(), (Lines{"+Second", "+Eager1", "+Eager2", "+First", "+Third"}));
}

TEST_F(Lifecycle, RolesRunInBindingOrderAndDisposeInReverseCreationOrder) {
  {
    Container container;
    BindScene(container);
    container.FinishInstall();
    // Drops the creation lines, so that the next comparison holds callbacks only.
    Journal().clear();
    container.Initialize();
    container.Initialize();  // only once
    container.FixedTick();
    container.Tick();
    container.LateTick();
    // Second was created before First, yet First is called first: the callbacks follow the order
    // of the Bind calls, not that of creation.
    EXPECT_EQ(Journal(), (Lines{"First.Initialize", "Second.Initialize", "Third.Initialize", "First.FixedTick",
                                "Second.FixedTick", "Third.FixedTick", "First.Tick", "Second.Tick", "Third.Tick",
                                "First.LateTick", "Second.LateTick", "Third.LateTick"}));
    Journal().clear();
    container.Dispose();
    // Creation ran Second, Eager1, Eager2, First, Third, and this is the reverse. Disposal takes
    // two passes: all Dispose calls come first, and only then are the instances freed. The eager
    // services show up in the second pass alone because they have no Dispose role.
    EXPECT_EQ(Journal(), (Lines{"Third.Dispose", "First.Dispose", "Second.Dispose", "~Third", "~First", "~Eager2",
                                "~Eager1", "~Second"}));
    Journal().clear();
    container.Tick();
    container.Dispose();
  }
  // The inner block has to close before this check, since that is what runs the destructor.
  EXPECT_TRUE(Journal().empty());  // nothing runs after disposal, not even from the destructor
}

// One instance reached through two bindings is created once and ticks once. Its place in the tick
// order comes from the first binding, even if a later one caused its creation.
TEST_F(Lifecycle, SharedInstanceTakesItsTurnAtItsFirstBinding) {
  Container container;
  container.Bind<Recorder<kA>>().AsSingle();
  container.Bind<Recorder<kB>>().NonLazy();
  // This third binding is the one that makes A eager. The eager pass meets B at the second binding
  // and A only here, hence "+B" before "+A", while A still ticks first through its place at
  // binding one.
  container.Bind<di::ITickable>().To<Recorder<kA>>().AsSingle().NonLazy();
  container.FinishInstall();
  container.Tick();
  EXPECT_EQ(Journal(), (Lines{"+B", "+A", "A.Tick", "B.Tick"}));
}

class EarlyInstaller : public di::Installer {
public:
  void InstallBindings(Container& container) override {
    container.Bind<Recorder<kA>>();
    container.Bind<Recorder<kB>>();
    // B is created right here, ahead of A, although A was bound earlier and FinishInstall has not
    // run.
    container.Resolve<Recorder<kB>>();
    Note("installed");
    container.Bind<Recorder<kC>>().NonLazy();
  }
};

TEST_F(Lifecycle, ResolvingDuringInstallationCreatesTheInstanceThen) {
  Container container;
  container.Install<EarlyInstaller>();
  container.FinishInstall();
  container.Tick();
  // B keeps the instance made during installation, so FinishInstall adds only the eager C and then
  // the role-taker A. The ticks return to binding order A, B, C.
  EXPECT_EQ(Journal(), (Lines{"+B", "installed", "+C", "+A", "A.Tick", "B.Tick", "C.Tick"}));
}

// No explicit Dispose here: leaving the block must produce the same lines as calling it.
TEST_F(Lifecycle, DestroyingTheContainerDisposesIt) {
  {
    Container container;
    container.Bind<Recorder<kA>>();
    container.FinishInstall();
  }
  EXPECT_EQ(Journal(), (Lines{"+A", "A.Dispose", "~A"}));
}

// Reads its peer in Dispose: the peer was disposed already but must not be freed yet.
class Watcher : public di::IDisposable, public engine::AsyncOwner {
public:
  void Dispose() override { Note("peer " + *peer); }
  // Not owned. It points into the Watched instance, so it is good only as long as the container
  // keeps that instance.
  std::string* peer = nullptr;
};
// The constructor parameter is unused but fixes the order: Watcher must exist before Watched, so
// Watched is disposed first and Watcher can look at it afterwards.
class Watched : public di::IDisposable {
public:
  using Inject = di::Ctor<Watcher&>;
  explicit Watched(Watcher&) {}
  void Dispose() override { name = "disposed"; }
  std::string name = "alive";
};

TEST_F(Lifecycle, InstancesStayValidUntilDisposeEnds) {
  Container container;
  container.Bind<Watcher>();
  container.Bind<Watched>();
  container.FinishInstall();
  container.Resolve<Watcher>().peer = &container.Resolve<Watched>().name;
  container.Dispose();
  // Watcher reads the string after Watched has changed it to "disposed". If instances were freed
  // straight after their own Dispose, this read would hit freed memory.
  EXPECT_EQ(Journal(), (Lines{"peer disposed"}));
}

class Thrower : public di::IInitializable,
                public di::IDisposable,
                public di::ITickable,
                public di::ILateTickable,
                public di::IFixedTickable {
public:
  void Initialize() override { throw std::runtime_error("boom"); }
  void Dispose() override { throw std::runtime_error("boom"); }
  void Tick() override { throw std::runtime_error("boom"); }
  void LateTick() override { throw std::runtime_error("boom"); }
  // An int carries no what() text, so this covers the branch that logs "unknown exception".
  void FixedTick() override { throw 42; }
};

// One callback to provoke: run triggers it on the container, logged is the expected error text,
// and journal holds what the neighbours A and B must still write.
struct RoleCase {
  const char* callback;
  std::function<void(Container&)> run;
  const char* logged;
  Lines journal;
};

class RoleExceptions : public ::testing::TestWithParam<RoleCase> {};

TEST_P(RoleExceptions, AreLoggedAndTheNextCallGoesOn) {
  const RoleCase& role = GetParam();
  // Declared before the container, so it is destroyed after it and still captures the error
  // Thrower raises when the container is disposed at the end of the test.
  engine::ScopedLogCapture log;
  Journal().clear();
  Container container;
  // Thrower sits between A and B both in binding order and in creation order.
  container.Bind<Recorder<kA>>();
  container.Bind<Thrower>();
  container.Bind<Recorder<kB>>();
  container.FinishInstall();
  // Removes "+A" and "+B", which the expected journals leave out.
  Journal().clear();
  role.run(container);
  EXPECT_TRUE(log->Contains(engine::LogLevel::Error, role.logged)) << role.logged;
  EXPECT_EQ(Journal(), role.journal);
}

// The lambda at the end turns the callback name into the test's suffix, so the names must be
// unique and alphanumeric. In the Dispose case the neighbours appear in reverse, B before A,
// followed by their destructor lines.
INSTANTIATE_TEST_SUITE_P(
    Container, RoleExceptions,
    ::testing::Values(
        RoleCase{"Initialize", [](Container& c) { c.Initialize(); }, "Exception in Thrower.Initialize: boom",
                 {"A.Initialize", "B.Initialize"}},
        RoleCase{"Tick", [](Container& c) { c.Tick(); }, "Exception in Thrower.Tick: boom", {"A.Tick", "B.Tick"}},
        RoleCase{"LateTick", [](Container& c) { c.LateTick(); }, "Exception in Thrower.LateTick: boom",
                 {"A.LateTick", "B.LateTick"}},
        RoleCase{"FixedTick", [](Container& c) { c.FixedTick(); }, "Exception in Thrower.FixedTick: unknown exception",
                 {"A.FixedTick", "B.FixedTick"}},
        RoleCase{"Dispose", [](Container& c) { c.Dispose(); }, "Exception in Thrower.Dispose: boom",
                 {"B.Dispose", "A.Dispose", "~B", "~A"}}),
    [](const auto& info) { return std::string(info.param.callback); });

class FailingService {
public:
  FailingService() { throw std::runtime_error("cannot start"); }
};

TEST_F(Lifecycle, ExceptionsDuringFinishInstallPropagate) {
  Container container;
  container.Bind<Recorder<kA>>().NonLazy();
  container.Bind<FailingService>().NonLazy();
  // Unlike an exception from a role callback, one from a constructor stops FinishInstall and
  // reaches the caller. A comes earlier in the eager pass and therefore already exists.
  EXPECT_THROW(container.FinishInstall(), std::runtime_error);
  container.Dispose();  // what was created is still disposed and freed
  EXPECT_EQ(Journal(), (Lines{"+A", "A.Dispose", "~A"}));
}

}  // namespace ditest::lifecycle_tests

namespace engine::di_lifecycle_tasks {

// A service whose coroutine waits on a completion source that never completes.
class Waiter : public engine::AsyncOwner {
public:
  // The source is never completed, so the coroutine stays suspended at this co_await until
  // something ends it from outside.
  engine::Task<> Wait() { co_await never.GetTask(); }
  engine::TaskCompletionSource<> never;
};

TEST(ContainerTasks, DisposeEndsTheSuspendedCoroutinesOfServicesWithoutResumingThem) {
  engine::di::Container container;
  container.Bind<Waiter>();
  container.FinishInstall();
  // The container owns the instance, so this reference must not be used after Dispose; the last
  // check asks only the task.
  Waiter& waiter = container.Resolve<Waiter>();
  engine::Task<> task = waiter.Wait();
  // Proves that the coroutine is really waiting; with a finished task the check after Dispose
  // would say nothing about suspended ones.
  ASSERT_FALSE(task.IsCompleted());
  container.Dispose();
  EXPECT_TRUE(task.IsCanceled());
}

}  // namespace engine::di_lifecycle_tasks
