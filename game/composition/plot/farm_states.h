#pragma once
// The farm's plot states.
//   FarmStart: the gate locked, the egg box and the basket listener available,
//   the radio zone armed, its start actions, the prologue hints shown and the
//   main-game hints locked. Closing the egg box moves the farm to OpenGates.
//   FarmUnlockGate (OpenGates): the gate closed and the travel-map icon led to
//   another location, at the start and on entry; a location chosen on the
//   selector completes the prologue hints and shows the main-game ones.
//   FarmReturn (ReturnLocation): when the toy car's ride is used up, both phrase
//   objects are disposed.
// The handlers listen while the component is enabled, whatever the current state.
#include <vector>

#include "engine/scene/content_refs.h"
#include "engine/scene/ref.h"
#include "game/base/contracts/scene_event.h"
#include "game/composition/plot/base_state.h"
#include "game/sounds/radio_call.h"
#include "game/ui/hints/hints_system.h"
#include "game/ui/scene_icons.h"
#include "game/ui/scene_selector.h"
#include "game/world/cars/controlled_toy_car.h"
#include "game/world/doors/two_side_door.h"
#include "game/world/put_basket_listener.h"
#include "game/world/world_objects.h"

namespace game {

class FarmStart : public BaseState<FarmState> {
public:
  void Construct(HintsSystem& hintsSystem) { _hintsSystem = &hintsSystem; }

  template <class V>
  void Fields(V& v) {
    BaseState<FarmState>::Fields(v);
    v("_openBox", _openBox);
    v("_gate", _gate);
    v("_radioZone", _radioZone);
    v("_basketListener", _basketListener);
    v("_prologueHints", _prologueHints);
    v("_mainGameHints", _mainGameHints);
    v("_start", _start);
  }

protected:
  void OnInitialize() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<OpenEggsBox> _openBox;
  engine::Ref<TwoSideDoor> _gate;
  engine::Ref<RadioZone> _radioZone;
  engine::Ref<PutBasketListener> _basketListener;
  engine::Ref<HintDataSet> _prologueHints;
  engine::Ref<HintDataSet> _mainGameHints;
  std::vector<engine::InterfaceRef<IEvent>> _start;
  HintsSystem* _hintsSystem = nullptr;
  engine::EventToken _closeToken{};
};

class FarmUnlockGate : public BaseState<FarmState> {
public:
  void Construct(HintsSystem& hintsSystem) { _hintsSystem = &hintsSystem; }

  template <class V>
  void Fields(V& v) {
    BaseState<FarmState>::Fields(v);
    v("_gate", _gate);
    v("_changingScenesIcon", _changingScenesIcon);
    v("_changingSceneValue", _changingSceneValue);
    v("_sceneSelector", _sceneSelector);
    v("_prologueHints", _prologueHints);
    v("_mainGameHints", _mainGameHints);
  }

protected:
  void OnInitialize() override;
  void StartState() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  void OpenGate();

  engine::Ref<TwoSideDoor> _gate;
  engine::Ref<SceneIcon> _changingScenesIcon;
  SceneArgs _changingSceneValue;
  engine::Ref<SceneSelector> _sceneSelector;
  engine::Ref<HintDataSet> _prologueHints;
  engine::Ref<HintDataSet> _mainGameHints;
  HintsSystem* _hintsSystem = nullptr;
  engine::EventToken _selectToken{};
};

class FarmReturn : public BaseState<FarmState> {
public:
  template <class V>
  void Fields(V& v) {
    BaseState<FarmState>::Fields(v);
    v("_firstPhraseDisposable", _firstPhraseDisposable);
    v("_secondPhraseDisposable", _secondPhraseDisposable);
    v("_car", _car);
  }

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  engine::Ref<DisposableBehaviour> _firstPhraseDisposable;
  engine::Ref<DisposableBehaviour> _secondPhraseDisposable;
  engine::Ref<ControlledToyCar> _car;
  engine::EventToken _carToken{};
};

}  // namespace game
