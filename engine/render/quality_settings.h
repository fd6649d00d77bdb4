#pragma once
// Quality levels: the named levels of project.json ("qualityLevels") and the
// current one, which starts at "defaultQualityLevel". What a level changes is
// project content; the engine keeps which level is current. The level is not
// saved: the game stores its own choice. Every call needs a running engine.
#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
  static const std::vector<std::string>& Names();
  static int GetQualityLevel();
  // A level outside the project's list logs an error and changes nothing.
  static void SetQualityLevel(int level, bool applyExpensiveChanges = true);
  // Whether the last SetQualityLevel asked for the expensive changes too
  // (true until a level is set).
  static bool ExpensiveChangesApplied();
};

}  // namespace engine
