/*
 * Runs the JSON save store against real files in a scoped data folder, with the log captured.
 * Values go through a wrapper with a single Data member, are saved, and are then compared as raw
 * bytes, as JSON text or as a loaded value. Other tests write damaged files by hand and expect an
 * empty result with exactly one logged error, while a missing file gives an empty result and no
 * error. The last tests cover failed writes, leftover temporary files and a small class that keeps
 * its progress through the store.
 */
#include "game/base/serialization/json_serialize.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/serialization/wrapper.h"

namespace game {
namespace {

namespace fs = std::filesystem;
using engine::LogLevel;

// Stored by number, not by name: Hard is written as 3, and the text "Low" is refused on reading.
// Renumbering would change what existing files mean.
enum class Difficulty { Ghost = 0, Low = 1, Medium = 2, Hard = 3 };
ENGINE_ENUM(Difficulty, Ghost, Low, Medium, Hard)

struct Pose {
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
  // One function serves both saving and loading: the visitor gets each member's name and a
  // reference to it. The order of the calls is the order in the file.
  template <class V>
  void Fields(V& v) {
    v("Position", Position);
    v("Rotation", Rotation);
  }
  bool operator==(const Pose&) const = default;
};

// One field of every kind a save record may hold.
struct EveryKind {
  // The default is not zero, so a missing member that was zeroed instead of left alone would show
  // up.
  int Lifes = 3;
  std::int64_t Big = 0;
  unsigned Count = 0;
  float Time = 0;
  double Precise = 0;
  bool Seen = false;
  std::string Scene;
  Difficulty Level = Difficulty::Low;
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
  std::vector<int> Counts;
  std::vector<std::string> Names;
  std::vector<Pose> Poses;
  Pose Nested;
  // Tells two cases apart: a missing member leaves it empty, while [] gives a value that holds no
  // elements.
  std::optional<std::vector<int>> Maybe;
  // A field left out here would be neither saved nor loaded. The round trip would notice, because
  // Sample() gives each field a value other than its default.
  template <class V>
  void Fields(V& v) {
    v("Lifes", Lifes);
    v("Big", Big);
    v("Count", Count);
    v("Time", Time);
    v("Precise", Precise);
    v("Seen", Seen);
    v("Scene", Scene);
    v("Level", Level);
    v("Position", Position);
    v("Rotation", Rotation);
    v("Counts", Counts);
    v("Names", Names);
    v("Poses", Poses);
    v("Nested", Nested);
    v("Maybe", Maybe);
  }
  // Compares all members exactly, floats included, so a round trip may not lose a single bit.
  bool operator==(const EveryKind&) const = default;
};

EveryKind Sample() {
  EveryKind r;
  r.Lifes = -2;
  // The smallest value has no positive counterpart in 64 bits, so writing it by negating first
  // would overflow.
  r.Big = std::numeric_limits<std::int64_t>::min();
  // Above the signed 32-bit maximum of 2147483647, so it must be handled as unsigned.
  r.Count = 4000000000u;
  // Has no exact binary form. It must be written as 0.1, the shortest text that reads back to the
  // same float.
  r.Time = 0.1f;
  r.Precise = 1.0 / 3.0;
  r.Seen = true;
  // The quotes need escaping, and the last two bytes are one accented letter in UTF-8, which is
  // written unescaped.
  r.Scene = "Scenes/Farm \"\xC3\xA9\"";
  r.Level = Difficulty::Hard;
  r.Position = {1.5f, -2.25f, 1e-7f};
  r.Rotation = engine::math::Euler(10, 20, 30);
  r.Counts = {1, 2, 3};
  r.Names = {"a", "", "c"};
  r.Poses = {Pose{{1, 2, 3}, {0, 1, 0, 0}}, Pose{}};  // (w, x, y, z): x = 1
  r.Nested.Position = {4, 5, 6};
  // Present but empty, which must not come back as missing.
  r.Maybe = std::vector<int>{};
  return r;
}

class SaveStoreTest : public ::testing::Test {
protected:
  fs::path Disk(const std::string& path) const { return fs::path(folder_.Path()) / path; }

