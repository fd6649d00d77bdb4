#pragma once
// Developer components of the build: a shader read-back label, the performance
// test panel, a restart button, a random eye blink, build-step assets, a network
// check, a director played forwards or backwards, and records nothing in the
// game reads.
//
// The read-back has no GPU here: the label shows the element read back, which
// stays zero. The performance panel switches stored state (cameras' objects and
// occlusion flags, the player's body, materials' shaders, object lists).
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/async/task.h"
#include "engine/core/math.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/scene/asset.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/timeline/playable_director.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/end/game_ender.h"
#include "game/player/player.h"

namespace game {

class ShaderDebug : public engine::Component {
public:
  const std::string& Label() const { return label; }

  template <class V>
  void Fields(V& v) {
    v("target", target);
    v("material", material);
  }

  engine::Ref<engine::GameObject> target;
  engine::Ref<engine::Material> material;
  // The read-back buffer's one element.
  std::vector<engine::Vector4> element;
  std::string label;

protected:
  void Awake() override;
  void Update() override;

private:
  engine::Ref<engine::Renderer> _render;
};

// One object button of the performance panel.
struct ObjButton {
  engine::Ref<engine::ui::Button> objButton;
  engine::Ref<engine::ui::Text> objText;
  std::vector<engine::Ref<engine::GameObject>> objList;

  template <class V>
  void Fields(V& v) {
    v("objButton", objButton);
    v("objText", objText);
    v("objList", objList);
  }
};

class PerformanceTest : public engine::Component {
public:
  void Construct(Player& player) { _player = &player; }

  template <class V>
  void Fields(V& v) {
    v("cameras", cameras);
    v("camButtons", camButtons);
    v("playerButton", playerButton);
    v("playerText", playerText);
    v("occlusionButton", occlusionButton);
    v("occlusionText", occlusionText);
    v("shaderButton", shaderButton);
    v("shaderText", shaderText);
    v("materials", materials);
    v("shaders", shaders);
    v("objButtons", objButtons);
  }

  std::vector<engine::Ref<engine::Camera>> cameras;
  std::vector<engine::Ref<engine::ui::Button>> camButtons;
  engine::Ref<engine::ui::Button> playerButton;
  engine::Ref<engine::ui::Text> playerText;
  engine::Ref<engine::ui::Button> occlusionButton;
  engine::Ref<engine::ui::Text> occlusionText;
  engine::Ref<engine::ui::Button> shaderButton;
  engine::Ref<engine::ui::Text> shaderText;
  std::vector<engine::Ref<engine::Material>> materials;
  std::vector<engine::Ref<engine::Shader>> shaders;
  std::vector<ObjButton> objButtons;

protected:
  void Awake() override;
  void OnDestroy() override { _subscriptions.Unsubscribe(); }

private:
  void OnClick(engine::ui::Button* button, std::function<void()> action);
  void ShowCamera(std::size_t index);
  void TogglePlayer();
  void ToggleOcclusion();
  void NextShader();
  static void ToggleObjects(const ObjButton& entry);

  Subscriptions _subscriptions;
  Player* _player = nullptr;
  bool _playerActive = true;
  bool _useOcclusionCulling = false;
  std::size_t _shaderIndex = 0;
};

class TestRestart : public engine::Component {
public:
  void Construct(GameEnder& ender) { _ender = &ender; }
  void Restart() {
    if (_ender) _ender->RestartGame();
  }

  template <class V>
  void Fields(V&) {}

private:
  GameEnder* _ender = nullptr;
};

// Plays its director, or plays it backwards on the timeline extensions' frames;
// both are buttons' calls. Without a director it does nothing.
class TestPlay : public engine::Component {
public:
  void PlayNormal();
  void PlayReversed();

  template <class V>
  void Fields(V& v) {
    v("_playableDirector", _playableDirector);
  }

private:
  engine::Ref<engine::PlayableDirector> _playableDirector;
};

// Sets the animator trigger "Blink" after a random wait between the two times,
// forever while enabled; its own routine stops when disabled, so two never run.
class EyesBlink : public engine::Component {
public:
  template <class V>
  void Fields(V& v) {
    v("_animator", _animator);
    v("_minTime", _minTime);
    v("_maxTime", _maxTime);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { AsyncExtensions::CancelAndDispose(_blinking); }

private:
  engine::Task<> Blink(engine::CancellationToken token);

  engine::Ref<engine::Animator> _animator;
  float _minTime = 0;
  float _maxTime = 0;
  CancellationSource _blinking;
};

// A build step; the base does nothing.
class BuildExtensions : public engine::Asset {
public:
  virtual void OnBuild() {}

  template <class V>
  void Fields(V&) {}
};

// Gives every listed material the shader, back from the baking shaders.
class ChangeShaders : public BuildExtensions {
public:
  void OnBuild() override;

  template <class V>
  void Fields(V& v) {
    v("_materials", _materials);
    v("_shader", _shader);
  }

private:
  std::vector<engine::Ref<engine::Material>> _materials;
  engine::Ref<engine::Shader> _shader;
};

class BuildPlayerExample : public engine::Component {
public:
  template <class V>
  void Fields(V&) {}
};

class EditorIK : public engine::Component {
public:
  template <class V>
  void Fields(V&) {}
};

struct NetworkChecker {
  // The platform reports some internet reachability.
  static bool IsConnected();
};

struct Identifier {
  int Id() const { return _id; }
  const std::vector<int>& SelectedHashs() const { return _selectedHashs; }

  template <class V>
  void Fields(V& v) {
    v("_id", _id);
    v("_selectedHashs", _selectedHashs);
  }

private:
  int _id = 0;
  std::vector<int> _selectedHashs;
};

class ObjectIdentifierData : public engine::Asset {
public:
  const std::string& TypeObjectClass() const { return _typeObjectClass; }
  const std::vector<std::string>& ObjectTypes() const { return _objectTypes; }

  template <class V>
  void Fields(V& v) {
    v("_typeObjectClass", _typeObjectClass);
    v("_objectTypes", _objectTypes);
  }

private:
  std::string _typeObjectClass;
  std::vector<std::string> _objectTypes;
};

}  // namespace game
