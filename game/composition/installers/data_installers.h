/*
 * Declares small installers that share one pattern: Fields offers the held record to a visitor by
 * name, and InstallBindings then passes that record to the container. The record therefore has to
 * be filled before InstallBindings runs. The installers share no state, and each binds different
 * types.
 */
#pragma once
// The data-asset installers of the project container: each binds the records it
// holds as given instances. They run before BootstrapInstaller.
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "game/antagonist/attentiveness.h"
#include "game/base/settings/camera_settings.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/settings/scenes_data.h"
#include "game/base/settings/visual_settings.h"
#include "game/base/sounds/sounds_data.h"
#include "game/devtools/billboards.h"
#include "game/player/player_data.h"

namespace game {

class ScenesDataInstaller : public engine::AssetInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;
  template <class V>
  void Fields(V& v) {
    v("_data", _data);
  }

private:
  // A reference to a record kept elsewhere; it must be filled, because the binding dereferences
  // it.
  engine::Ref<ScenesData> _data;
};

class PlayerDataInstaller : public engine::AssetInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;
  template <class V>
  void Fields(V& v) {
    v("_data", _data);
  }

private:
  // Held by value, so there is a record to bind even when content sets nothing.
  PlayerData _data;
};

class OtherSettingsInstaller : public engine::AssetInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;
  template <class V>
  void Fields(V& v) {
    v("_settings", _settings);
    v("_cameraSettings", _cameraSettings);
    v("_streamers", _streamers);
    v("_visualSettings", _visualSettings);
  }

private:
  OtherGameSettings _settings;
  // The camera settings and the streamers are references, while the other two records are part of
  // this installer. Only _streamers is checked by name when it is bound.
  engine::Ref<CameraSettings> _cameraSettings;
  engine::Ref<StreamersCollection> _streamers;
  VisualSettings _visualSettings;
};

class SoundsDataInstaller : public engine::AssetInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;
  template <class V>
  void Fields(V& v) {
    v("_soundsData", _soundsData);
  }

private:
  SoundsData _soundsData;
};

class AttentivenessInstaller : public engine::AssetInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;
  template <class V>
  void Fields(V& v) {
    v("_attentivenessStates", _attentivenessStates);
  }

private:
  AttentivenessStates _attentivenessStates;
};

}  // namespace game
