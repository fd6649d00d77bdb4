/*
 * Switches the render settings to a listed scenario; an index out of range and an empty reference
 * in the list fail alike, leaving both the settings and loaded_ untouched.
 */
#include "engine/render/lighting.h"

#include "engine/core/log.h"
#include "engine/scene/game_object.h"

namespace engine {

bool LightingScenarios::LoadScenario(int index) {
  const LightingScenario* scenario =
      index >= 0 && index < ScenarioCount() ? scenarios_[static_cast<std::size_t>(index)].Get() : nullptr;
  if (!scenario) {
    Log::Error("{0}: there is no lighting scenario {1} to load ({2} listed)", gameObject().Path(), index,
               ScenarioCount());
    return false;
  }
  RenderSettings::Apply(scenario->Settings());
  loaded_ = index;
  return true;
}

}  // namespace engine
