// The analytics facade through the engine's recording backend: the log line, the
// engine event with "item_value", the event text, and a provider that throws.
#include "game/publisher/analytics_manager.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/log.h"
#include "tests/support/test_engine.h"

namespace game {
namespace {

using Analytics::IAnalyticsProvider;
using Analytics::Parameter;

enum class Location { Start, OpenGates };
// Gives the values their names as text, which is why the log line expects OpenGates and not a
// number.
ENGINE_ENUM(Location, Start, OpenGates)

class AnalyticsManagerTest : public ::testing::Test {
protected:
  // The recorded events are static state shared by all tests here, so they are reset before and
  // after each one; leftovers would break the checks for exactly one event.
  void SetUp() override { engine::AnalyticsService::Reset(); }
  void TearDown() override { engine::AnalyticsService::Reset(); }
  const std::vector<engine::AnalyticsEvent>& Events() { return engine::AnalyticsService::Headless().Events(); }

  testing_support::TestEngine engine_;
  engine::ScopedLogCapture log_;
};

TEST_F(AnalyticsManagerTest, APairIsLoggedAndSentAsOneEventWithItsValue) {
  struct Case {
    const char* name;
    AnalyticsValue value;
    const char* line;
  };
  // Covers how each kind of value is written in the log: a null value leaves nothing after the
  // equals sign, an enum gives its name, and a bool is capitalised.
  const Case cases[] = {
      {"rate_us", "menu", "Analytics: rate_us=menu"},
      {"none", AnalyticsValue(), "Analytics: none="},
      {"Farm_state", Location::OpenGates, "Analytics: Farm_state=OpenGates"},
      {"flag", true, "Analytics: flag=True"},
  };
  for (const Case& c : cases) {
    // Cleared in each round, so that the single event found below belongs to this case.
    engine::AnalyticsService::Headless().ClearEvents();
    AnalyticsManager::Instance().LogParameter(c.name, c.value);
    EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, c.line)) << c.line;
    ASSERT_EQ(Events().size(), 1u) << c.name;
    // The event carries the value itself, not the text made for the log line.
    EXPECT_EQ(Events()[0], (engine::AnalyticsEvent{c.name, {{"item_value", c.value}}}));
  }
}

TEST_F(AnalyticsManagerTest, AnEventTextDropsNullValuesAndCarriesNoParameters) {
  // The null adds neither text nor a separator: x, 5, null and b give x_5_b, not x_5__b.
  const AnalyticsValue values[] = {5, AnalyticsValue(), "b"};
  AnalyticsManager::Instance().LogEvent("x", values);
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0], (engine::AnalyticsEvent{"x_5_b", {}}));
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Analytics: x_5_b"));
}

TEST_F(AnalyticsManagerTest, TheLogProviderJoinsAnEventsPairsByBlanks) {
  Analytics::LoggerAnalyticsProvider logger;
  // A null value is not dropped here as it is from the facade's event text: its name stays, with
  // nothing after the equals sign.
  const Parameter parameters[] = {{"a", 1}, {"b", AnalyticsValue()}};
  logger.LogEvent("e", parameters);
  EXPECT_TRUE(log_->Contains(engine::LogLevel::Info, "Analytics: e a=1 b="));
}

TEST_F(AnalyticsManagerTest, AThrowingProviderStopsTheOnesAfterItAndReachesTheCaller) {
  struct Throwing : IAnalyticsProvider {
    void LogEvent(std::string_view, std::span<const Parameter>) override {}
    // LogParameter reaches a provider through LogProperty, so this is the call that has to throw.
    void LogProperty(std::string_view, const AnalyticsValue&) override { throw std::runtime_error("down"); }
  };
  struct Counting : IAnalyticsProvider {
    int calls = 0;
    void LogEvent(std::string_view, std::span<const Parameter>) override {}
    void LogProperty(std::string_view, const AnalyticsValue&) override { ++calls; }
  };
  AnalyticsManager manager;  // a facade of its own: the two standard providers, then these
  // Providers are called in the order they were added, so this one must go in before the counting
  // one for the zero count below to mean anything.
  manager.AddProvider(std::make_shared<Throwing>());
  auto counting = std::make_shared<Counting>();
  manager.AddProvider(counting);
  EXPECT_THROW(manager.LogParameter("n", 1), std::runtime_error);
  EXPECT_EQ(counting->calls, 0);
  EXPECT_EQ(Events().size(), 1u);  // the providers before it did run
}

TEST(AnalyticsManagerLifetime, EachEngineHasAFacadeOfItsOwn) {
  AnalyticsManager* first;
  {
    testing_support::TestEngine engine;
    // Kept only for the comparison inside this scope, and not used once the engine is gone.
    first = &AnalyticsManager::Instance();
    EXPECT_EQ(first, &AnalyticsManager::Instance());
  }
  // With no engine alive, Instance throws instead of handing back the facade of the engine that
  // has ended.
  EXPECT_THROW(AnalyticsManager::Instance(), std::logic_error);
}

}  // namespace
}  // namespace game
