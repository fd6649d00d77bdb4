// The preferences file on any bytes. What must hold:
//  - a file that does not read gives exactly one error line and no preferences;
//  - one that reads gives none, and the file the store then writes reads back
//    without an error and is written again byte for byte (a fixed point).
#include <string>

#include "engine/core/log.h"
#include "engine/platform/prefs.h"
#include "engine/platform/scoped_data_folder.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

// A key no file of the game has; setting and deleting it makes the store write
// the file again without changing what it holds.
constexpr const char* kProbe = "fuzz probe key";

std::string Rewrite(const engine::ScopedDataFolder& folder) {
  engine::Prefs::SetInt(kProbe, 1);
  engine::Prefs::DeleteKey(kProbe);
  FUZZ_CHECK(engine::Prefs::Save(), "the preferences can be written");
  return folder.ReadRaw(std::string(engine::Prefs::kFileName));
}

}  // namespace

GRIMFIELD_FUZZ_TARGET(prefs) {
  engine::ScopedDataFolder folder;
  folder.WriteRaw(std::string(engine::Prefs::kFileName), fuzz::AsText(data, size));
  engine::ScopedLogCapture log;
  engine::Prefs::Load();
  const int errors = log->Count(engine::LogLevel::Error);
  FUZZ_CHECK(errors <= 1, "a damaged preferences file gives one error line");
  if (errors == 1) {
    FUZZ_CHECK(!engine::Prefs::IsDirty(), "a damaged file leaves nothing to write");
    FUZZ_CHECK(Rewrite(folder) == "{}", "a damaged file leaves no preferences");
    return;
  }
  if (engine::Prefs::HasKey(kProbe)) return;  // the probe would change the file
  const std::string written = Rewrite(folder);
  engine::Prefs::Load();
  FUZZ_CHECK(log->Count(engine::LogLevel::Error) == 0, "a written preferences file reads back");
  FUZZ_CHECK(Rewrite(folder) == written, "a written preferences file is written again the same");
  engine::Prefs::DeleteAll();
  FUZZ_CHECK(engine::Prefs::Save(), "the preferences can be cleared");
}
