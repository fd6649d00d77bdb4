/*
 * Checks the order in which queued waits resume, and that waits may be ended or added while a run
 * is under way. Coroutines log their name with loop->Now(), as in "b 1:Update" for frame 1, so one
 * log shows both order and time. The fixture is itself the MainLoop they read; the last test makes
 * and destroys a loop of its own.
 */
#include "engine/async/scheduler.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/async/awaitables.h"
#include "tests/engine/async/async_fixture.h"

namespace engine {
namespace {

using testing::AsyncTest;
using testing::MainLoop;
using testing::Outcome;
using testing::Probe;
using testing::Steps;

class SchedulerTest : public AsyncTest {};

struct Lamp : AsyncOwner {
  Task<> Flicker(Steps* steps) {
    Probe probe{steps, "lamp"};
    co_await NextFrame();
    steps->push_back("lamp resumed");
  }
};

Task<> First(Lamp* lamp, Steps* steps, const MainLoop* loop) {
  co_await NextFrame();
  steps->push_back("first " + loop->Now());
  lamp->KillTasks();               // ends a wait further down the queue
  co_await Yield(Phase::Update);   // queued during the run: waits for the next frame
  steps->push_back("first " + loop->Now());
}

Task<> Last(Steps* steps, const MainLoop* loop) {
  co_await NextFrame();
  steps->push_back("last " + loop->Now());
}

TEST_F(SchedulerTest, ResumedCoroutinesMayEndOtherWaitsAndQueueNewOnesDuringARun) {
  Steps steps;
  Lamp lamp;
  // The call order is the queue order. First kills the wait right behind its own while the queue
  // is being run, and Last must still resume in that same frame.
  Task<> first = First(&lamp, &steps, this);
  Task<> lampTask = lamp.Flicker(&steps);
  Task<> last = Last(&steps, this);
  Frames(2);
  EXPECT_EQ(steps, (Steps{"first 1:Update", "lamp destroyed", "last 1:Update", "first 2:Update"}));
}

// Name and callback are taken by value so that they live in the frame across the wait. The
// callback runs inside the resumption, which lets a test kill tasks in the middle of a run.
Task<> WaitFrames(int frames, std::string name, Steps* steps, const MainLoop* loop, std::function<void()> then = {}) {
  co_await DelayFrame(frames);
  steps->push_back(name + " " + loop->Now());
  if (then) then();
}

struct Owner : AsyncOwner {
  Task<> Wait(int frames, Steps* steps, const MainLoop* loop) {
    Probe probe{steps, "owned"};
    co_await DelayFrame(frames);
    steps->push_back("owned resumed " + loop->Now());
  }
};

// Waits that stay queued while others around them resume keep their order, and
// each can still be ended alone afterwards, frame after frame.
TEST_F(SchedulerTest, WaitsLeftBetweenResumedOnesStayInOrderAndCanStillBeEnded) {
  Steps steps;
  Owner owner;
  std::vector<Task<>> tasks;
  tasks.push_back(WaitFrames(4, "a", &steps, this));
  tasks.push_back(WaitFrames(1, "b", &steps, this));
  // Due in frame 5, the last one run, so a missed kill would show up as "owned resumed".
  tasks.push_back(owner.Wait(5, &steps, this));
  tasks.push_back(WaitFrames(1, "c", &steps, this));
  tasks.push_back(WaitFrames(4, "d", &steps, this));
  tasks.push_back(WaitFrames(2, "e", &steps, this, [&] { owner.KillTasks(); }));
  tasks.push_back(WaitFrames(3, "f", &steps, this));
  // Frame 1 takes b and c from around the owned wait, frame 2 resumes e, which kills it, frame 3
  // resumes f, and frame 4 finds a and d still in order.
  Frames(5);
  EXPECT_EQ(steps, (Steps{"b 1:Update", "c 1:Update", "e 2:Update", "owned destroyed", "f 3:Update",
                          "a 4:Update", "d 4:Update"}));
}

Task<> Sleeper(Steps* steps) {
  Probe probe{steps, "sleeper"};
  co_await Delay(1000);
  steps->push_back("sleeper resumed");
}

TEST_F(SchedulerTest, ADestroyedSchedulerEndsTheCoroutinesStillWaitingOnIt) {
  Steps steps;
  std::string outcome;
  Task<> watcher;
  {
    // The sleeper waits on this inner loop, not on the fixture's, and no frame is run, so just the
    // loop's destruction can end it.
    MainLoop loop;
    watcher = Outcome(Sleeper(&steps), &outcome);
  }
  EXPECT_EQ(steps, Steps{"sleeper destroyed"});
  EXPECT_EQ(outcome, "cancelled");
}

}  // namespace
}  // namespace engine
