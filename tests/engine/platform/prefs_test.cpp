/*
 * Each test runs against a data folder of its own and drives the static Prefs store through one
 * cycle: load, set or delete in memory, save, load again. The store is shared by the whole
 * process, so the fixture's load at the start of a test drops whatever an earlier test left in
 * memory. Results are checked on three sides: the getters, the exact text of the file, and the
 * number of errors in the captured log. Damaged input is written straight to the file, past the
 * store, and then loaded.
 */
#include "engine/platform/prefs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/log.h"
#include "engine/platform/scoped_data_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

class PrefsTest : public ::testing::Test {
protected:
  // Members are built before this body runs, so the load already meets the fresh folder and the
  // running log capture.
  PrefsTest() { Prefs::Load(); }

  fs::path File() const { return fs::path(folder_.Path()) / Prefs::kFileName; }
  void WriteFile(std::string_view text) const { folder_.WriteRaw(std::string(Prefs::kFileName), text); }
  std::string ReadFile() const { return folder_.ReadRaw(std::string(Prefs::kFileName)); }

  ScopedDataFolder folder_;
  ScopedLogCapture log_;
};

TEST_F(PrefsTest, MissingKeysGiveTheDefaults) {
  EXPECT_FALSE(Prefs::HasKey("Sound"));
  EXPECT_EQ(Prefs::GetInt("Sound"), 0);
  EXPECT_EQ(Prefs::GetInt("Sound", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("Opacity", 0.5f), 0.5f);
  EXPECT_EQ(Prefs::GetString("Difficulty", "Low"), "Low");
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

// Nothing is converted between types: the int 1 does not read as 1.0 or "1". HasKey ignores the
// type, so it can be true while a typed getter still gives its default.
TEST_F(PrefsTest, AKeyReadWithAnotherTypeGivesTheDefault) {
  Prefs::SetInt("Vibration", 1);
  EXPECT_TRUE(Prefs::HasKey("Vibration"));
  EXPECT_EQ(Prefs::GetFloat("Vibration", 2.5f), 2.5f);
  EXPECT_EQ(Prefs::GetString("Vibration", "none"), "none");
  Prefs::SetString("Vibration", "on");  // a new type replaces the old value
  EXPECT_EQ(Prefs::GetInt("Vibration", -1), -1);
  EXPECT_EQ(Prefs::GetString("Vibration"), "on");
}

TEST_F(PrefsTest, ValuesSurviveASaveAndAReload) {
  Prefs::SetFloat("Sensitivity", 0.1f);
  Prefs::SetString("Difficulty", "H\u00e9llo \"quoted\"\n");
  Prefs::SetInt("OpenHintsCount", -3);
  Prefs::SetInt("Removed", 1);
  Prefs::DeleteKey("Removed");
  // Setting a key again changes the value in place, so Sensitivity stays first in the expected
  // text with 0.25 and not 0.1. Removed leaves no trace there.
  Prefs::SetFloat("Sensitivity", 0.25f);  // keeps its first place
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(Prefs::IsDirty());
  EXPECT_EQ(ReadFile(),
            "{\"Sensitivity\":{\"float\":0.25},\"Difficulty\":{\"string\":\"H\u00e9llo \\\"quoted\\\"\\n\"},"
            "\"OpenHintsCount\":{\"int\":-3}}");

  Prefs::SetInt("Unsaved", 1);
  // Loading replaces everything in memory, so a value that was set but not saved is lost.
  Prefs::Load();
  EXPECT_FALSE(Prefs::HasKey("Unsaved"));
  EXPECT_EQ(Prefs::GetFloat("Sensitivity"), 0.25f);
  EXPECT_EQ(Prefs::GetString("Difficulty"), "H\u00e9llo \"quoted\"\n");
  EXPECT_EQ(Prefs::GetInt("OpenHintsCount"), -3);
  EXPECT_FALSE(Prefs::HasKey("Removed"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(PrefsTest, FloatsComeBackExactly) {
  // 1/3 has no short decimal form, 3.4028235e38 is the largest float, and 16777217 (2^24 + 1) is
  // already rounded to 16777216 by the compiler, so the comparison is with the rounded value.
  const float values[] = {0.1f, 1.0f / 3.0f, 1e-30f, 3.4028235e38f, -0.0f, 16777217.0f};
  for (std::size_t i = 0; i < std::size(values); ++i) Prefs::SetFloat("f" + std::to_string(i), values[i]);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Load();
  for (std::size_t i = 0; i < std::size(values); ++i) {
    // The default 99 is not in the list, so a key lost on the way cannot pass as a loaded value.
    float loaded = Prefs::GetFloat("f" + std::to_string(i), 99.0f);
    EXPECT_EQ(loaded, values[i]);
    // -0.0f == 0.0f is true, so only the sign bit shows whether the minus survived.
    EXPECT_EQ(std::signbit(loaded), std::signbit(values[i]));
  }
}

TEST_F(PrefsTest, DeleteAllIsSavedToo) {
  Prefs::SetInt("a", 1);
  ASSERT_TRUE(Prefs::Save());
  Prefs::DeleteAll();
  ASSERT_TRUE(Prefs::Save());
  Prefs::Load();
  EXPECT_FALSE(Prefs::HasKey("a"));
  EXPECT_EQ(ReadFile(), "{}");
}

TEST_F(PrefsTest, SaveWritesOnlyWhenSomethingChanged) {
  // With nothing changed since the load, Save succeeds without creating a file.
  ASSERT_TRUE(Prefs::Save());
  EXPECT_FALSE(fs::exists(File()));
  Prefs::SetInt("a", 1);
  EXPECT_TRUE(Prefs::IsDirty());
  ASSERT_TRUE(Prefs::Save());
  EXPECT_TRUE(fs::exists(File()));
}

TEST_F(PrefsTest, AFailedSaveIsReportedAndStaysDirty) {
  fs::create_directory(File());  // the file cannot replace a folder
  Prefs::SetInt("a", 1);
  EXPECT_FALSE(Prefs::Save());
  EXPECT_TRUE(Prefs::IsDirty());
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
}

TEST_F(PrefsTest, ValuesWithoutASpellingInTheFileAreRefused) {
  Prefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  Prefs::SetFloat("inf", std::numeric_limits<float>::infinity());
  // 0xC3 opens a two-byte UTF-8 sequence that never continues, and 0xFF below cannot occur in
  // UTF-8 at all. Keys are therefore checked as well as values.
  Prefs::SetString("text", "\xC3");
  Prefs::SetInt("\xFF", 1);
  EXPECT_EQ(log_->Count(LogLevel::Error), 4);
  EXPECT_FALSE(Prefs::HasKey("nan"));
  EXPECT_FALSE(Prefs::HasKey("inf"));
  EXPECT_FALSE(Prefs::HasKey("text"));
  EXPECT_FALSE(Prefs::IsDirty());
}

TEST_F(PrefsTest, ADamagedFileLogsOneErrorAndStartsEmpty) {
  // An empty file counts as damaged, while a missing one does not. Among the others, 4294967296 is
  // 2^32 and does not fit an int, 1e39 is above the largest float, and 0x28 cannot follow 0xC3 in
  // UTF-8. An entry needs exactly one known type, so both {} and two types fail.
  const char* damaged[] = {
      "",
      "not json",
      "[]",
      "{\"a\":1}",
      "{\"a\":{\"int\":1.5}}",
      "{\"a\":{\"int\":4294967296}}",
      "{\"a\":{\"float\":\"x\"}}",
      "{\"a\":{\"float\":1e39}}",
      "{\"a\":{\"bool\":true}}",
      "{\"a\":{}}",
      "{\"a\":{\"int\":1,\"float\":2}}",
      "{\"a\":{\"string\":\"\xC3\x28\"}}",
      "{\"a\":{\"int\":1}} trailing",
      "{\"a\":{\"int\":1}",
  };
  for (const char* text : damaged) {
    SCOPED_TRACE(text);
    WriteFile(text);
    // Clearing first makes the count below cover this load alone.
    log_->Clear();
    Prefs::Load();
    EXPECT_FALSE(Prefs::HasKey("a"));
    ASSERT_EQ(log_->Count(LogLevel::Error), 1);
    EXPECT_TRUE(log_->Contains(LogLevel::Error, File().string()));
  }
}

TEST_F(PrefsTest, AStartAfterADamagedFileCanSaveAgain) {
  WriteFile("{broken");
  Prefs::Load();
  Prefs::SetInt("a", 2);
  ASSERT_TRUE(Prefs::Save());
  Prefs::Load();
  EXPECT_EQ(Prefs::GetInt("a"), 2);
}

}  // namespace
}  // namespace engine
