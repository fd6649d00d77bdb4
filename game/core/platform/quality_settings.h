#pragma once
// The engine's current quality level, as far as the game sets it. Headless: the
// level is stored state that tests and hosts read back.
namespace game {

class QualitySettings {
public:
  static int GetQualityLevel();
  // `applyExpensiveChanges` also switches the settings that are costly to change.
  static void SetQualityLevel(int level, bool applyExpensiveChanges);
  static bool LastAppliedExpensiveChanges();
  static void Reset();
};

}  // namespace game
