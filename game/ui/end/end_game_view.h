#pragma once
// The end of an episode.
//
// EndGameView: the end-of-game screen with the run's play time. Open (once per
// scene) starts the end music and fades the screen in; its buttons rate at once
// (5 stars, source "EndGame"), share a screenshot with the records, open the
// store page, and leave to the menu through the completed-run ending (both the
// rate and the menu button are disabled from then on). Close fades it out.
//
// RecordsView: the best time per difficulty ("-" without a record) and the
// collectables found ("3/12").
//
// Times read "{0}h {1}m {2}s": whole hours, then the minutes and seconds.
#include <string>

#include "engine/async/task.h"
#include "engine/core/ordered_map.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/settings/game_enums.h"
#include "game/base/settings/other_game_settings.h"
#include "game/base/sounds/sounds_data.h"
#include "game/base/sounds/sounds_player.h"
#include "game/base/string_keys.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/end/exit_scene.h"
#include "game/core/end/records.h"
#include "game/core/progress/state_serializer.h"
#include "game/presentation/faders/canvas_fader.h"
#include "game/ui/end/share.h"
#include "game/ui/rate/rate_us.h"

namespace game {

// "{0}h {1}m {2}s" of a time in seconds.
std::string FormatPlayTime(float seconds);

class RecordsView : public engine::Component {
public:
  void Construct(Records& records, CollectableSerializer& collectableSerializer) {
    _records = &records;
    _collectableSerializer = &collectableSerializer;
  }
  void SetRecords();

  template <class V>
  void Fields(V& v) {
    v("_recordsFields", _recordsFields);
    v("_collectablesNumber", _collectablesNumber);
  }

private:
  engine::OrderedMap<Difficulty, engine::Ref<engine::ui::Text>> _recordsFields;
  engine::Ref<engine::ui::Text> _collectablesNumber;
  Records* _records = nullptr;
  CollectableSerializer* _collectableSerializer = nullptr;
};

class EndGameView : public engine::Component {
public:
  static constexpr const char* kRateSource = "EndGame";

  void Construct(engine::di::Id<SoundsPlayer&, StringKeys::GameplaySoundInject> soundsPlayer, SoundsData& soundsData,
                 ExitScene& exitScene, RateUs& rateUs, OtherGameSettings& otherGameSettings);

  engine::Task<> Open(float playTime);
  engine::Task<> Close();
  void EndGame();
  void OnShareCliced();
  engine::Task<> Share();
  void FollowToStore();
  static void SetText(engine::ui::Text& text, float seconds) { text.SetText(FormatPlayTime(seconds)); }

  bool IsOpened() const { return _isOpened; }

  template <class V>
  void Fields(V& v) {
    v("_rate", _rate);
    v("_menu", _menu);
    v("_shareButton", _shareButton);
    v("_storeButton", _storeButton);
    v("_shareCamera", _shareCamera);
    v("_fader", _fader);
    v("_time", _time);
    v("_recordsView", _recordsView);
  }

protected:
  void OnEnable() override;
  void OnDisable() override { _subscriptions.UnsubscribeAll(); }

private:
  engine::Ref<engine::ui::Button> _rate;
  engine::Ref<engine::ui::Button> _menu;
  engine::Ref<engine::ui::Button> _shareButton;
  engine::Ref<engine::ui::Button> _storeButton;
  engine::Ref<ScreenShotCamera> _shareCamera;
  engine::Ref<CanvasFader> _fader;
  engine::Ref<engine::ui::Text> _time;
  engine::Ref<RecordsView> _recordsView;
  Subscriptions _subscriptions;
  SoundsPlayer* _soundsPlayer = nullptr;
  SoundsData* _soundsData = nullptr;
  ExitScene* _exitScene = nullptr;
  RateUs* _rateUs = nullptr;
  OtherGameSettings* _otherGameSettings = nullptr;
  bool _isOpened = false;
};

}  // namespace game
