#pragma once
// RenderSystem: the rendering state of a running engine. It knows the enabled
// cameras, renderers and particle systems, holds the quality level and the
// lighting, and advances particle systems once a frame in the animation step
// (scaled time, or unscaled for systems that ask for it). Made on first use;
// components register themselves.
#include <string>
#include <vector>

#include "engine/render/render_settings.h"
#include "engine/runtime/engine_system.h"

namespace engine {

class Camera;
class Engine;
class ParticleSystem;
class Renderer;

class RenderSystem : public EngineSystem {
public:
  explicit RenderSystem(Engine& engine);

  // The running engine's system, made on first use; throws without an engine.
  static RenderSystem& Get();
  // The same, or null without a running engine.
  static RenderSystem* Current();

  void Animation() override;

  // Enabled cameras in the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return cameras_; }
  // Renderers that are enabled on active objects.
  const std::vector<Renderer*>& Renderers() const { return renderers_; }

  // Cameras, renderers and particle systems call Enter from OnEnable and
  // Leave from OnDisable and their destructor (each keeps `system_`).
  template <class T>
  static void Enter(T& item) {
    if (item.system_) return;
    item.system_ = Current();
    if (item.system_) item.system_->Add(item);
  }
  template <class T>
  static void Leave(T& item) {
    if (!item.system_) return;
    item.system_->Remove(item);
    item.system_ = nullptr;
  }

  LightingSettings lighting;
  float lodCrossFadeDuration = 0.5f;

  const std::vector<std::string>& QualityNames() const { return qualityNames_; }
  int QualityLevel() const { return qualityLevel_; }
  void SetQualityLevel(int level, bool applyExpensiveChanges);
  bool ExpensiveChangesApplied() const { return expensiveChanges_; }

private:
  void Add(Camera& camera);
  void Remove(Camera& camera);
  void Add(Renderer& renderer);
  void Remove(Renderer& renderer);
  void Add(ParticleSystem& system);
  void Remove(ParticleSystem& system);
  // O(1) removal of an item that keeps its index in `slot_`.
  template <class T>
  static void Insert(std::vector<T*>& list, T& item);
  template <class T>
  static void SwapRemove(std::vector<T*>& list, T& item);

  std::vector<Camera*> cameras_;
  std::vector<Renderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<std::string> qualityNames_;
  int qualityLevel_ = 0;
  bool expensiveChanges_ = true;
};

}  // namespace engine
