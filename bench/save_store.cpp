// The save-file store against the plain file I/O it stands on: Save and Load
// of a record of about 4 KB of JSON, next to writing, renaming and reading the
// same bytes directly, in two folders: one on disk and one in memory, where
// the disk's rename cost does not hide ours. The program ends with the ratio
// of the two in each folder.
//
//   GRIMFIELD_BENCH_DISK_FOLDER    the disk folder's parent (default: TMPDIR, else /tmp)
//   GRIMFIELD_BENCH_MEMORY_FOLDER  the memory folder's parent (default: /dev/shm)
//
// The repetitions of all benchmarks are interleaved in random order (unless
// the command line says otherwise), so that a change of load on the machine
// weighs on both sides of a ratio alike.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/math.h"
#include "engine/platform/application.h"
#include "engine/platform/files.h"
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

std::string FromEnvironment(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  return value && *value ? value : fallback;
}

struct Place {
  const char* label;
  std::string parent;
};

std::vector<Place> Places() {
  return {{"disk", FromEnvironment("GRIMFIELD_BENCH_DISK_FOLDER", FromEnvironment("TMPDIR", "/tmp").c_str())},
          {"memory", FromEnvironment("GRIMFIELD_BENCH_MEMORY_FOLDER", "/dev/shm")}};
}

// A fresh data folder under `parent`, made the persistent data path while it lives.
class DataFolder {
public:
  explicit DataFolder(const std::string& parent) : previous_(engine::Application::PersistentDataPath()) {
    std::string pattern = parent + "/grimfield-bench-XXXXXX";
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (!::mkdtemp(buffer.data())) throw std::runtime_error("cannot make a folder in " + parent);
    path_ = buffer.data();
    engine::Application::SetPersistentDataPath(path_);
  }
  ~DataFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    engine::Application::SetPersistentDataPath(previous_);
  }
  const std::string& Path() const { return path_; }

private:
  std::string path_;
  std::string previous_;
};

void StoreSaveLoad(benchmark::State& state, const std::string& parent) {
  DataFolder folder(parent);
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

// The same file bytes, written to a temporary file, renamed over the target
// and read back with POSIX calls.
void PlainFileIo(benchmark::State& state, const std::string& parent) {
  DataFolder folder(parent);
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
    for (const Place& place : Places()) {
      auto store = medians_.find(std::string("store_save_load/") + place.label);
      auto plain = medians_.find(std::string("plain_file_io/") + place.label);
      if (store != medians_.end() && plain != medians_.end() && plain->second > 0)
        std::printf("%s folder %s: store / plain file I/O (medians): %.2fx%s\n", place.label, place.parent.c_str(),
                    store->second / plain->second, std::strcmp(place.label, "memory") == 0 ? " (target <= 1.5x)" : "");
    }
  }

private:
  std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
  for (const Place& place : Places()) {
    benchmark::RegisterBenchmark((std::string("store_save_load/") + place.label).c_str(), StoreSaveLoad, place.parent)
        ->Repetitions(9);
    benchmark::RegisterBenchmark((std::string("plain_file_io/") + place.label).c_str(), PlainFileIo, place.parent)
        ->Repetitions(9);
  }
  std::vector<char*> args(argv, argv + argc);
  bool interleaving = false;
  for (char* arg : args) interleaving = interleaving || std::strstr(arg, "random_interleaving") != nullptr;
  static char interleave[] = "--benchmark_enable_random_interleaving=true";
  if (!interleaving) args.push_back(interleave);
  argc = static_cast<int>(args.size());
  args.push_back(nullptr);
  argv = args.data();
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
