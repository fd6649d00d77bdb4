/*
 * Declares an installer that holds references to scene objects and settings assets and hands them
 * to the services it binds. Fields exposes each reference to a visitor under a string name, and
 * InstallBindings later reads them through the private Bind methods, so the references have to be
 * filled before it runs.
 */
#pragma once
// The project container's own installer: every project-wide service, in groups.
#include "engine/audio/audio_source.h"
#include "engine/scene/context.h"
#include "engine/scene/ref.h"
#include "game/base/settings/difficulty_data.h"
#include "game/base/settings/graphics_data.h"
#include "game/base/settings/items_data_collection.h"
#include "game/base/settings/platform_settings.h"
#include "game/core/scenes/load_screen.h"
#include "game/ui/hints/hint_data.h"

namespace game {

class BootstrapInstaller : public engine::MonoInstaller {
public:
  void InstallBindings(engine::di::Container& container) override;

  // The visitor sees each reference only through its string, so a renamed member must keep its
  // string in step with whatever looks it up.
  template <class V>
  void Fields(V& v) {
    v("_loadScreen", _loadScreen);
    v("_difficultyData", _difficultyData);
    v("_graphicsData", _graphicsData);
    v("_itemsData", _itemsData);
    v("_platformSettings", _platformSettings);
    v("_gameplayMusic", _gameplayMusic);
    v("_menuMusic", _menuMusic);
    v("_uiAudio", _uiAudio);
    v("_hintsData", _hintsData);
    v("_hintCountSet", _hintCountSet);
  }

private:
  void BindPlatform(engine::di::Container& container);
  void BindSoundsPlayer(engine::di::Container& container);
  void BindSceneTransfer(engine::di::Container& container);
  void BindInputService(engine::di::Container& container);
  void BindSerializers(engine::di::Container& container);
  void BindPlot(engine::di::Container& container);
  void BindGameSettings(engine::di::Container& container);
  void BindAds(engine::di::Container& container);
  void BindRate(engine::di::Container& container);
  void BindHints(engine::di::Container& container);
  void BindTime(engine::di::Container& container);

  engine::Ref<LoadScreen> _loadScreen;
  engine::Ref<DifficultyData> _difficultyData;
  engine::Ref<GraphicsData> _graphicsData;
  engine::Ref<ItemsDataCollection> _itemsData;
  engine::Ref<PlatformSettings> _platformSettings;
  engine::Ref<engine::AudioSource> _gameplayMusic;
  engine::Ref<engine::AudioSource> _menuMusic;
  // One source for both players' one-shot sounds; the two music sources above are separate.
  engine::Ref<engine::AudioSource> _uiAudio;
  // Used twice, by the hints serializer and by the hints system.
  engine::Ref<HintDataSet> _hintsData;
  engine::Ref<HintCountSet> _hintCountSet;
};

}  // namespace game
