// Haptics: the headless backend records what it was asked; the global switch and bad values.
#include "engine/platform_services/haptics.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/core/log.h"

namespace engine {
namespace {

class HapticsTest : public ::testing::Test {
protected:
  // The backend, the enabled switch and the recorded calls are static state, so each test resets
  // them before and after itself.
  void SetUp() override { Haptics::Reset(); }
  void TearDown() override { Haptics::Reset(); }
  const std::vector<HapticsCall>& Calls() { return Haptics::Headless().Calls(); }
};

TEST_F(HapticsTest, TheHeadlessBackendRecordsEveryCall) {
  Haptics::PlayPreset(HapticPreset::HeavyImpact);
  Haptics::PlayConstant(0.4f, 0.7f, 1.5f);
  Haptics::Stop();
  ASSERT_EQ(Calls().size(), 3u);
  // The kind tells which of the other fields carry meaning: the preset for a preset call, the
  // three numbers for a constant one.
  EXPECT_EQ(Calls()[0].kind, HapticsCall::Kind::Preset);
  EXPECT_EQ(Calls()[0].preset, HapticPreset::HeavyImpact);
  EXPECT_EQ(Calls()[1].kind, HapticsCall::Kind::Constant);
  EXPECT_FLOAT_EQ(Calls()[1].amplitude, 0.4f);
  EXPECT_FLOAT_EQ(Calls()[1].frequency, 0.7f);
  EXPECT_FLOAT_EQ(Calls()[1].duration, 1.5f);
  EXPECT_EQ(Calls()[2].kind, HapticsCall::Kind::Stop);
}

// Plays are dropped in two separate ways, by the switch and by an unsupported device. Stop still
// gets through with the switch off, so a vibration already running can be ended.
TEST_F(HapticsTest, TheSwitchAndAMissingMotorDropPlaysButNotStops) {
  EXPECT_TRUE(Haptics::HapticsEnabled());
  Haptics::SetHapticsEnabled(false);
  Haptics::PlayPreset(HapticPreset::Success);
  Haptics::PlayConstant(1, 1, 1);
  Haptics::Stop();
  // The switch goes back on first, so the next play can only be dropped for the missing motor.
  Haptics::SetHapticsEnabled(true);
  Haptics::Headless().SetSupported(false);
  EXPECT_FALSE(Haptics::IsSupported());
  Haptics::PlayPreset(HapticPreset::Success);
  // Of three plays and one stop, only the stop is recorded.
  ASSERT_EQ(Calls().size(), 1u);
  EXPECT_EQ(Calls()[0].kind, HapticsCall::Kind::Stop);
}

TEST_F(HapticsTest, ConstantVibrationsWithBadValuesAreRefused) {
  ScopedLogCapture log;
  // NaN and a negative duration are each refused with one error, before the backend is reached.
  // The message repeats the values it was given.
  Haptics::PlayConstant(std::numeric_limits<float>::quiet_NaN(), 0.5f, 1);
  Haptics::PlayConstant(0.5f, 0.5f, -1);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(log->Count(LogLevel::Error), 2);
  EXPECT_TRUE(log->Contains(LogLevel::Error, "Haptics: a constant vibration of amplitude 0.5, frequency 0.5 for -1 s was refused"));
}

// Counts both kinds of play together and ignores stops.
class CountingBackend : public IHapticsBackend {
public:
  bool IsSupported() const override { return true; }
  void PlayPreset(HapticPreset) override { ++plays; }
  void PlayConstant(float, float, float) override { ++plays; }
  void Stop() override {}
  int plays = 0;
};

TEST_F(HapticsTest, AHostBackendTakesTheCallsUntilReset) {
  auto host = std::make_shared<CountingBackend>();
  Haptics::SetBackend(host);
  Haptics::PlayPreset(HapticPreset::Warning);
  EXPECT_EQ(host->plays, 1);
  // The host backend takes the play alone; the headless one gets no copy.
  EXPECT_TRUE(Calls().empty());
  // A null backend restores the headless one, so the same preset is now recorded there.
  Haptics::SetBackend(nullptr);
  Haptics::PlayPreset(HapticPreset::Warning);
  EXPECT_EQ(Calls().size(), 1u);
}

}  // namespace
}  // namespace engine
