#include "game/player/triggers/event_listeners.h"

#include "game/base/utils/extension_utilities.h"

namespace game {

void StartEndListener::OnEnable() {
  if (engine::Event<>* start = StartEvent()) _startToken = start->Subscribe([this] { Run(_startAnimation); });
  if (engine::Event<>* end = EndEvent()) _endToken = end->Subscribe([this] { Run(_endAnimation); });
}

void StartEndListener::OnDisable() {
  // The observed object is looked up again: one that is gone took its events along.
  if (engine::Event<>* start = StartEvent()) start->Unsubscribe(_startToken);
  if (engine::Event<>* end = EndEvent()) end->Unsubscribe(_endToken);
}

void StartEndListener::Run(const std::vector<engine::InterfaceRef<IEvent>>& events) const {
  if (_isAvailable) ExtensionUtilities::Invoke(events);
}

void CutsceneEvents::Initialize() {
  ExtensionUtilities::Invoke(_initEvents);
  _isAvailable = true;
}

}  // namespace game
