/*
 * Builds a project description and starts an engine over a temporary content folder, with a second
 * folder for its data.
 */
#include "tests/support/test_engine.h"

namespace testing_support {

std::string DefaultProjectJson(const std::string& scenes) {
  // scenes is spliced in unescaped, so it must itself be valid JSON, such as ["Scenes/A"].
  return R"({
    "scenes": )" + scenes + R"(,
    "layers": ["Default", "TransparentFX", "Ignore Raycast", "Interaction", "Water", "UI", "InteractionView",
               "Overlay", "Projectile", "Character", "ClimbingPeak", "InvisibleWall", "PhysicsOnly", "Push",
               "Door", "Movable", "Transparent", "ThudraTrigger"],
    "tags": ["Player", "CustomSurface", "RenderController"],
    "qualityLevels": ["Very Low", "Lower", "Low", "Medium", "High"],
    "defaultQualityLevel": 3,
    "fixedTimestep": 0.02
  })";
}

TestEngine::TestEngine(const std::function<void(const TempDir&)>& files, const std::string& projectJson) {
  content_.Write("project.json", projectJson);
  // Runs after the default write, so a project.json written here replaces it, and before the
  // engine is constructed.
  if (files) files(content_);
  engine_ = std::make_unique<engine::Engine>(engine::EngineOptions{content_.Path(), data_.Path()});
}

// Members die in reverse order: the engine goes first, while both folders still exist.
TestEngine::~TestEngine() = default;

}  // namespace testing_support
