/*
 * Backs the static accessors of the cursor, haptics and quality classes with one record shared by
 * the whole process, so a getter returns what the last setter stored. No device is driven from
 * here. Each Reset restores just its own class's fields, so a full return to the defaults takes
 * all three.
 */
#include "game/core/platform/cursor.h"
#include "game/core/platform/haptics.h"
#include "game/core/platform/quality_settings.h"

namespace game {

namespace {
struct State {
  int qualityLevel = -1;
  bool expensiveChanges = false;
  CursorLockMode lockMode = CursorLockMode::None;
  bool cursorVisible = true;
  bool hapticsEnabled = true;
};
// Built on the first call, so it is ready even for callers that run during static initialization.
State& Current() {
  static State state;
  return state;
}
}  // namespace

int QualitySettings::GetQualityLevel() { return Current().qualityLevel; }
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  Current().qualityLevel = level;
  Current().expensiveChanges = applyExpensiveChanges;
}
bool QualitySettings::LastAppliedExpensiveChanges() { return Current().expensiveChanges; }
void QualitySettings::Reset() {
  // The same values as the initializers in State; change both together.
  Current().qualityLevel = -1;
  Current().expensiveChanges = false;
}

CursorLockMode Cursor::LockState() { return Current().lockMode; }
void Cursor::SetLockState(CursorLockMode mode) { Current().lockMode = mode; }
bool Cursor::Visible() { return Current().cursorVisible; }
void Cursor::SetVisible(bool visible) { Current().cursorVisible = visible; }
void Cursor::Reset() {
  Current().lockMode = CursorLockMode::None;
  Current().cursorVisible = true;
}

bool Haptics::IsEnabled() { return Current().hapticsEnabled; }
void Haptics::SetEnabled(bool enabled) { Current().hapticsEnabled = enabled; }
void Haptics::Reset() { Current().hapticsEnabled = true; }

}  // namespace game
