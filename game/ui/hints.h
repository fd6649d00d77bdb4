#pragma once
// The hints journal as far as the narrator and the hint cue need it.
// Stand-ins until the journal is built: HintsSystem keeps the number of hints
// and of completed ones and raises OnHintDone when a test or the content
// completes one; HintsVisualizer raises OnHintChanged when told to.
#include "engine/core/event.h"

namespace game {

class HintsSystem {
public:
  int GetHintsNumber() const { return _hintsNumber; }
  int GetCompletedHintsNumber() const { return _completedHintsNumber; }
  void SetHintsNumber(int number) { _hintsNumber = number; }
  // One more hint completed, then OnHintDone.
  void CompleteHint() {
    ++_completedHintsNumber;
    OnHintDone.Raise();
  }

  engine::Event<> OnHintDone;

private:
  int _hintsNumber = 0;
  int _completedHintsNumber = 0;
};

class HintsVisualizer {
public:
  void RaiseHintChanged() { OnHintChanged.Raise(); }
  engine::Event<> OnHintChanged;
};

}  // namespace game
