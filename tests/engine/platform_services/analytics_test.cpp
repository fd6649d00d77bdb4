// The analytics service: events recorded in order with their parameters, null kept, names repeated.
#include "engine/platform_services/analytics.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"

namespace engine {
namespace {

enum class Weather { Clear, Fog };
ENGINE_ENUM(Weather, Clear, Fog)

class AnalyticsTest : public ::testing::Test {
protected:
  // The service is static, so it is reset on both sides of a test: neither events nor a host
  // backend pass from one test to the next.
  void SetUp() override { AnalyticsService::Reset(); }
  void TearDown() override { AnalyticsService::Reset(); }
  // Reads the headless backend's own record even while a host backend is installed, which lets a
  // test show that the headless one received nothing.
  const std::vector<AnalyticsEvent>& Events() { return AnalyticsService::Headless().Events(); }
};

TEST_F(AnalyticsTest, TheHeadlessBackendRecordsEveryEventInOrderWithItsValues) {
  AnalyticsService::CustomEvent("first", {{"item_value", "menu"}, {"none", AnalyticsValue()}});
  AnalyticsService::CustomEvent("second", {{"n", 3}, {"f", 0.1}, {"b", true}, {"w", Weather::Fog}});
  AnalyticsService::CustomEvent("third");
  ASSERT_EQ(Events().size(), 3u);
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(Events()[0], (AnalyticsEvent{"first", {{"item_value", "menu"}, {"none", AnalyticsValue()}}}));
  EXPECT_TRUE(Events()[0].parameters[1].second.IsNull());
  EXPECT_EQ(Events()[1].parameters[3].second, AnalyticsValue(Weather::Fog));
  EXPECT_TRUE(Events()[2].parameters.empty());
}

TEST_F(AnalyticsTest, ValuesReadAsTheLogSpellsThem) {
  // Null reads as empty text, a whole double loses its fraction (2.0 gives "2"), booleans are
  // capitalised, and an enum value reads as its name.
  const std::pair<AnalyticsValue, std::string> cases[] = {
      {AnalyticsValue(), ""},        {AnalyticsValue("menu"), "menu"},     {AnalyticsValue(5), "5"},
      {AnalyticsValue(0.1), "0.1"},  {AnalyticsValue(2.0), "2"},           {AnalyticsValue(true), "True"},
      {AnalyticsValue(false), "False"}, {AnalyticsValue(Weather::Fog), "Fog"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(value.ToText(), text);
}

TEST_F(AnalyticsTest, ARepeatedNameKeepsItsPlaceAndTheLastValue) {
  // The second "a" overwrites the first in its place: a=1, b=2, a=3 becomes a=3, b=2.
  AnalyticsService::CustomEvent("e", {{"a", 1}, {"b", 2}, {"a", 3}});
  ASSERT_EQ(Events().size(), 1u);
  EXPECT_EQ(Events()[0].parameters, (AnalyticsParameters{{"a", 3}, {"b", 2}}));
}

TEST_F(AnalyticsTest, ANamelessEventIsRefusedAndAHostBackendReceivesTheRest) {
  ScopedLogCapture log;
  AnalyticsService::CustomEvent("");
  // The refusal happens before recording, so the nameless event leaves only the error in the log.
  EXPECT_TRUE(Events().empty());
  EXPECT_TRUE(log->Contains(LogLevel::Error, "without a name"));

  auto host = std::make_shared<HeadlessAnalytics>();
  AnalyticsService::SetBackend(host);
  AnalyticsService::CustomEvent("e");
  EXPECT_EQ(host->Events().size(), 1u);
  // A host backend replaces the headless one and does not run beside it.
  EXPECT_TRUE(Events().empty());
  // A null backend brings the headless one back, which then records "f".
  AnalyticsService::SetBackend(nullptr);
  AnalyticsService::CustomEvent("f");
  EXPECT_EQ(Events().size(), 1u);
}

}  // namespace
}  // namespace engine
