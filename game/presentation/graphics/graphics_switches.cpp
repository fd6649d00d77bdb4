/*
 * Applies the graphics level and the day or night lighting to a scene. GraphicsSwitch holds the
 * injected settings and the change subscription and calls its subclass's UpdateGraphics, which
 * reads the level through Current. The other components work on their own from Awake or Start,
 * several of them through engine-wide state such as the active scene or the fog.
 */
#include "game/presentation/graphics/graphics_switches.h"

#include <functional>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/render/render_settings.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene.h"

namespace game {

void GraphicsSwitch::Construct(GameSettings& gameSettings) {
  _gameSettings = &gameSettings;
  UpdateGraphics();
  // An OnEnable that ran before injection returned early for want of settings, so the subscription
  // is made up for here.
  if (IsActiveAndEnabled()) OnEnable();
}

void GraphicsSwitch::OnEnable() {
  // The _listening test keeps a second call from subscribing twice and losing the first token.
  if (!_gameSettings || _listening) return;
  _token = _gameSettings->OnGraphicsChanged.Subscribe([this] { UpdateGraphics(); });
  _listening = true;
}

void GraphicsSwitch::OnDisable() {
  if (!_listening) return;
  // The handler captures this, so the subscription must not outlive the component.
  _gameSettings->OnGraphicsChanged.Unsubscribe(_token);
  _listening = false;
}

void ChangeCameraGraphics::UpdateGraphics() {
  const GraphicsSettings* settings = Current();
  engine::FlareLayer* flares = _flareLair.Get();
  if (settings && flares) flares->SetEnabled(settings->FlareLair());
}

void SwitchLightBeam::UpdateGraphics() {
  const GraphicsSettings* settings = Current();
  engine::VolumetricLightBeam* beam = _beam.Get();
  if (settings && beam) beam->gameObject().SetActive(settings->LaightBeam());
}

// A static setting shared by the LOD groups: with several of these components, the last to start
// decides.
void LODFadeSettings::Start() { engine::LODGroup::SetCrossFadeAnimationDuration(_fadeDuration); }

void TestLightBeams::Awake() {
  // Beams on objects inactive at this moment are not gathered, so LightBeamChangeActive never
  // turns them on.
  _lightBeams.clear();
  for (engine::GameObject* go : gameObject().GetScene().ObjectsDepthFirst())
    if (go->ActiveInHierarchy())
      for (engine::VolumetricLightBeam* beam : go->GetComponents<engine::VolumetricLightBeam>()) _lightBeams.emplace_back(beam);
}

void TestLightBeams::LightBeamChangeActive() {
  engine::Log::Info("LightBeamChangeActive");
  // Each object flips from its own flag, so a mix of shown and hidden beams stays mixed, inverted.
  for (const auto& beam : _lightBeams)
    if (engine::VolumetricLightBeam* b = beam.Get()) b->gameObject().SetActive(!b->gameObject().ActiveSelf());
}

void LightSceneLoader::Start() { LoadScene().Forget(); }

engine::Task<> LightSceneLoader::LoadScene() {
  if (_scene.Empty()) {
    engine::Log::Error("{0}: LightSceneLoader has no lighting scene to load", gameObject().Name());
    co_return;
  }
  _asyncOperation = engine::SceneManager::Get().LoadSceneAsync(_scene.path, engine::LoadSceneMode::Additive);
  // Named first: GCC 12 corrupts by-value captures of a lambda written inside co_await.
  std::function<bool()> done = [operation = _asyncOperation] { return operation->IsDone(); };
  co_await engine::WaitUntil(done);
  // A finished operation can still have no scene, so completion alone does not prove that the load
  // worked.
  if (engine::Scene* scene = _asyncOperation->GetScene()) {
    engine::SceneManager::Get().SetActiveScene(*scene);
  } else {
    engine::Log::Error("{0}: the lighting scene {1} did not start", gameObject().Name(), _scene.path);
  }
}

void LightSwitcher::UpdateSettings() {
  std::vector<engine::Scene*> scenes = engine::SceneManager::Get().LoadedScenes();
  if (scenes.empty()) return;
  engine::Scene& first = *scenes.front();
  // Only the first loaded scene is compared: with the day scene loaded second, the night set
  // applies.
  const bool day = first.Path() == sceneDay.path;
  engine::RenderSettings::SetFogColor(day ? fogColorDay : fogColorNight);
  engine::RenderSettings::SetSkybox(day ? skyboxDay.Get() : skyboxNight.Get());
  engine::Log::Info("{0}", first.Name());
  engine::LightmapData lightmap;
  lightmap.lightmapColor = day ? lightmapDay : lightmapNight;
  // Replaces the whole lightmap list with a single entry, so index 0 is the only one left for
  // renderers to use.
  engine::LightmapSettings::SetLightmaps({lightmap});
}

}  // namespace game
