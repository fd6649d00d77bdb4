/*
 * Keeps the lists of enabled cameras, renderers and particle systems along with the quality level
 * and lighting. Components get into and out of the lists through Enter and Leave, which call the
 * private Add and Remove overloads. The static settings classes at the end hold no state: each
 * call looks up the running engine's RenderSystem and reads or changes it there.
 */
#include "engine/render/render_system.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"

namespace engine {

RenderSystem::RenderSystem(Engine& engine) : qualityNames_(engine.Project().QualityLevels()) {
  const int wanted = engine.Project().DefaultQualityLevel();
  // The floor of 0 matters for a project with no quality levels: std::clamp needs a lower bound
  // that is not above the upper one. With three levels a default of 5 becomes 2 and is logged.
  const int last = std::max(0, static_cast<int>(qualityNames_.size()) - 1);
  qualityLevel_ = std::clamp(wanted, 0, last);
  if (qualityLevel_ != wanted)
    Log::Error("project.json: defaultQualityLevel {0} is not one of the {1} quality levels; using {2}", wanted,
               qualityNames_.size(), qualityLevel_);
}

RenderSystem& RenderSystem::Get() { return Engine::Get().System<RenderSystem>(); }

// Enter relies on the null result: a component enabled without an engine stays unregistered
// instead of failing.
RenderSystem* RenderSystem::Current() {
  Engine* engine = Engine::Current();
  return engine ? &engine->System<RenderSystem>() : nullptr;
}

void RenderSystem::Animation() {
  const float scaled = Time::DeltaTime(), unscaled = Time::UnscaledDeltaTime();
  // Particle systems must not enter or leave during this loop, since it walks particles_ itself.
  for (ParticleSystem* p : particles_) p->Advance(p->UseUnscaledTime() ? unscaled : scaled);
}

template <class T>
void RenderSystem::Insert(std::vector<T*>& list, T& item) {
  // The size before the push is the index the item is about to get.
  item.slot_ = static_cast<int>(list.size());
  list.push_back(&item);
}

template <class T>
void RenderSystem::SwapRemove(std::vector<T*>& list, T& item) {
  // A negative slot marks an item that is in no list, so removing it does nothing.
  if (item.slot_ < 0) return;
  const auto slot = static_cast<std::size_t>(item.slot_);
  // The last item fills the gap: removing B from A, B, C, D gives A, D, C, with D's slot now 1.
  // The order of enabling is therefore not kept in these lists.
  list[slot] = list.back();
  list[slot]->slot_ = item.slot_;
  list.pop_back();
  // Must come last: when the item is itself the final one, the lines above write its old slot back
  // into it.
  item.slot_ = -1;
}

void RenderSystem::Add(Camera& camera) { cameras_.push_back(&camera); }
// Cameras are erased in place, at linear cost, because Cameras() promises the order in which they
// were enabled.
void RenderSystem::Remove(Camera& camera) { std::erase(cameras_, &camera); }
void RenderSystem::Add(Renderer& renderer) { Insert(renderers_, renderer); }
void RenderSystem::Remove(Renderer& renderer) { SwapRemove(renderers_, renderer); }
void RenderSystem::Add(ParticleSystem& system) { Insert(particles_, system); }
void RenderSystem::Remove(ParticleSystem& system) { SwapRemove(particles_, system); }

void RenderSystem::SetQualityLevel(int level, bool applyExpensiveChanges) {
  // A refused level leaves the flag for expensive changes as it was, too. With three levels, 0 to
  // 2 are accepted.
  if (level < 0 || level >= static_cast<int>(qualityNames_.size())) {
    Log::Error("There is no quality level {0}: the project has {1}", level, qualityNames_.size());
    return;
  }
  qualityLevel_ = level;
  expensiveChanges_ = applyExpensiveChanges;
}

// ---------------------------------------------------------------- facades

const std::vector<std::string>& QualitySettings::Names() { return RenderSystem::Get().QualityNames(); }
int QualitySettings::GetQualityLevel() { return RenderSystem::Get().QualityLevel(); }
void QualitySettings::SetQualityLevel(int level, bool applyExpensiveChanges) {
  RenderSystem::Get().SetQualityLevel(level, applyExpensiveChanges);
}
bool QualitySettings::ExpensiveChangesApplied() { return RenderSystem::Get().ExpensiveChangesApplied(); }

namespace {
// Returns a reference, so the setters below write straight into the state the rasteriser reads
// when its next frame is built.
LightingSettings& Lighting() { return RenderSystem::Get().lighting; }
}  // namespace

const LightingSettings& RenderSettings::Current() { return Lighting(); }
// Copies every field, lightmaps included, so settings made one by one before this call are lost.
void RenderSettings::Apply(const LightingSettings& settings) { Lighting() = settings; }
Color RenderSettings::AmbientLight() { return Lighting().ambientLight; }
void RenderSettings::SetAmbientLight(const Color& color) { Lighting().ambientLight = color; }
bool RenderSettings::Fog() { return Lighting().fog; }
void RenderSettings::SetFog(bool enabled) { Lighting().fog = enabled; }
Color RenderSettings::FogColor() { return Lighting().fogColor; }
void RenderSettings::SetFogColor(const Color& color) { Lighting().fogColor = color; }
FogMode RenderSettings::GetFogMode() { return Lighting().fogMode; }
void RenderSettings::SetFogMode(FogMode mode) { Lighting().fogMode = mode; }
float RenderSettings::FogDensity() { return Lighting().fogDensity; }
void RenderSettings::SetFogDensity(float density) { Lighting().fogDensity = density; }
float RenderSettings::FogStartDistance() { return Lighting().fogStartDistance; }
void RenderSettings::SetFogStartDistance(float distance) { Lighting().fogStartDistance = distance; }
float RenderSettings::FogEndDistance() { return Lighting().fogEndDistance; }
void RenderSettings::SetFogEndDistance(float distance) { Lighting().fogEndDistance = distance; }
Material* RenderSettings::Skybox() { return Lighting().skybox.Get(); }
void RenderSettings::SetSkybox(Material* skybox) { Lighting().skybox = skybox; }
Vector3 RenderSettings::SunDirection() { return Lighting().sunDirection; }
void RenderSettings::SetSunDirection(const Vector3& direction) { Lighting().sunDirection = direction; }
Color RenderSettings::SunColor() { return Lighting().sunColor; }
void RenderSettings::SetSunColor(const Color& color) { Lighting().sunColor = color; }
float RenderSettings::SunIntensity() { return Lighting().sunIntensity; }
void RenderSettings::SetSunIntensity(float intensity) { Lighting().sunIntensity = intensity; }

const std::vector<LightmapData>& LightmapSettings::Lightmaps() { return Lighting().lightmaps; }
// Takes the list by value and moves it in, so a caller that passes a temporary pays for no copy.
void LightmapSettings::SetLightmaps(std::vector<LightmapData> lightmaps) { Lighting().lightmaps = std::move(lightmaps); }

// Stored beside the lighting, not in it, so RenderSettings::Apply leaves the duration alone.
float LODGroup::CrossFadeAnimationDuration() { return RenderSystem::Get().lodCrossFadeDuration; }
void LODGroup::SetCrossFadeAnimationDuration(float seconds) { RenderSystem::Get().lodCrossFadeDuration = seconds; }

}  // namespace engine
