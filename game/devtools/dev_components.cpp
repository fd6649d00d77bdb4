/*
 * Developer helpers that act on engine objects held by reference and skip those that are absent.
 * The performance panel wires its buttons in Awake, keeps the subscriptions until OnDestroy, and
 * changes its own flags and shader index on clicks to drive the cameras, player and materials. The
 * eye blink is a coroutine started on enable and cancelled through its token on disable.
 */
#include "game/devtools/dev_components.h"

#include <cstdio>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/platform/application.h"
#include "game/presentation/timeline/timeline_extensions.h"

namespace game {
namespace {

const char* OnOff(bool on) { return on ? "On" : "Off"; }

void Write(const engine::Ref<engine::ui::Text>& text, const std::string& value) {
  if (engine::ui::Text* t = text.Get()) t->SetText(value);
}

}  // namespace

// ---------------------------------------------------------------- ShaderDebug

void ShaderDebug::Awake() {
  engine::Log::Info("Start");
  // Update reads element.front(), so the one element has to exist from here on.
  element.assign(1, engine::Vector4{0, 0, 0, 0});
  label.clear();
  if (engine::GameObject* go = target.Get()) {
    _render = go->GetComponent<engine::Renderer>();
    // A material that is already set is kept; otherwise the renderer's first shared material is
    // taken.
    if (!material && _render && !_render->SharedMaterials().empty()) material = _render->SharedMaterials().front();
  }
}

void ShaderDebug::Update() {
  const engine::Renderer* render = _render.Get();
  if (!render || !render->IsActiveAndEnabled()) {
    label.clear();
    return;
  }
  const engine::Vector4& e = element.front();
  char text[96];
  // Writes at most 96 bytes with the terminator, so very large values are cut short rather than
  // overrunning the buffer.
  std::snprintf(text, sizeof text, "(%.3f, %.3f, %.3f, %.3f)", e.x, e.y, e.z, e.w);
  label = text;
}

// ---------------------------------------------------------------- PerformanceTest

void PerformanceTest::Awake() {
  engine::Application::SetTargetFrameRate(60);
  // The index is captured by value because each button needs its own. Button i shows camera i; a
  // button beyond the last camera switches all cameras off.
  for (std::size_t i = 0; i < camButtons.size(); ++i) OnClick(camButtons[i].Get(), [this, i] { ShowCamera(i); });
  OnClick(playerButton.Get(), [this] { TogglePlayer(); });
  OnClick(occlusionButton.Get(), [this] { ToggleOcclusion(); });
  // Without shaders the button stays unwired, since NextShader indexes the list and takes a
  // remainder by its size.
  if (!shaders.empty()) OnClick(shaderButton.Get(), [this] { NextShader(); });
  // The handler keeps a reference into objButtons, so that vector must not be resized while the
  // buttons are wired.
  for (const ObjButton& entry : objButtons) OnClick(entry.objButton.Get(), [&entry] { ToggleObjects(entry); });
}

void PerformanceTest::OnClick(engine::ui::Button* button, std::function<void()> action) {
  if (button) _subscriptions.Add(std::make_shared<SerializedEventSubscription>(button->onClick, std::move(action)));
}

void PerformanceTest::ShowCamera(std::size_t index) {
  for (std::size_t i = 0; i < cameras.size(); ++i)
    if (engine::Camera* camera = cameras[i].Get()) camera->gameObject().SetActive(i == index);
}

void PerformanceTest::TogglePlayer() {
  _playerActive = !_playerActive;
  if (_player) _player->SetActive(_playerActive);
  Write(playerText, OnOff(_playerActive));
}

void PerformanceTest::ToggleOcclusion() {
  // The flag starts as false and is not read from the cameras, so the first click turns culling on
  // for all of them.
  _useOcclusionCulling = !_useOcclusionCulling;
  for (const engine::Ref<engine::Camera>& c : cameras)
    if (engine::Camera* camera = c.Get()) camera->SetUseOcclusionCulling(_useOcclusionCulling);
  Write(occlusionText, OnOff(_useOcclusionCulling));
}

void PerformanceTest::NextShader() {
  engine::Shader* shader = shaders[_shaderIndex].Get();
  for (const engine::Ref<engine::Material>& m : materials)
    if (engine::Material* material = m.Get()) material->SetShader(shader);
  // Shows the index just applied before stepping on; with three shaders the clicks show 0, 1, 2
  // and then 0 again.
  Write(shaderText, std::to_string(_shaderIndex));
  _shaderIndex = (_shaderIndex + 1) % shaders.size();
}

void PerformanceTest::ToggleObjects(const ObjButton& entry) {
  if (entry.objList.empty()) return;
  const engine::GameObject* first = entry.objList.front().Get();
  // The first object decides for the whole list, so objects in mixed states end up alike. If it is
  // missing it counts as inactive, and the others are switched on.
  const bool wasActive = first && first->ActiveSelf();
  for (const engine::Ref<engine::GameObject>& o : entry.objList)
    if (engine::GameObject* object = o.Get()) object->SetActive(!wasActive);
  Write(entry.objText, wasActive ? "Off" : "On");
}

// ---------------------------------------------------------------- EyesBlink

void TestPlay::PlayNormal() {
  if (engine::PlayableDirector* director = _playableDirector.Get()) director->Play();
}

void TestPlay::PlayReversed() {
  if (engine::PlayableDirector* director = _playableDirector.Get()) TimelineExtensions::ReversePlay(*director);
}

void EyesBlink::OnEnable() {
  Blink(AsyncExtensions::Refresh(_blinking).Token()).Forget();
}

engine::Task<> EyesBlink::Blink(engine::CancellationToken token) {
  // The loop has no exit of its own and relies on the token given to the wait.
  while (true) {
    const float seconds = engine::Random::Range(_minTime, _maxTime);
    // The cast drops fractions of a millisecond: 1.2345 seconds become 1234.
    co_await engine::Delay(static_cast<int>(seconds * 1000), token);
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger("Blink");
  }
}

// ---------------------------------------------------------------- build steps, network

void ChangeShaders::OnBuild() {
  for (const engine::Ref<engine::Material>& m : _materials)
    if (engine::Material* material = m.Get()) material->SetShader(_shader.Get());
  engine::Log::Info("Shaders changed");
}

bool NetworkChecker::IsConnected() {
  // Reads the reported state only; no request is sent here.
  return engine::Application::InternetReachability() != engine::NetworkReachability::NotReachable;
}

}  // namespace game
