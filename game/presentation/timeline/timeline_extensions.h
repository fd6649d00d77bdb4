#pragma once
// Timeline helpers for code without an object of its own.
#include "engine/timeline/playable_director.h"

namespace game {

struct TimelineExtensions {
  // Plays `director` backwards on ExtensionObject's frames: its update mode goes
  // to manual; from either end it starts at the end, from mid-way where it rests;
  // at the end of each frame the time steps back by the frame's scaled delta and
  // is evaluated; at 0 it is evaluated there, the update mode comes back and the
  // director stops. Logs an error and does nothing without an ExtensionObject.
  static void ReversePlay(engine::PlayableDirector& director);

  // Equal as floats: |a − b| ≤ 1e-6 × max(|a|, |b|), so at 0 only exact equality counts.
  static bool ApproxEquals(double a, float b);
  static bool ApproxEquals(double a, double b);
};

}  // namespace game
