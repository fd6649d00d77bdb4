#pragma once
// The scene-wide look, kept as state of the running engine: ambient light,
// fog, the skybox material, the sun the rasteriser shades with, lightmaps,
// and the cross-fade time of level-of-detail groups. The rasteriser reads the
// ambient light, the sun, the fog and the skybox's colour; the rest is kept
// for the game to set and read.
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/math.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "engine/scene/ref.h"

namespace engine {

enum class FogMode { Linear, Exponential, ExponentialSquared };
ENGINE_ENUM(FogMode, Linear, Exponential, ExponentialSquared)

// One baked lightmap: its colour map, directional map and shadow mask.
struct LightmapData {
  Ref<Texture> lightmapColor;
  Ref<Texture> lightmapDir;
  Ref<Texture> shadowMask;
  template <class V>
  void Fields(V& v) {
    v("lightmapColor", lightmapColor);
    v("lightmapDir", lightmapDir);
    v("shadowMask", shadowMask);
  }
};

// Everything a lighting setup decides; a LightingScenario holds one in content.
struct LightingSettings {
  Color ambientLight{0.2f, 0.2f, 0.2f, 1};
  bool fog = false;
  Color fogColor{0.5f, 0.5f, 0.5f, 1};
  FogMode fogMode = FogMode::ExponentialSquared;
  float fogDensity = 0.01f;
  float fogStartDistance = 0;
  float fogEndDistance = 300;
  Ref<Material> skybox;
  // The direction the sun's light travels (normalised when drawing), its colour and intensity.
  Vector3 sunDirection{-0.3213938f, -0.7660444f, 0.5566704f};  // pitched 50° down, turned 30° left
  Color sunColor = Color::White();
  float sunIntensity = 1;
  std::vector<LightmapData> lightmaps;

  template <class V>
  void Fields(V& v) {
    v("ambientLight", ambientLight);
    v("fog", fog);
    v("fogColor", fogColor);
    v("fogMode", fogMode);
    v("fogDensity", fogDensity);
    v("fogStartDistance", fogStartDistance);
    v("fogEndDistance", fogEndDistance);
    v("skybox", skybox);
    v("sunDirection", sunDirection);
    v("sunColor", sunColor);
    v("sunIntensity", sunIntensity);
    v("lightmaps", lightmaps);
  }
};

// The running engine's lighting. Every call needs a running engine.
class RenderSettings {
public:
  static const LightingSettings& Current();
  // Replaces the whole setup (a lighting scenario does this).
  static void Apply(const LightingSettings& settings);

  static Color AmbientLight();
  static void SetAmbientLight(const Color& color);
  static bool Fog();
  static void SetFog(bool enabled);
  static Color FogColor();
  static void SetFogColor(const Color& color);
  static FogMode GetFogMode();
  static void SetFogMode(FogMode mode);
  static float FogDensity();
  static void SetFogDensity(float density);
  static float FogStartDistance();
  static void SetFogStartDistance(float distance);
  static float FogEndDistance();
  static void SetFogEndDistance(float distance);
  static Material* Skybox();
  static void SetSkybox(Material* skybox);
  static Vector3 SunDirection();
  static void SetSunDirection(const Vector3& direction);
  static Color SunColor();
  static void SetSunColor(const Color& color);
  static float SunIntensity();
  static void SetSunIntensity(float intensity);
};

class LightmapSettings {
public:
  static const std::vector<LightmapData>& Lightmaps();
  static void SetLightmaps(std::vector<LightmapData> lightmaps);
};

// The engine-wide setting of level-of-detail groups.
class LODGroup {
public:
  // Seconds a level change cross-fades; 0.5 until set.
  static float CrossFadeAnimationDuration();
  static void SetCrossFadeAnimationDuration(float seconds);
};

}  // namespace engine
