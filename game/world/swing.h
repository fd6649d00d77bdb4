#pragma once
// Swing: the swing's movement receiver as its ride uses it. Enter and Exit fail
// when called out of order; ToDefault resets it at once; a push needs the
// forward axis at _inputMinLimit or more and waits for the next LaunchProjectile
// or Exit; Land stands for the launched projectile's collision and raises
// OnProjectileCollision. Stand-in until the world's mechanisms are built: no
// body, camera or projectile moves.
#include <cmath>
#include <stdexcept>

#include "engine/core/event.h"
#include "engine/di/inject.h"
#include "engine/scene/component.h"
#include "game/player/input/movable.h"

namespace game {

class Swing : public engine::Component, public IMovable {
public:
  using Interfaces = engine::di::Interfaces<IMovable>;

  engine::Event<> OnProjectileCollision;

  bool IsEntered() const { return _entered; }
  bool IsLaunched() const { return _launched; }
  int Pushes() const { return _pushes; }

  void Enter() {
    if (_entered) throw std::logic_error("The swing is already entered");
    _entered = true;
  }
  void Exit() {
    if (!_entered) throw std::logic_error("The swing is not entered");
    _entered = _pushed = _launched = false;
  }
  void ToDefault() { _entered = _pushed = _launched = false; }
  void Move(float forward, float) override {
    if (_pushed || std::abs(forward) < _inputMinLimit) return;
    _pushed = true;
    ++_pushes;
  }
  void LaunchProjectile() {
    _launched = true;
    _pushed = false;
  }
  void Land() {
    if (_launched) OnProjectileCollision.Raise();
  }

  template <class V>
  void Fields(V& v) {
    v("_inputMinLimit", _inputMinLimit);
  }

private:
  float _inputMinLimit = 0.9f;
  bool _entered = false, _pushed = false, _launched = false;
  int _pushes = 0;
};

}  // namespace game
