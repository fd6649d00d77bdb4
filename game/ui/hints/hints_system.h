#pragma once
// HintsSystem: the project-wide hints model. It owns the table of hint states
// (one per definition of the hints data set, in set order), completes hints on
// game events, follows hinted items between scenes, unlocks hint parts after a
// rewarded video and takes part in the run progress ("GameProgress/Hints").
//
// - Clear (a new run) rebuilds the table from the definitions; off mobile it
//   also forgets every unlocked part and the run's unlock count.
// - TryLoad builds the table from the run file, in file order; a missing file,
//   an empty one or an id without a definition fails (the table is then
//   rebuilt from the definitions), so hint ids are part of the save format.
// - SetCompleted(id) raises OnHintDone; a hint completed through its links
//   raises only its state's OnHintCompleted.
// - UnlockHint: off mobile at most GetMaxHintsCount() parts per run (a further
//   unlock is ignored); on mobile no cap and the count stays. The unlocked
//   parts are written to "Hints/Hints" at once.
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "engine/scene/ref.h"
#include "game/base/serialization/progress_serializer.h"
#include "game/base/settings/platform_settings.h"
#include "game/base/utils/subscriptions.h"
#include "game/core/progress/items_tracking.h"
#include "game/core/run/game_state.h"
#include "game/publisher/rewarding.h"
#include "game/ui/hints/hint_state.h"
#include "game/ui/hints/hints_serializer.h"

namespace game {

class HintComponent;

// A part of a hint to unlock: the journal panel that shows it and the hint's state.
struct HintUnlock {
  engine::Ref<HintComponent> Component;
  std::shared_ptr<IHintState> State;
};

class HintsSystem : public IProgressSerializer, public engine::di::IDisposable {
public:
  static constexpr const char* OpenHintsCount = "OpenHintsCount";

  using Interfaces = engine::di::Interfaces<IProgressSerializer, IClearable>;
  using Inject = engine::di::Ctor<HintsSerializer&, ItemsTracking&, HintDataSet&, HintCountSet&, GameState&,
                                  PlatformSettings&>;
  HintsSystem(HintsSerializer& serializer, ItemsTracking& tracking, HintDataSet& dataSet, HintCountSet& hintCountSet,
              GameState& gameState, PlatformSettings& platformSettings);

  // What a watched video of a locked part grants.
  class HintReward : public IRewarding {
  public:
    HintReward(HintsSystem& hintsSystem, HintUnlock hintUnlock)
        : _hintsSystem(hintsSystem), _hintUnlock(std::move(hintUnlock)) {}
    void GetReward() override;

  private:
    HintsSystem& _hintsSystem;
    HintUnlock _hintUnlock;
  };

  engine::Event<IHintState&> OnHintUpdated;
  engine::Event<IHintState&> OnHintDone;
  engine::Event<> OnHintsUpdated;
  engine::Event<int> OnHintsCountUpdate;

  // The inner state of every entry, in table order.
  std::vector<std::shared_ptr<IExecutableHintState>> GetHints() const;
  int GetHintsNumber() const { return static_cast<int>(_hints.size()); }
  int GetCompletedHintsNumber() const;
  void SetCompleted(const std::string& id);
  // Refreshes the scenes of the named hints, then OnHintsUpdated (also when none matched).
  void UpdateSceneFor(std::span<const std::string> ids);
  // The same for one id, without OnHintsUpdated.
  void UpdateSceneFor(const std::string& id);
  void UpdateHint(HintState& state);
  // Every hint of the set takes the visualization, all parts opened when asked,
  // and the completed flag; then OnHintsUpdated.
  void SetVisualizationType(const HintDataSet* data, VisualizationType type, bool openAllComponents, bool completed);
  int GetMaxHintsCount() const;
  int GetCurrentOpenHints() const { return _openHintsCount; }
  int GetRemainingHints() const { return GetMaxHintsCount() - _openHintsCount; }
  void UnlockHint(const HintUnlock& unlock);

  bool Save() override;
  bool TryLoad() override;
  void Clear() override;
  void ClearTemporary();
  void Dispose() override { _subscriptions.UnsubscribeAll(); }

private:
  void ReplaceTable(HintsMap table);
  void SubscribeUpdates();
  void SetOpenHintsCount(int count);
  bool SaveOpening() const;

  HintsSerializer& _serializer;
  ItemsTracking& _tracking;
  HintDataSet& _dataSet;
  HintCountSet& _hintCountSet;
  GameState& _gameState;
  PlatformSettings& _platformSettings;
  Subscriptions _subscriptions;
  int _openHintsCount = 0;
  HintsMap _hints;
};

}  // namespace game
