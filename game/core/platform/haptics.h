#pragma once
// The global switch of the haptics library: when off, no vibration plays.
namespace game {

class Haptics {
public:
  static bool IsEnabled();
  static void SetEnabled(bool enabled);
  static void Reset();
};

}  // namespace game
