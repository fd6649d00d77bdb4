#pragma once
// ChangeAntagonistSpeed: gives the agent the attentiveness-scaled speed at scene
// start and when a chase starts, begins to end or resumes; at no other time.
#include "engine/di/inject.h"
#include "engine/di/roles.h"
#include "game/antagonist/antagonist_body.h"
#include "game/antagonist/antagonist_stats.h"
#include "game/antagonist/chase.h"

namespace game {

class ChangeAntagonistSpeed : public engine::di::IInitializable, public engine::di::IDisposable {
public:
  using Inject = engine::di::Ctor<AntagonistBody&, AntagonistStats&, Chase&>;
  ChangeAntagonistSpeed(AntagonistBody& body, AntagonistStats& stats, Chase& chase);

  void Initialize() override { SetSpeed(); }
  void Dispose() override;

private:
  void SetSpeed();

  AntagonistBody& _body;
  AntagonistStats& _stats;
  Chase& _chase;
  engine::EventToken _started, _ending, _resume;
};

}  // namespace game
