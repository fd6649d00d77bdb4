#pragma once
// Small doubles the game's tests share: a log of named events, scene actions
// that count their runs, and a player whose plays run until they are told.
#include <memory>
#include <string>
#include <vector>

#include "engine/async/task_completion_source.h"
#include "engine/scene/content_refs.h"
#include "game/base/contracts/scene_event.h"
#include "game/base/ui/messenger.h"
#include "game/presentation/animations/base_animation.h"

namespace testing_support {

// What happened, in order; Take() joins it with ", " and starts over.
class EventLog {
public:
  void Add(std::string event) { _events.push_back(std::move(event)); }
  std::string Take() {
    std::string all;
    for (const std::string& e : _events) all += (all.empty() ? "" : ", ") + e;
    _events.clear();
    return all;
  }

private:
  std::vector<std::string> _events;
};

// A scene action that counts its runs and answers as told.
struct CountingEvent : game::IEvent {
  CountingEvent(int& count, bool result) : count(count), result(result) {}
  bool TryInvoke() override {
    ++count;
    return result;
  }
  int& count;
  bool result;
};

// A list of one counting action, as content would hold it.
inline std::vector<engine::InterfaceRef<game::IEvent>> CountingEvents(int& count, bool result = true) {
  std::vector<engine::InterfaceRef<game::IEvent>> events;
  events.emplace_back(std::make_unique<CountingEvent>(count, result));
  return events;
}

// A player whose play runs until Finish, Skip (a cancelled token skips it) or Stop.
class HeldAnimation : public game::BaseAnimation {
public:
  int plays = 0, skips = 0;
  bool Running() const { return _run && !_run->IsCompleted(); }
  void Finish() {
    if (_run) _run->TrySetResult();
  }

protected:
  engine::Task<> OnPlay() override {
    ++plays;
    _run = std::make_shared<engine::TaskCompletionSource<>>();
    auto run = _run;
    co_await run->GetTask();
  }
  void OnSkip() override {
    ++skips;
    Finish();
  }
  void OnStop() override { Finish(); }

private:
  std::shared_ptr<engine::TaskCompletionSource<>> _run;
};

// Message lines that draw nothing: a messenger without the scene's view.
struct SilentMessageLines : game::IMessageBehaviour {
  void ShowViewMessage(const engine::localization::LocalizedString&) override {}
  void HideViewMessage() override {}
  void ShowDialogMessage(const engine::localization::LocalizedString&) override {}
  void HideDialogMessage() override {}
  void ShowSystemMessage(const engine::localization::LocalizedString&) override {}
  void HideSystemMessage() override {}
  void Dispose() override {}
};

}  // namespace testing_support
