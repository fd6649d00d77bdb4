#pragma once
// The run-time state of one hint and the state that completes it from its links.
//
// HintState: done or not, how the journal shows it, the scene of its item and
// which of its parts are unlocked. Done only goes from false to true; a change
// of the visualization raises OnVisualizationChanged, a completion
// OnHintCompleted.
// LinksHintState: a hint's state with the states of its linked hints. When
// every linked state is done it completes its own state (not for a Hide state,
// never for a hint without links). Its OnVisualizationChanged re-raises its own
// state's with itself as the argument. Dispose (also on destruction) removes
// its handlers.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"
#include "game/base/utils/subscriptions.h"
#include "game/ui/hints/hint_data.h"

namespace game {

class IHintState {
public:
  virtual ~IHintState() = default;
  virtual engine::Event<IHintState&>& OnVisualizationChanged() = 0;
  virtual const game::HintData& HintData() const = 0;
  virtual game::VisualizationType VisualizationType() const = 0;
  virtual const std::string& ScenePath() const = 0;
  virtual const std::string& Id() const = 0;
  virtual const HintOpening& Opening() const = 0;
};

class IExecutableHintState : public virtual IHintState {
public:
  virtual engine::Event<>& OnHintCompleted() = 0;
  virtual bool Done() const = 0;
};

class HintState : public IExecutableHintState {
public:
  // A fresh state: the definition's default visualization, not done.
  HintState(const game::HintData& hintData, HintOpening opening, std::string scenePath);
  HintState(const game::HintData& hintData, HintOpening opening, std::string scenePath, bool done,
            game::VisualizationType visualization);

  engine::Event<>& OnHintCompleted() override { return _onHintCompleted; }
  bool Done() const override { return _done; }
  engine::Event<IHintState&>& OnVisualizationChanged() override { return _onVisualizationChanged; }
  const game::HintData& HintData() const override { return *_hintData; }
  game::VisualizationType VisualizationType() const override { return _visualizationType; }
  const std::string& ScenePath() const override { return _scenePath; }
  const std::string& Id() const override { return _hintData->Id(); }
  const HintOpening& Opening() const override { return _opening; }
  std::vector<std::string> GetLinksKeys() const { return _hintData->GetLinksKeys(); }

  void ChangeDescriptionOpening(bool open) { _opening.IsDescriptionOpen = open; }
  void ChangeSceneOpening(bool open) { _opening.IsSceneOpen = open; }
  void ChangeLinksOpening(bool open) { _opening.IsLinksOpen = open; }
  void SetScene(std::string scenePath) { _scenePath = std::move(scenePath); }
  // Nothing when already done or `done` is false; else done, then OnHintCompleted.
  void SetCompleted(bool done);
  // Nothing when unchanged; else stored, then OnVisualizationChanged.
  void SetVisualizationType(game::VisualizationType type);

private:
  engine::Event<IHintState&> _onVisualizationChanged;
  engine::Event<> _onHintCompleted;
  const game::HintData* _hintData;
  HintOpening _opening;
  game::VisualizationType _visualizationType;
  std::string _scenePath;
  bool _done;
};

using HintStatePtr = std::shared_ptr<HintState>;

class LinksHintState : public IHintState {
public:
  LinksHintState(HintStatePtr hintState, std::vector<HintStatePtr> links);
  ~LinksHintState() override { Dispose(); }
  LinksHintState(const LinksHintState&) = delete;
  LinksHintState& operator=(const LinksHintState&) = delete;

  engine::Event<IHintState&>& OnVisualizationChanged() override { return _onVisualizationChanged; }
  const game::HintData& HintData() const override { return _hintState->HintData(); }
  game::VisualizationType VisualizationType() const override { return _hintState->VisualizationType(); }
  const std::string& ScenePath() const override { return _hintState->ScenePath(); }
  const std::string& Id() const override { return _hintState->Id(); }
  const HintOpening& Opening() const override { return _hintState->Opening(); }
  const HintStatePtr& GetHintState() const { return _hintState; }
  const std::vector<HintStatePtr>& Links() const { return _links; }

  void SetCompleted(bool done) { _hintState->SetCompleted(done); }
  void TryComplete();
  void ChangeVisualization() { _onVisualizationChanged.Raise(*this); }
  void Dispose() { _subscriptions.UnsubscribeAll(); }

private:
  engine::Event<IHintState&> _onVisualizationChanged;
  HintStatePtr _hintState;
  std::vector<HintStatePtr> _links;
  Subscriptions _subscriptions;
};

using LinksHintStatePtr = std::shared_ptr<LinksHintState>;

// A handler on a state's OnVisualizationChanged, removed by Unsubscribe.
class HintStateSubscribtion : public ISubscription {
public:
  HintStateSubscribtion(IHintState& state, std::function<void(IHintState&)> handler)
      : _inner(state.OnVisualizationChanged(), std::move(handler)) {}
  void Unsubscribe() override { _inner.Unsubscribe(); }

private:
  EventSubscription<engine::Event<IHintState&>, IHintState&> _inner;
};

}  // namespace game
