#pragma once
// The contracts between a scene's plot initializer, its state components and
// the scene's entry (LevelStarter).
#include "engine/async/task.h"
#include "engine/di/roles.h"
#include "engine/scene/transform.h"

namespace game {

// Where the bodies start in a plot state.
class ISpawnPlacer {
public:
  virtual ~ISpawnPlacer() = default;
  virtual engine::Transform& GetPlayerSpawn() = 0;
  virtual engine::Transform& GetAntagonistSpawn() = 0;
};

// A plot state of a location: entered during play, or initialized when its scene starts.
template <class T>
class IGameState : public ISpawnPlacer {
public:
  virtual void Enter() = 0;
  virtual engine::Task<> Initialize() = 0;
};

// The scene's plot initializer: its Initialize starts the current plot state.
class IPlotInitializer : public engine::di::IInitializable {
public:
  virtual ISpawnPlacer& SpawnPlacer() = 0;
};

}  // namespace game
