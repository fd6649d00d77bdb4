/*
 * Runs the one-time drop of a ladder. The trigger callback checks the collider, fires the start
 * actions, starts the Fall coroutine without awaiting it and disposes in the same call, so the
 * object counts as used before the ladder is shown. Fall and the restore path OnDisposeInitialize
 * both end in ShowLadder, but only Fall runs the end actions.
 */
#include "game/world/obstacles/school_ladder.h"

#include <functional>

#include "engine/async/awaitables.h"
#include "engine/core/log.h"
#include "engine/scene/project_settings.h"
#include "game/base/utils/extension_utilities.h"
#include "game/world/obstacles/thrown_item.h"

namespace game {

void SchoolLadder::OnTriggerEnter(engine::Collider& other) {
  if (IsDisposed() || !IsThrownItem(other)) return;
  ExtensionUtilities::Invoke(_startInteraction);
  Fall().Forget();
  // Disposing here, not at the end of Fall, makes the check above turn away a second item that
  // enters while the ladder is still falling.
  Dispose();
  gameObject().SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
}

engine::Task<> SchoolLadder::Fall() {
  if (engine::LegacyAnimation* animation = _animation.Get()) {
    // When Play returns false there is nothing to wait for, and the ladder is shown straight away.
    if (animation->Play()) {
      // Named first: GCC 12 corrupts by-value captures of a lambda written inside co_await.
      std::function<bool()> playing = [animation = _animation] { return animation && animation->IsPlaying(); };
      co_await engine::WaitWhile(playing);
    }
  } else {
    engine::Log::Error("{0}: SchoolLadder has no animation; the ladder comes down at once", gameObject().Path());
  }
  ShowLadder();
  ExtensionUtilities::Invoke(_endAnimation);
}

void SchoolLadder::OnDisposeInitialize() {
  SetIsAvailable(false);
  // No animation runs on this path, so the parts are set to their end positions directly.
  if (engine::Transform* part = _ladderPartB.Get()) part->SetLocalPosition(_movingVecB);
  if (engine::Transform* part = _ladderPartC.Get()) part->SetLocalPosition(_movingVecC);
  ShowLadder();
  gameObject().SetLayer(engine::LayerMask::NameToLayer("Ignore Raycast"));
}

void SchoolLadder::ShowLadder() {
  if (engine::GameObject* ladder = _ladder.Get()) ladder->SetActive(true);
  if (engine::GameObject* link = _ladderClimbPointsLink.Get()) link->SetActive(true);
}

}  // namespace game
