/*
 * Loads a scene in which a Switch holds events wired in JSON to methods of a Lamp, then invokes
 * them and checks what the Lamp recorded. Method names become callable through the registry, so
 * Load registers them before it loads the scene. The tests cover call order, arguments, failing or
 * vanished targets and unknown names.
 */
#include "engine/scene/serialized_event.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/scene/scene_manager.h"
#include "tests/support/test_engine.h"

namespace engine {
namespace serialized_event_test {

std::vector<std::string> g_calls;

class Lamp : public Component {
public:
  void TurnOn() { g_calls.push_back(gameObject().Name() + ".TurnOn"); }
  // std::to_string writes six decimals, so 0.5 is recorded as "0.500000".
  void Dim(float level) { g_calls.push_back(gameObject().Name() + ".Dim " + std::to_string(level)); }
  void Break() { throw std::runtime_error("bulb"); }
};

// The names given in Fields are the JSON keys, and they come back in content errors such as
// onClick[0].
class Switch : public Component {
public:
  SerializedEvent<> onClick;
  SerializedEvent<float> onValue;
  template <class V>
  void Fields(V& v) {
    v("onClick", onClick);
    v("onValue", onValue);
  }
};

class SerializedEvents : public ::testing::Test {
protected:
  // The text is pasted in as the Switch's fields object, so it must be a complete JSON object.
  // Returns null when the content is refused.
  Scene* Load(const std::string& fields) {
    g_calls.clear();
    engine_ = std::make_unique<testing_support::TestEngine>([&](const testing_support::TempDir& dir) {
      dir.Write("Scenes/A.json", R"({"objects": [
        {"name": "Lamp", "components": [{"type": "Lamp"}]},
        {"name": "Switch", "components": [{"type": "Switch", "fields": )" + fields + "}]}]}");
    });
    TypeRegistry& types = (*engine_)->Types();
    types.Component<Lamp>();
    types.Method<Lamp>("TurnOn", &Lamp::TurnOn);
    types.Method<Lamp>("Dim", &Lamp::Dim);
    types.Method<Lamp>("Break", &Lamp::Break);
    types.Component<Switch>();
    return (*engine_)->Scenes().LoadScene("Scenes/A");
  }
  std::unique_ptr<testing_support::TestEngine> engine_;
};

TEST_F(SerializedEvents, PersistentCallsRunInOrderThenListeners) {
  Scene* scene = Load(R"({"onClick": [{"target": {"$ref": "Lamp"}, "method": "TurnOn"},
                                       {"target": {"$ref": "Lamp"}, "method": "Dim", "argument": 0.5}],
                          "onValue": [{"target": {"$ref": "Lamp"}, "method": "Dim"}]})");
  ASSERT_NE(scene, nullptr);
  Switch& s = *scene->Find("Switch")->GetComponent<Switch>();
  s.onClick.AddListener([] { g_calls.push_back("listener"); });
  s.onClick.Invoke();
  // This entry has no "argument", so Dim gets the invoked value, 0.25, while the onClick entry
  // used its stored 0.5.
  s.onValue.Invoke(0.25f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"Lamp.TurnOn", "Lamp.Dim 0.500000", "listener", "Lamp.Dim 0.250000"}));
}

TEST_F(SerializedEvents, ThrowingCallIsLoggedAndGoneTargetIsSkipped) {
  Scene* scene = Load(R"({"onClick": [{"target": {"$ref": "Lamp"}, "method": "Break"},
                                       {"target": {"$ref": "Lamp"}, "method": "TurnOn"}]})");
  ASSERT_NE(scene, nullptr);
  Switch& s = *scene->Find("Switch")->GetComponent<Switch>();
  ScopedLogCapture log;
  // The first call throws, but the exception stays inside Invoke and the second call still runs.
  s.onClick.Invoke();
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Exception in Lamp.Break: bulb"));
  EXPECT_EQ(g_calls, std::vector<std::string>{"Lamp.TurnOn"});
  // The step lets the destruction take effect before the event is invoked again.
  Destroy(*scene->Find("Lamp"));
  (*engine_)->Step();
  g_calls.clear();
  s.onClick.Invoke();
  EXPECT_TRUE(g_calls.empty());
}

TEST_F(SerializedEvents, UnknownMethodIsAContentError) {
  ScopedLogCapture log;
  // The name is checked while loading, so a typo fails the scene instead of the first click.
  EXPECT_EQ(Load(R"({"onClick": [{"target": {"$ref": "Lamp"}, "method": "Explode"}]})"), nullptr);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "field 'onClick[0]': no component of 'Lamp' has a method Explode"));
}

}  // namespace serialized_event_test
}  // namespace engine
