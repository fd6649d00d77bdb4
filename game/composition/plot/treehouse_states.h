#pragma once
// The treehouse's plot states.
//   TreehouseStart: queues the rate dialog at the scene's exit; while the plan
//   cut-scene's trigger is unused, shows it and arms the cut-scene's listeners.
//   The end of the plan cut-scene wakes the antagonist and moves to Preparation.
//   TreehousePreparation: its start actions and the checklist notes, at the
//   start and on entry; at the start also the unused ketchup trigger and the
//   listeners. A full table starts the end sequence, owned by the component and
//   not awaited: the antagonist off, the end cut-scene to its end, then Final.
//   TreehouseFinal: its start actions and the notes; on entry also the player
//   at the final point with the camera level, and the end cut-scene started.
// Their handlers listen in every state, so the plan and the end cut-scenes are
// two players.
#include <vector>

#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/base/contracts/scene_event.h"
#include "game/composition/plot/base_state.h"
#include "game/core/end/exit_scene.h"
#include "game/player/camera/camera_motion.h"
#include "game/player/triggers/event_listeners.h"
#include "game/sounds/radio_call.h"
#include "game/ui/items_notes.h"
#include "game/ui/rate/rate_visualizer.h"
#include "game/world/cut_scene_player.h"
#include "game/world/player_triggers.h"
#include "game/world/world_objects.h"

namespace game {

class TreehouseStart : public BaseState<TreehouseState> {
public:
  void Construct(GameplayRateVisualizer& rateVisualizer, ExitScene& exitScene) {
    _rateVisualizer = &rateVisualizer;
    _exitScene = &exitScene;
  }

  template <class V>
  void Fields(V& v) {
    BaseState<TreehouseState>::Fields(v);
    v("_cutScenePlayer", _cutScenePlayer);
    v("_planCutscene", _planCutscene);
    v("_cutsceneEvents", _cutsceneEvents);
  }

protected:
  void OnInitialize() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<CutScenePlayer> _cutScenePlayer;
  engine::Ref<CutSceneTrigger> _planCutscene;
  engine::Ref<CutsceneEvents> _cutsceneEvents;
  GameplayRateVisualizer* _rateVisualizer = nullptr;
  ExitScene* _exitScene = nullptr;
  engine::EventToken _exitToken{};
};

class TreehousePreparation : public BaseState<TreehouseState> {
public:
  template <class V>
  void Fields(V& v) {
    BaseState<TreehouseState>::Fields(v);
    v("_itemsTable", _itemsTable);
    v("_cutScenePlayer", _cutScenePlayer);
    v("_updateNotes", _updateNotes);
    v("_ketchupCutscene", _ketchupCutscene);
    v("_cutsceneEvents", _cutsceneEvents);
    v("_startEvents", _startEvents);
  }

protected:
  void OnInitialize() override;
  void StartState() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void Begin();
  // A coroutine of the component: it stops with it.
  engine::Task<> PlayEnd();

  engine::Ref<ItemsTable> _itemsTable;
  engine::Ref<CutScenePlayer> _cutScenePlayer;
  engine::Ref<UpdateItemsNotes> _updateNotes;
  engine::Ref<CutSceneTrigger> _ketchupCutscene;
  engine::Ref<CutsceneEvents> _cutsceneEvents;
  std::vector<engine::InterfaceRef<IEvent>> _startEvents;
  engine::EventToken _fullToken{};
};

class TreehouseFinal : public BaseState<TreehouseState> {
public:
  void Construct(CameraMotion& cameraMotion) { _cameraMotion = &cameraMotion; }

  template <class V>
  void Fields(V& v) {
    BaseState<TreehouseState>::Fields(v);
    v("_cutScenePlayer", _cutScenePlayer);
    v("_updateNotes", _updateNotes);
    v("_playerPoint", _playerPoint);
    v("_startEvents", _startEvents);
  }

protected:
  void OnInitialize() override;
  void StartState() override;

private:
  void Begin();

  engine::Ref<CutScenePlayer> _cutScenePlayer;
  engine::Ref<UpdateItemsNotes> _updateNotes;
  engine::Ref<engine::Transform> _playerPoint;
  std::vector<engine::InterfaceRef<IEvent>> _startEvents;
  CameraMotion* _cameraMotion = nullptr;
};

class SchoolStart : public BaseState<SchoolState> {
public:
  template <class V>
  void Fields(V& v) {
    BaseState<SchoolState>::Fields(v);
  }

protected:
  void OnInitialize() override;
};

class SawmillStart : public BaseState<SawmillState> {
public:
  template <class V>
  void Fields(V& v) {
    BaseState<SawmillState>::Fields(v);
    v("_radioZone", _radioZone);
  }

protected:
  void OnInitialize() override {
    if (_radioZone) _radioZone->Initialize();
  }

private:
  engine::Ref<RadioZone> _radioZone;
};

}  // namespace game