  // Declared before store_, because members are built in order and the store's constructor creates
  // its folder inside this one.
  engine::ScopedDataFolder folder_;
  engine::ScopedLogCapture log_;
  JsonSerialize store_{"GameProgress"};
};

TEST_F(SaveStoreTest, ConstructionCreatesTheFolderAndNamesFilesInIt) {
  EXPECT_TRUE(fs::is_directory(Disk("GameProgress")));
  EXPECT_EQ(store_.GetFullPath("Satables"), folder_.Path() + "/GameProgress/Satables.gd");
}

TEST_F(SaveStoreTest, TheFileOfATextArrayIsTheFortyBytesOfTheFormat) {
  // A second store with its own folder, so the file lands outside GameProgress.
  JsonSerialize completed("CompleteGame");
  ASSERT_TRUE(completed.Save(Wrapper<std::vector<std::string>>({"Low"}), "CompleteGame"));
  // Spelled out in full, so that any change to the encoder shows here. The total is 22 leading
  // bytes, 1 length byte, 16 bytes of JSON and 1 closing byte.
  const unsigned char expected[] = {
      0x00, 0x01, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00, 0x00, 0x00, 0x00,
      0x00, 0x00, 0x00, 0x06, 0x01, 0x00, 0x00, 0x00, 0x10, 0x7B, 0x22, 0x44, 0x61, 0x74,
      0x61, 0x22, 0x3A, 0x5B, 0x22, 0x4C, 0x6F, 0x77, 0x22, 0x5D, 0x7D, 0x0B};
  EXPECT_EQ(folder_.ReadRaw("CompleteGame/CompleteGame.gd"),
            std::string(reinterpret_cast<const char*>(expected), sizeof expected));
  auto loaded = completed.Load<Wrapper<std::vector<std::string>>>("CompleteGame");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Data, std::vector<std::string>{"Low"});
}

// Each length byte carries seven bits, lowest first, with the high bit set when another follows.
// 116 + 11 = 127 fits in one byte, 0x7F; 117 + 11 = 128 needs two, 0x80 0x01.
TEST_F(SaveStoreTest, TheLengthFieldTakesASecondByteFrom128BytesOfText) {
  // {"Data":"…"} is 11 bytes around the text.
  for (auto [textLength, lengthBytes] : {std::pair{116, std::string("\x7F")}, std::pair{117, std::string("\x80\x01")}}) {
    SCOPED_TRACE(textLength);
    const std::string text(static_cast<std::size_t>(textLength), 'x');
    ASSERT_TRUE(store_.Save(Wrapper<std::string>(text), "Long"));
    const std::string bytes = folder_.ReadRaw("GameProgress/Long.gd");
    const std::size_t jsonLength = static_cast<std::size_t>(textLength) + 11;
    // 22 bytes come before the length field, and one end byte follows the text.
    ASSERT_EQ(bytes.size(), 22 + lengthBytes.size() + jsonLength + 1);
    EXPECT_EQ(bytes.substr(22, lengthBytes.size()), lengthBytes);
    EXPECT_EQ(bytes.substr(22 + lengthBytes.size(), 9), "{\"Data\":\"");
    EXPECT_EQ(bytes.back(), '\x0B');
    auto loaded = store_.Load<Wrapper<std::string>>("Long");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Data, text);
  }
}

TEST_F(SaveStoreTest, RecordsAreWrittenCompactlyInDeclarationOrder) {
  EveryKind r = Sample();
  // The sample's Euler rotation has long fractions. The identity keeps the expected text short and
  // exact.
  r.Rotation = {1, 0, 0, 0};
  r.Poses.resize(1);
  ASSERT_TRUE(store_.Save(Wrapper<EveryKind>(r), "Record"));
  std::string_view json;
  std::string error;
  // Kept in a named variable, since `json` is only a view and the bytes have to outlive it.
  const std::string bytes = folder_.ReadRaw("GameProgress/Record.gd");
  ASSERT_TRUE(DecodeSaveFile(bytes, json, error)) << error;
  // Rotations are written x, y, z, w although the constructor takes w first, so the pose built
  // from {0, 1, 0, 0} appears with x 1 and w 0.
  EXPECT_EQ(std::string(json),
            "{\"Data\":{\"Lifes\":-2,\"Big\":-9223372036854775808,\"Count\":4000000000,\"Time\":0.1,"
            "\"Precise\":0.3333333333333333,\"Seen\":true,\"Scene\":\"Scenes/Farm \\\"\xC3\xA9\\\"\","
            "\"Level\":3,\"Position\":{\"x\":1.5,\"y\":-2.25,\"z\":1e-07},\"Rotation\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1},"
            "\"Counts\":[1,2,3],\"Names\":[\"a\",\"\",\"c\"],"
            "\"Poses\":[{\"Position\":{\"x\":1,\"y\":2,\"z\":3},\"Rotation\":{\"x\":1,\"y\":0,\"z\":0,\"w\":0}}],"
            "\"Nested\":{\"Position\":{\"x\":4,\"y\":5,\"z\":6},\"Rotation\":{\"x\":0,\"y\":0,\"z\":0,\"w\":1}},"
            "\"Maybe\":[]}}");
}

