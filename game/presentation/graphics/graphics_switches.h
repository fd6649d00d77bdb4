#pragma once
// What the graphics level switches in a scene, and the scene's lighting.
//
// ChangeCameraGraphics: the camera's lens-flare layer is enabled exactly when the
// level's FlareLair is set. SwitchLightBeam: the beam's object is shown exactly
// when the level's LaightBeam is set. Each applies once when it receives the game
// settings and again on every change of level while enabled.
// Content fields: "_flareLair" / "_beam".
//
// LODFadeSettings: on its first frame sets the engine's level-of-detail
// cross-fade duration to _fadeDuration (seconds).
//
// TestLightBeams: gathers every light beam of its scene when created;
// LightBeamChangeActive logs "LightBeamChangeActive" and flips each one's object.
//
// LightSceneLoader: on its first frame loads _scene additively, waits for it
// (polled every frame) and makes it the active scene.
//
// LightSwitcher: on its first frame (UpdateSettings) takes the day set when the
// first loaded scene is exactly sceneDay, the night set otherwise: fog colour,
// skybox, and one lightmap whose colour map is the set's lightmap. It logs the
// scene's name.
#include <memory>
#include <vector>

#include "engine/async/task.h"
#include "engine/core/event.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/lighting.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/component.h"
#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/scene_manager.h"
#include "game/core/settings/game_settings.h"

namespace game {

// Applies the current graphics level once injected, and on every change while enabled.
class GraphicsSwitch : public engine::Component {
public:
  void Construct(GameSettings& gameSettings);
  virtual void UpdateGraphics() = 0;

protected:
  void OnEnable() override;
  void OnDisable() override;
  const GraphicsSettings* Current() const { return _gameSettings ? &_gameSettings->GetGraphicsSettings() : nullptr; }

private:
  GameSettings* _gameSettings = nullptr;
  engine::EventToken _token{};
  bool _listening = false;
};

class ChangeCameraGraphics : public GraphicsSwitch {
public:
  void UpdateGraphics() override;

  template <class V>
  void Fields(V& v) {
    v("_flareLair", _flareLair);
  }

private:
  engine::Ref<engine::FlareLayer> _flareLair;
};

class SwitchLightBeam : public GraphicsSwitch {
public:
  void UpdateGraphics() override;

  template <class V>
  void Fields(V& v) {
    v("_beam", _beam);
  }

private:
  engine::Ref<engine::VolumetricLightBeam> _beam;
};

class LODFadeSettings : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_fadeDuration", _fadeDuration);
  }

protected:
  void Start() override;

private:
  float _fadeDuration = 0.3f;
};

class TestLightBeams : public engine::Component {
public:
  void LightBeamChangeActive();

  template <class V>
  void Fields(V&) {}

protected:
  void Awake() override;

private:
  std::vector<engine::Ref<engine::VolumetricLightBeam>> _lightBeams;
};

class LightSceneLoader : public engine::Component {
public:
  engine::Task<> LoadScene();

  template <class V>
  void Fields(V& v) {
    v("_scene", _scene);
  }

protected:
  void Start() override;

private:
  engine::SceneReference _scene;
  std::shared_ptr<engine::LoadOperation> _asyncOperation;
};

class LightSwitcher : public engine::Component {
public:
  void UpdateSettings();

  template <class V>
  void Fields(V& v) {
    v("lightmapDay", lightmapDay);
    v("_shadowDay", _shadowDay);
    v("skyboxDay", skyboxDay);
    v("fogColorDay", fogColorDay);
    v("sceneDay", sceneDay);
    v("lightmapNight", lightmapNight);
    v("_shadowNight", _shadowNight);
    v("skyboxNight", skyboxNight);
    v("fogColorNight", fogColorNight);
    v("sceneNight", sceneNight);
  }

protected:
  void Start() override { UpdateSettings(); }

private:
  engine::Ref<engine::Texture> lightmapDay;
  engine::Ref<engine::Texture> _shadowDay;  // carried, not read
  engine::Ref<engine::Material> skyboxDay;
  engine::Color fogColorDay = engine::Color::White();
  engine::SceneReference sceneDay;
  engine::Ref<engine::Texture> lightmapNight;
  engine::Ref<engine::Texture> _shadowNight;  // carried, not read
  engine::Ref<engine::Material> skyboxNight;
  engine::Color fogColorNight = engine::Color::Black();
  engine::SceneReference sceneNight;  // carried, not read
};

}  // namespace game
