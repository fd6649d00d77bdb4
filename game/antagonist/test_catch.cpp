/*
 * Stages a catch by driving the antagonist's own states.
 */
#include "game/antagonist/test_catch.h"

#include "engine/core/math.h"

namespace game {

void TestCatch::Catch() {
  _antagonist->MoveToState(EnemyState::LookAround);
  engine::Vector3 back = engine::math::Forward(_player->CameraPoint().Rotation());
  // The flattened vector is not lengthened again: looking 60 degrees down leaves an offset of 0.5
  // m.
  back.y = 0;
  _antagonist->SetPosition(_player->Position() - back);
  _antagonist->MoveToState(EnemyState::CatchPlayer);
}

}  // namespace game
