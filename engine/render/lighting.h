#pragma once
// Lighting scenarios: complete lighting setups (ambient light, fog, skybox,
// sun, lightmaps) kept as assets, and the scene component that loads one of
// its scenarios by index into the render settings and remembers which one it
// loaded. Volumetric light beams are kept as state only.
#include <vector>

#include "engine/render/render_settings.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"

namespace engine {

class LightingScenario : public Asset {
public:
  const LightingSettings& Settings() const { return settings_; }
  void SetSettings(LightingSettings settings) { settings_ = std::move(settings); }

  // Content: the members of LightingSettings ("ambientLight", "fog", ...).
  template <class V>
  void Fields(V& v) {
    settings_.Fields(v);
  }

private:
  LightingSettings settings_;
};

// A scene's lighting-scenario switcher.
class LightingScenarios : public Component {
public:
  int ScenarioCount() const { return static_cast<int>(scenarios_.size()); }
  const std::vector<Ref<LightingScenario>>& Scenarios() const { return scenarios_; }
  void SetScenarios(std::vector<Ref<LightingScenario>> scenarios) { scenarios_ = std::move(scenarios); }

  // Applies scenario `index` to the render settings and lightmaps. An index
  // with no scenario logs an error and changes nothing (false).
  bool LoadScenario(int index);
  // The index of the scenario loaded last, or -1 before any.
  int LoadedScenario() const { return loaded_; }

  template <class V>
  void Fields(V& v) {
    v("scenarios", scenarios_);
  }

private:
  std::vector<Ref<LightingScenario>> scenarios_;
  int loaded_ = -1;
};

// A volumetric light beam; shown and hidden with its object.
class VolumetricLightBeam : public Component {
public:
  Color GetColor() const { return color_; }
  void SetColor(const Color& color) { color_ = color; }
  float Intensity() const { return intensity_; }
  void SetIntensity(float intensity) { intensity_ = intensity; }

  template <class V>
  void Fields(V& v) {
    v("color", color_);
    v("intensity", intensity_);
  }

private:
  Color color_ = Color::White();
  float intensity_ = 1;
};

}  // namespace engine