TEST_F(SaveStoreTest, ARecordOfEveryFieldKindComesBackEqual) {
  const EveryKind original = Sample();
  ASSERT_TRUE(store_.Save(Wrapper<EveryKind>(original), "Record"));
  auto loaded = store_.Load<Wrapper<EveryKind>>("Record");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Data, original);
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

TEST_F(SaveStoreTest, FloatAndTextArrayPayloadsComeBack) {
  ASSERT_TRUE(store_.Save(Wrapper<float>(1234.5678f), "GameTime"));
  auto time = store_.Load<Wrapper<float>>("GameTime");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->Data, 1234.5678f);
}

TEST_F(SaveStoreTest, MissingMembersKeepTheirDefaultsAndUnknownOnesAreSkipped) {
  // The unknown members sit at both levels, and one holds nested arrays and a null, so skipping
  // has to step over whole values. Position names only y and must keep its defaults for x and z.
  folder_.WriteRaw("GameProgress/Record.gd",
            EncodeSaveFile("{\"Extra\":{\"a\":[1,{\"b\":null}]},\"Data\":{\"Scene\":\"Lair\",\"Position\":{\"y\":2},"
                           "\"Poses\":[{}],\"Unknown\":true}}"));
  auto loaded = store_.Load<Wrapper<EveryKind>>("Record");
  ASSERT_TRUE(loaded);
  EveryKind expected;
  expected.Scene = "Lair";
  expected.Position = {0, 2, 0};
  // An empty object in the array still counts as an element, with default values.
  expected.Poses = {Pose{}};
  EXPECT_EQ(loaded->Data, expected);
}

// The same empty object is read as two payload types: the optional stays empty and the float keeps
// 0. Both loads succeed, since a missing Data is not an error.
TEST_F(SaveStoreTest, AMissingDataMemberLeavesAnOptionalPayloadEmpty) {
  folder_.WriteRaw("GameProgress/Items.gd", EncodeSaveFile("{}"));
  auto items = store_.Load<Wrapper<std::optional<std::vector<Pose>>>>("Items");
  ASSERT_TRUE(items);
  EXPECT_FALSE(items->Data.has_value());
  auto time = store_.Load<Wrapper<float>>("Items");
  ASSERT_TRUE(time);
  EXPECT_EQ(time->Data, 0.0f);
}

// Having no save yet is a normal state, so nothing is logged.
TEST_F(SaveStoreTest, AMissingFileReadsAsNothingWithoutAnError) {
  EXPECT_EQ(store_.Load<Wrapper<float>>("GameTime"), std::nullopt);
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);
}

std::string Valid() { return EncodeSaveFile("{\"Data\":[\"Low\"]}"); }

// Takes the bytes by value, so the caller's copy stays intact for the next case. `at` must lie
// inside the string.
std::string With(std::string bytes, std::size_t at, char value) {
  bytes[at] = value;
  return bytes;
}

