// The save-file store against the plain file I/O it stands on: Save and Load
// of a record of about 4 KB of JSON, next to writing, renaming and reading the
// same bytes directly. The program ends with the ratio of the two.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/files.h"
#include "engine/platform/scoped_data_folder.h"
#include "game/base/serialization/json_serialize.h"
#include "game/base/serialization/save_file_format.h"
#include "game/base/serialization/wrapper.h"

namespace {

struct StateData {
  std::string Id;
  int State = 0;
  bool Used = false;
  engine::Vector3 Position{0, 0, 0};
  engine::Quaternion Rotation{1, 0, 0, 0};
  template <class V>
  void Fields(V& v) {
    v("Id", Id);
    v("State", State);
    v("Used", Used);
    v("Position", Position);
    v("Rotation", Rotation);
  }
};

using Record = game::Wrapper<std::vector<StateData>>;

Record MakeRecord() {
  Record record;
  for (int i = 0; i < 30; ++i) {
    StateData s;
    s.Id = "Farm/House/Door_" + std::to_string(i);
    s.State = i % 4;
    s.Used = i % 2 == 0;
    s.Position = {i * 1.25f, 0.5f - i * 0.1f, 100.0f / (i + 1)};
    s.Rotation = engine::math::Euler(0, i * 12.5f, 0);
    record.Data.push_back(s);
  }
  return record;
}

std::string JsonOf(const Record& record) {
  std::string json, error;
  game::WriteSaveJson(record, json, error);
  return json;
}

void StoreSaveLoad(benchmark::State& state) {
  engine::ScopedDataFolder folder;
  game::JsonSerialize store("GameProgress");
  const Record record = MakeRecord();
  for (auto _ : state) {
    bool saved = store.Save(record, "Satables");
    auto loaded = store.Load<Record>("Satables");
    benchmark::DoNotOptimize(saved);
    benchmark::DoNotOptimize(loaded);
  }
  state.counters["json_bytes"] = static_cast<double>(JsonOf(record).size());
}
BENCHMARK(StoreSaveLoad)->Name("store_save_load")->Repetitions(5);

// The same file bytes, written to a temporary file, renamed over the target
// and read back with POSIX calls.
void PlainFileIo(benchmark::State& state) {
  engine::ScopedDataFolder folder;
  engine::Files::CreateDirectory("GameProgress");
  const std::string bytes = game::EncodeSaveFile(JsonOf(MakeRecord()));
  const std::string path = folder.Path() + "/GameProgress/Satables.gd";
  const std::string temporary = path + ".tmp";
  std::string buffer(bytes.size() + 1, '\0');
  for (auto _ : state) {
    int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = ::write(out, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::close(out) == 0 && ok;
    ok = ::rename(temporary.c_str(), path.c_str()) == 0 && ok;
    int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    ssize_t got = ::read(in, buffer.data(), buffer.size());
    ::close(in);
    benchmark::DoNotOptimize(ok);
    benchmark::DoNotOptimize(got);
  }
}
BENCHMARK(PlainFileIo)->Name("plain_file_io")->Repetitions(5);

// The in-memory part alone: the record to file bytes and back.
void EncodeDecode(benchmark::State& state) {
  const Record record = MakeRecord();
  for (auto _ : state) {
    std::string json, error;
    game::WriteSaveJson(record, json, error);
    std::string bytes = game::EncodeSaveFile(json);
    std::string_view text;
    game::DecodeSaveFile(bytes, text, error);
    Record loaded;
    game::ReadSaveJson(text, loaded, error);
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(EncodeDecode)->Name("encode_decode_in_memory");

// File I/O times scatter with the kernel's write-back, so the ratio is taken
// between the medians of the repetitions.
class RatioReporter : public benchmark::ConsoleReporter {
public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs)
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median")
        medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
    ConsoleReporter::ReportRuns(runs);
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto store = medians_.find("store_save_load");
    auto plain = medians_.find("plain_file_io");
    if (store != medians_.end() && plain != medians_.end() && plain->second > 0)
      std::printf("store / plain file I/O (medians): %.2fx (target <= 1.5x)\n", store->second / plain->second);
  }

private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
