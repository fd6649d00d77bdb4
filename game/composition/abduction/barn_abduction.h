#pragma once
// BarnAbduction: the barn as an abduction place. SetFirstAbduction marks the
// next barn abductions as first ones (the lair's first plot state).
// Stand-in until the barn's own sequence is built: its sequence only runs the
// place's events.
#include "game/antagonist/abducting.h"

namespace game {

class BarnAbduction : public BaseAbduction {
public:
  using Interfaces = engine::di::Interfaces<IAbducting>;

  game::AbductionType AbductionType() const override { return AbductionType::Barn; }
  void SetFirstAbduction() { _isFirst = true; }
  bool IsFirst() const { return _isFirst; }

  template <class V>
  void Fields(V& v) {
    BaseAbduction::Fields(v);
  }

protected:
  engine::Task<> OnAbduct(Player& player, const AbductionEvents& events) override;

private:
  bool _isFirst = false;
};

}  // namespace game