TEST_F(SaveStoreTest, DamagedFilesReadAsNothingWithOneError) {
  const std::string valid = Valid();
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Each case damages one thing. The text is 16 bytes long, so a length of 0x11 runs one past it
  // and 0x0F stops one short. 0x90 0x00 also spells 16, but in more bytes than needed, and is
  // refused. Strings with zero bytes are built with an explicit size, because a plain literal
  // would end at the first zero.
  const Case cases[] = {
      {"empty", ""},
      {"short", valid.substr(0, 20)},
      {"truncated", valid.substr(0, valid.size() - 1)},
      {"wrong header record", With(valid, 0, 0x01)},
      {"wrong root id", With(valid, 1, 0x02)},
      {"wrong header id", With(valid, 5, 0x00)},
      {"wrong version", With(valid, 9, 0x02)},
      {"root is no string", With(valid, 17, 0x07)},
      {"wrong object id", With(valid, 18, 0x02)},
      {"wrong end record", With(valid, valid.size() - 1, 0x0C)},
      {"trailing bytes", valid + '\x00'},
      {"two end records", valid + '\x0B'},
      {"length past the end", With(valid, 22, 0x11)},
      {"length too small", With(valid, 22, 0x0F)},
      {"non-minimal length", valid.substr(0, 22) + std::string("\x90\x00", 2) + valid.substr(23)},
      {"length field too long", valid.substr(0, 22) + std::string("\x80\x80\x80\x80\x80\x00", 6)},
      {"length out of range", valid.substr(0, 22) + std::string("\xFF\xFF\xFF\xFF\x0F", 5) + valid.substr(23)},
      {"invalid UTF-8", EncodeSaveFile("{\"Data\":[\"L\xFFw\"]}")},
      {"invalid JSON", EncodeSaveFile("{\"Data\":[\"Low\"]")},
      {"text after the JSON", EncodeSaveFile("{\"Data\":[]} {}")},
      {"root is no object", EncodeSaveFile("[\"Low\"]")},
      {"member of the wrong type", EncodeSaveFile("{\"Data\":\"Low\"}")},
      {"element of the wrong type", EncodeSaveFile("{\"Data\":[1]}")},
      {"null for an array", EncodeSaveFile("{\"Data\":null}")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    folder_.WriteRaw("GameProgress/CompleteGame.gd", c.bytes);
    // Cleared for each case, so the count below belongs to this file alone.
    log_->Clear();
    EXPECT_EQ(store_.Load<Wrapper<std::vector<std::string>>>("CompleteGame"), std::nullopt);
    ASSERT_EQ(log_->Count(LogLevel::Error), 1);
    // The message must name the file, so that a damaged save can be found.
    EXPECT_TRUE(log_->Contains(LogLevel::Error, store_.GetFullPath("CompleteGame")));
  }
}

TEST_F(SaveStoreTest, FieldsOfTheWrongTypeOrRangeReadAsNothing) {
  // Values are not converted to fit: 3000000000 exceeds an int, 1e39 exceeds a float, -1 cannot be
  // unsigned, and 1 is not accepted for a bool.
  const char* texts[] = {
      "{\"Data\":{\"Lifes\":1.5}}",        "{\"Data\":{\"Lifes\":\"3\"}}",   "{\"Data\":{\"Lifes\":3000000000}}",
      "{\"Data\":{\"Count\":-1}}",         "{\"Data\":{\"Time\":1e39}}",     "{\"Data\":{\"Seen\":1}}",
      "{\"Data\":{\"Scene\":null}}",       "{\"Data\":{\"Level\":\"Low\"}}", "{\"Data\":{\"Position\":[1,2,3]}}",
      "{\"Data\":{\"Rotation\":{\"w\":true}}}", "{\"Data\":{\"Poses\":[{\"Position\":{\"x\":\"1\"}}]}}",
      "{\"Data\":{\"Nested\":[]}}",
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    folder_.WriteRaw("GameProgress/Record.gd", EncodeSaveFile(text));
    log_->Clear();
    EXPECT_EQ(store_.Load<Wrapper<EveryKind>>("Record"), std::nullopt);
    EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  }
}

TEST_F(SaveStoreTest, TheErrorNamesTheMemberThatFailed) {
  folder_.WriteRaw("GameProgress/Record.gd", EncodeSaveFile("{\"Data\":{\"Poses\":[{\"Position\":{\"x\":\"1\"}}]}}"));
  EXPECT_EQ(store_.Load<Wrapper<EveryKind>>("Record"), std::nullopt);
  // The message names the innermost member, here the x inside Position inside Poses.
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "member \"x\": expected a number"));
}

TEST_F(SaveStoreTest, ALeftoverTemporaryFileIsIgnoredAndRemovedByTheNextSave) {
  ASSERT_TRUE(store_.Save(Wrapper<float>(1.0f), "GameTime"));
  // Stands for a save that was interrupted before the temporary file could take the place of the
  // real one.
  folder_.WriteRaw("GameProgress/GameTime.gd.tmp", "half a fi");
  auto loaded = store_.Load<Wrapper<float>>("GameTime");
  ASSERT_TRUE(loaded);
  EXPECT_EQ(loaded->Data, 1.0f);
  EXPECT_EQ(log_->Count(LogLevel::Error), 0);

  ASSERT_TRUE(store_.Save(Wrapper<float>(2.0f), "GameTime"));
  // The save goes through a temporary file of this very name, so the leftover is overwritten and
  // then gone.
  EXPECT_FALSE(fs::exists(Disk("GameProgress/GameTime.gd.tmp")));
  EXPECT_EQ(store_.Load<Wrapper<float>>("GameTime")->Data, 2.0f);
}

