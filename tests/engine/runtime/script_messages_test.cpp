// Script messages and the main-thread dispatcher: delivered in posting order in
// the update phase of a later frame, at any time scale, to the components of
// the named object that registered the method by name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace script_messages_test {

// Shared by the Receivers and the test bodies. The expectations compare it by position, so the
// order of its entries is what is tested; the fixture's constructor clears it because it outlives
// a single test.
std::vector<std::string> g_log;

class Receiver : public Component {
public:
  // The entry is written before the text is acted on, so a call that goes on to throw still leaves
  // its trace. For text "a" on VekReceive in frame 2 it reads "VekReceive a in Update of frame 2".
  void Receive(std::string text) {
    g_log.push_back(gameObject().Name() + " " + text + " in " + std::string(EnumName(Engine::Get().GetClock().phase)) +
                    " of frame " + std::to_string(Time::FrameCount()));
    if (text == "throw") throw std::runtime_error("receiver failed");
    // Posts from inside a delivery. "later" matches neither branch, so the exchange ends after one
    // repeat.
    if (text == "again") Engine::Get().PostScriptMessage(gameObject().Name(), "Receive", "later");
  }
  void Ping() { g_log.push_back("ping " + gameObject().Name()); }
  void Count(int) { g_log.push_back("count"); }

protected:
  // Marks where the component updates begin in a frame, which shows whether a message came before
  // them.
  void Update() override { g_log.push_back("Update of frame " + std::to_string(Time::FrameCount())); }
};

class Silent : public Component {};

class ScriptMessagesTest : public ::testing::Test {
protected:
  // engine_ is ready here, since members are initialised before the constructor body. Silent gets
  // no Method entry, so an object with just that component exists yet takes no message.
  ScriptMessagesTest() {
    g_log.clear();
    engine_->Types().Component<Receiver>();
    engine_->Types().Component<Silent>();
    engine_->Types().Method<Receiver>("Receive", &Receiver::Receive);
    engine_->Types().Method<Receiver>("Ping", &Receiver::Ping);
    engine_->Types().Method<Receiver>("Count", &Receiver::Count);
    scene_ = engine_->Scenes().LoadScene("Scenes/A");
  }
  GameObject& Make(const std::string& name) {
    GameObject& go = engine_->GetWorld().CreateGameObject(name, scene_);
    go.AddComponent<Receiver>();
    return go;
  }

  testing_support::TestEngine engine_{[](const testing_support::TempDir& dir) {
    dir.Write("Scenes/A.json", R"({"objects": []})");
  }};
  Scene* scene_ = nullptr;
};

TEST_F(ScriptMessagesTest, MessagesArriveInPostingOrderAtTheStartOfALaterUpdatePhase) {
  Make("VekReceive");
  engine_->Step();  // frame 1
  g_log.clear();
  engine_->PostScriptMessage("VekReceive", "Receive", "a");
  engine_->PostScriptMessage("VekReceive", "Ping", "ignored");
  engine_->PostScriptMessage("VekReceive", "Receive", "b");
  engine_->Step();  // frame 2
  // The three message entries stand before the Update entry, which places delivery ahead of the
  // component's own update; the text sent with Ping leaves no trace.
  const std::vector<std::string> expected{"VekReceive a in Update of frame 2", "ping VekReceive",
                                          "VekReceive b in Update of frame 2", "Update of frame 2"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(ScriptMessagesTest, AMessagePostedDuringAFrameWaitsForTheNextAndTheTimeScaleDoesNotHoldIt) {
  Make("VekReceive");
  engine_->Step();
  engine_->SetTimeScale(0);
  engine_->PostScriptMessage("VekReceive", "Receive", "again");
  // Clearing after the post loses nothing, because posting queues the message and the Receiver
  // runs in the next Step.
  g_log.clear();
  engine_->Step();  // frame 2: "again" posts "later"
  engine_->Step();  // frame 3
  const std::vector<std::string> expected{"VekReceive again in Update of frame 2", "Update of frame 2",
                                          "VekReceive later in Update of frame 3", "Update of frame 3"};
  EXPECT_EQ(g_log, expected);
}

TEST_F(ScriptMessagesTest, PersistentObjectsReceiveAndEveryComponentWithTheMethodIsCalled) {
  GameObject& go = Make("VekReceive");
  go.AddComponent<Silent>();
  go.AddComponent<Receiver>();
  engine_->GetWorld().MakePersistent(go);
  engine_->PostScriptMessage("VekReceive", "Ping", "");
  engine_->Step();
  const std::vector<std::string> pings{"ping VekReceive", "ping VekReceive"};
  // Two Receivers give two pings, with Silent passed over. Just the first two entries are
  // compared, as the Receivers also log their updates.
  EXPECT_EQ(std::vector<std::string>(g_log.begin(), g_log.begin() + 2), pings);
}

TEST_F(ScriptMessagesTest, MessagesWithNoReceiverAreDroppedWithAWarning) {
  ScopedLogCapture log;
  engine_->GetWorld().CreateGameObject("Quiet", scene_).AddComponent<Silent>();
  Make("Counter");
  engine_->PostScriptMessage("Nobody", "Receive", "x");
  engine_->PostScriptMessage("Quiet", "Receive", "x");
  engine_->PostScriptMessage("Counter", "Count", "x");  // takes an int, not a text
  engine_->Step();
  // One warning for each of the three undeliverable messages: no such object, no component with
  // the method, and a method whose parameter is not a text.
  EXPECT_EQ(log->Count(LogLevel::Warning), 3);
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Script message Receive to Nobody: there is no object Nobody; dropped"));
  EXPECT_TRUE(log->Contains(LogLevel::Warning, "Script message Receive to Quiet: no component of Quiet takes it"));
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "count"), 0);
}

TEST_F(ScriptMessagesTest, AThrowingReceiverIsLoggedAndTheNextMessageStillArrives) {
  ScopedLogCapture log;
  Make("VekReceive");
  engine_->PostScriptMessage("VekReceive", "Receive", "throw");
  engine_->PostScriptMessage("VekReceive", "Receive", "next");
  engine_->Step();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "receiver failed"));
  // Entry 0 is the throwing call's own, written before it threw.
  EXPECT_EQ(g_log[1], "VekReceive next in Update of frame 1");
}

TEST_F(ScriptMessagesTest, PostedActionsRunInTheNextFramesUpdatePhaseAfterTheMessages) {
  ScopedLogCapture log;
  Make("VekReceive");
  engine_->Step();
  g_log.clear();
  MainThreadDispatcher::Post([] {
    g_log.push_back("action in " + std::string(EnumName(Engine::Get().GetClock().phase)));
    MainThreadDispatcher::Post([] { g_log.push_back("posted by an action"); });
    // Thrown after the inner Post, so that action is already queued and still runs a frame later.
    throw std::runtime_error("action failed");
  });
  // Posted after the action but expected ahead of it: messages go first, whatever the posting
  // order between the two kinds.
  engine_->PostScriptMessage("VekReceive", "Ping", "");
  engine_->Step();
  engine_->Step();
  const std::vector<std::string> expected{"ping VekReceive", "action in Update", "Update of frame 2",
                                          "posted by an action", "Update of frame 3"};
  EXPECT_EQ(g_log, expected);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "action failed"));
}

}  // namespace script_messages_test
}  // namespace engine
