#pragma once
// The mouse cursor of desktop builds: whether it is locked to the view and
// whether it shows. Headless: stored state that tests and hosts read back.
#include "engine/core/enum_names.h"

namespace game {

enum class CursorLockMode { None, Locked, Confined };
ENGINE_ENUM(CursorLockMode, None, Locked, Confined)

class Cursor {
public:
  static CursorLockMode LockState();
  static void SetLockState(CursorLockMode mode);
  static bool Visible();
  static void SetVisible(bool visible);
  static void Reset();
};

}  // namespace game