TEST_F(SaveStoreTest, DeleteRemovesTheFileAndALeftoverTemporaryFile) {
  ASSERT_TRUE(store_.Save(Wrapper<float>(1.0f), "GameTime"));
  folder_.WriteRaw("GameProgress/GameTime.gd.tmp", "x");
  EXPECT_TRUE(store_.Delete("GameTime"));
  EXPECT_FALSE(fs::exists(Disk("GameProgress/GameTime.gd")));
  EXPECT_FALSE(fs::exists(Disk("GameProgress/GameTime.gd.tmp")));
  // Deleting what is already gone counts as success.
  EXPECT_TRUE(store_.Delete("GameTime"));
}

TEST_F(SaveStoreTest, AFailedWriteReportsFalseAndKeepsTheOldFile) {
  fs::create_directory(Disk("GameProgress/GameTime.gd"));  // a folder cannot be replaced by the file
  EXPECT_FALSE(store_.Save(Wrapper<float>(1.0f), "GameTime"));
  EXPECT_EQ(log_->Count(LogLevel::Error), 1);
  // The temporary file must not stay behind when the last step fails.
  EXPECT_FALSE(fs::exists(Disk("GameProgress/GameTime.gd.tmp")));

  ASSERT_TRUE(store_.Save(Wrapper<float>(1.0f), "Other"));
  // On Linux, writes to /dev/full fail as if the disk were full. The save breaks while filling the
  // temporary file, before the old file is touched, so 1.0 must still load.
  fs::create_symlink("/dev/full", Disk("GameProgress/Other.gd.tmp"));
  EXPECT_FALSE(store_.Save(Wrapper<float>(2.0f), "Other"));
  EXPECT_EQ(store_.Load<Wrapper<float>>("Other")->Data, 1.0f);
}

TEST_F(SaveStoreTest, ARecordWithoutAJsonSpellingIsNotSaved) {
  ASSERT_TRUE(store_.Save(Wrapper<float>(1.0f), "GameTime"));
  // JSON has no spelling for NaN, so the save is refused and the earlier file stays.
  EXPECT_FALSE(store_.Save(Wrapper<float>(std::numeric_limits<float>::quiet_NaN()), "GameTime"));
  EveryKind bad;
  // The first byte of a two-byte UTF-8 sequence without its second.
  bad.Names = {"\xC3"};
  EXPECT_FALSE(store_.Save(Wrapper<EveryKind>(bad), "Record"));
  // One error for each of the two refused saves.
  EXPECT_EQ(log_->Count(LogLevel::Error), 2);
  EXPECT_TRUE(log_->Contains(LogLevel::Error, "the member \"Names\" is not valid UTF-8"));
  EXPECT_EQ(store_.Load<Wrapper<float>>("GameTime")->Data, 1.0f);
  EXPECT_FALSE(fs::exists(Disk("GameProgress/Record.gd")));
}

// The shape of a run-progress owner.
class PlayTime : public JsonSerialize, public IProgressSerializer {
public:
  // Uses the same folder as the fixture's store, inside the data folder the fixture has set up.
  PlayTime() : JsonSerialize("GameProgress") {}
  // The base class has to be named, because this Save() without arguments hides the base's Save
  // with two.
  bool Save() override { return JsonSerialize::Save(Wrapper<float>(GameTime), "GameTime"); }
  bool TryLoad() override {
    auto data = Load<Wrapper<float>>("GameTime");
    if (!data) {
      // Resets the value before reporting failure, so that time from an earlier run does not carry
      // over into a new game.
      Clear();
      return false;
    }
    GameTime = data->Data;
    return true;
  }
  void Clear() override { GameTime = 0; }
  float GameTime = 0;
};

TEST_F(SaveStoreTest, AProgressOwnerFailsToLoadAMissingFileAndStartsANewGame) {
  PlayTime time;
  time.GameTime = 12.5f;
  EXPECT_FALSE(time.TryLoad());
  EXPECT_EQ(time.GameTime, 0.0f);
  time.GameTime = 3.0f;
  time.Save();
  // A fresh object starts at 0, so the 3.0 it ends with can only have come from the file.
  PlayTime next;
  EXPECT_TRUE(next.TryLoad());
  EXPECT_EQ(next.GameTime, 3.0f);
}

}  // namespace
}  // namespace game
