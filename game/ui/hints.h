#pragma once
// The hints journal as far as the narrator, the hint cue and the plot need it.
// Stand-ins until the journal is built: HintsSystem keeps the number of hints
// and of completed ones, raises OnHintDone when a test or the content
// completes one, and keeps the last visualization asked for each hint set;
// HintsVisualizer raises OnHintChanged when told to.
#include <vector>

#include "engine/core/enum_names.h"
#include "engine/core/event.h"
#include "engine/scene/asset.h"

namespace game {

enum class VisualizationType { Visible = 0, Locked = 1, Hide = 2 };
ENGINE_ENUM(VisualizationType, Visible, Locked, Hide)

// A set of hints (the farm's states hold a prologue set and a main-game set).
class HintDataSet : public engine::Asset {
public:
  template <class V>
  void Fields(V&) {}
};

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

  // A set's hints take the visualization, all their parts opened or not, and the completed flag.
  struct Visualization {
    const HintDataSet* data;
    VisualizationType type;
    bool openAllComponents;
    bool completed;
  };
  void SetVisualizationType(const HintDataSet* data, VisualizationType type, bool openAllComponents, bool completed) {
    _visualizations.push_back({data, type, openAllComponents, completed});
    OnHintsUpdated.Raise();
  }
  // Every visualization asked, in order.
  const std::vector<Visualization>& Visualizations() const { return _visualizations; }

  engine::Event<> OnHintDone;
  engine::Event<> OnHintsUpdated;

private:
  std::vector<Visualization> _visualizations;
  int _hintsNumber = 0;
  int _completedHintsNumber = 0;
};

class HintsVisualizer {
public:
  void RaiseHintChanged() { OnHintChanged.Raise(); }
  engine::Event<> OnHintChanged;
};

}  // namespace game
