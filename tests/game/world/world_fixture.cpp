/*
 * Lets a fitting tool open a lock with its key model; without a model it still reports the fit.
 */
#include "tests/game/world/world_fixture.h"

#include "game/world/doors/one_shot_doors.h"

namespace game::world_test {

bool Tool::TryApplyTo(Lock& lock, Player&) {
  if (fits && keyModel) lock.Unlock(*keyModel);
  return fits;
}

}  // namespace game::world_test
