// The save-file reader on any bytes, in both forms it meets them: as a whole
// file (the binary frame around the JSON text) and as the JSON text of one.
// What must hold, for the records the game saves and one with every kind of
// field:
//  - a frame that decodes encodes back to the very same bytes;
//  - a record that reads writes a text that reads back to the same record, and
//    writing that record again gives the same text;
//  - through the store, a file that is no save of the record loads as nothing
//    with exactly one error line, and one that is loads as that record with none.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/composition/plot/ep_one_data.h"
#include "game/core/run/game_state.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/serialization/save_json.h"
#include "game/base/serialization/wrapper.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

enum class Mood : std::uint8_t { Calm, Scared };

struct Part {
  std::string Name;
  std::optional<int> Count;
  template <class V>
  void Fields(V& v) {
    v("Name", Name);
    v("Count", Count);
  }
  bool operator==(const Part&) const = default;
};

// Every kind of field a save record may have.
struct EveryKind {
  std::int8_t Small = 0;
  std::uint16_t Unsigned = 0;
  std::int64_t Big = 0;
  Mood State = Mood::Calm;
  float Single = 0;
  double Double = 0;
  bool Flag = false;
  std::string Text;
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
  std::vector<Part> Parts;
  std::optional<std::vector<std::optional<std::string>>> Notes;
  template <class V>
  void Fields(V& v) {
    v("Small", Small);
    v("Unsigned", Unsigned);
    v("Big", Big);
    v("State", State);
    v("Single", Single);
    v("Double", Double);
    v("Flag", Flag);
    v("Text", Text);
    v("Position", Position);
    v("Rotation", Rotation);
    v("Parts", Parts);
    v("Notes", Notes);
  }
  bool operator==(const EveryKind&) const = default;
};

// Reading `text` as T: when it reads, writing gives a text that reads back to
// the same record and writes the same again.
template <class T>
std::optional<T> ReadAndRewrite(std::string_view text) {
  T record{};
  std::string error;
  if (!game::ReadSaveJson(text, record, error)) {
    FUZZ_CHECK(!error.empty(), "a refused text says why");
    return std::nullopt;
  }
  std::string written;
  FUZZ_CHECK(game::WriteSaveJson(record, written, error), "a record that was read can be written");
  T again{};
  FUZZ_CHECK(game::ReadSaveJson(written, again, error), "a written record reads back");
  FUZZ_CHECK(again == record, "a written record reads back the same");
  std::string rewritten;
  FUZZ_CHECK(game::WriteSaveJson(again, rewritten, error), "a record read back can be written");
  FUZZ_CHECK(rewritten == written, "writing a record read back gives the same text");
  // The whole file of the written text, through the frame.
  const std::string file = game::EncodeSaveFile(written);
  std::string_view inside;
  FUZZ_CHECK(game::DecodeSaveFile(file, inside, error) && inside == written, "an encoded text decodes back");
  return record;
}

template <class T>
void ReadAsEveryRecord(std::string_view text) {
  ReadAndRewrite<game::Wrapper<float>>(text);
  ReadAndRewrite<game::Wrapper<game::GameStateSerialized>>(text);
  ReadAndRewrite<game::Wrapper<game::EpisodeStates>>(text);
  ReadAndRewrite<game::Wrapper<std::optional<std::vector<EveryKind>>>>(text);
  ReadAndRewrite<T>(text);
}

int ErrorLines(const engine::CaptureLogSink& log) { return log.Count(engine::LogLevel::Error); }

// The store on a file holding `bytes`.
void LoadThroughTheStore(std::string_view bytes, bool isSave) {
  using Record = game::Wrapper<EveryKind>;
  engine::ScopedDataFolder folder;
  game::JsonSerialize store("Fuzz");
  folder.WriteRaw("Fuzz/Record.gd", bytes);
  engine::ScopedLogCapture log;
  std::optional<Record> loaded = store.Load<Record>("Record");
  FUZZ_CHECK(loaded.has_value() == isSave, "the store loads exactly what the reader accepts");
  FUZZ_CHECK(ErrorLines(*log) == (isSave ? 0 : 1), "a damaged save file gives one error line, a good one none");
}

}  // namespace

GRIMFIELD_FUZZ_TARGET(save_file) {
  const std::string_view bytes = fuzz::AsText(data, size);

  // The input as a whole file.
  std::string_view text;
  std::string error;
  const bool framed = game::DecodeSaveFile(bytes, text, error);
  std::optional<game::Wrapper<EveryKind>> record;
  if (framed) {
    FUZZ_CHECK(game::EncodeSaveFile(text) == bytes, "a file that decodes encodes back to the same bytes");
    record = ReadAndRewrite<game::Wrapper<EveryKind>>(text);
    ReadAsEveryRecord<game::Wrapper<std::vector<Part>>>(text);
  } else {
    FUZZ_CHECK(!error.empty(), "a refused file says why");
  }
  LoadThroughTheStore(bytes, record.has_value());

  // The input as the text inside a file.
  ReadAsEveryRecord<game::Wrapper<EveryKind>>(bytes);
}
