#pragma once
// CloseTrap: the doors of a trap. Closing plays the doors' cut-scene (a modal
// interaction, so it interrupts a shelter the player hides in; afterwards that
// shelter is made current again when the cut-scene ended as the current
// interaction and no other is current; one that interrupted the cut-scene keeps
// the player, even while it is still being made current), switches the antagonist
// to MoveToPoint and sends it to where the player stands, through the
// start-position point. The doors are built open: opening returns both leaves
// to their built pose. A trap can close only while the antagonist is not chasing
// and is farther than _minDistance from the player.
#include "engine/async/task.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/antagonist/antagonist.h"
#include "game/player/continuous/continuous_control.h"
#include "game/player/continuous/hide_player.h"
#include "game/player/player.h"
#include "game/world/cut_scene_player.h"
#include "game/world/doors/opening.h"

namespace game {

class CloseTrap : public engine::Component {
public:
  void Construct(Antagonist& antagonist, Player& player, HidePlayer& hidePlayer, ContinuousControl& continuousControl) {
    _antagonist = &antagonist;
    _player = &player;
    _hidePlayer = &hidePlayer;
    _continuousControl = &continuousControl;
    _continuousEndToken = continuousControl.OnContiniousEnd.Subscribe([this] { _continuousEnded = true; });
  }

  bool CanCloseTrap() const;
  void CloseDoors();
  void OpenDoors();
  engine::Task<> PlayCutscene();

  template <class V>
  void Fields(V& v) {
    v("_leftDoor", _leftDoor);
    v("_rightDoor", _rightDoor);
    v("_cutScene", _cutScene);
    v("_antagonistStartPosition", _antagonistStartPosition);
    v("_minDistance", _minDistance);
  }

protected:
  void OnDestroy() override;

private:
  engine::Ref<Opening> _leftDoor, _rightDoor;
  engine::Ref<CutScenePlayer> _cutScene;
  engine::Ref<engine::Transform> _antagonistStartPosition;
  float _minDistance = 0;
  Antagonist* _antagonist = nullptr;
  Player* _player = nullptr;
  HidePlayer* _hidePlayer = nullptr;
  ContinuousControl* _continuousControl = nullptr;
  engine::EventToken _continuousEndToken;
  bool _continuousEnded = false;
};

}  // namespace game
