#pragma once
// ContiniousPermissions: what a modal interaction allows while it holds the
// player: the handlers that back, action and movement input reach (none for a
// missing one) and six flags read by the listeners of the interaction control.
// A record is never replaced: its Data holder rewrites it in place and raises
// OnChanged, so every subscription to it stays valid.
#include "engine/core/event.h"
#include "engine/scene/ref.h"
#include "game/player/input/movable.h"

namespace game {

class IReturnable {
public:
  virtual ~IReturnable() = default;
  virtual void Back() = 0;
};

class IActing {
public:
  virtual ~IActing() = default;
  virtual void Action() = 0;
};

class ContiniousPermissions : public IReturnable, public IActing, public IMovable {
public:
  ContiniousPermissions(IReturnable* returnable, IActing* acting, IMovable* movable, bool canAntagonistWatch,
                        bool isAntagonistEnabled, bool isSoundChanging, bool canInteract, bool canMoveCamera,
                        bool showCursor) {
    Assign(returnable, acting, movable, canAntagonistWatch, isAntagonistEnabled, isSoundChanging, canInteract,
           canMoveCamera, showCursor);
  }
  ContiniousPermissions(const ContiniousPermissions&) = delete;
  ContiniousPermissions& operator=(const ContiniousPermissions&) = delete;

  engine::Event<> OnChanged;

  bool CanAntagonistWatch = false;
  bool IsAntagonistEnabled = false;
  bool IsSoundChanging = false;
  bool CanInteract = false;
  bool CanMoveCamera = false;
  bool ShowCursor = false;

  bool CanReturn() const { return static_cast<bool>(_returnable); }
  bool CanAction() const { return static_cast<bool>(_acting); }
  bool CanMove() const { return static_cast<bool>(_movable); }

  void Back() override {
    if (IReturnable* r = _returnable.Get()) r->Back();
  }
  void Action() override {
    if (IActing* a = _acting.Get()) a->Action();
  }
  void Move(float forward, float side) override {
    if (IMovable* m = _movable.Get()) m->Move(forward, side);
  }

  class Data;

private:
  void Assign(IReturnable* returnable, IActing* acting, IMovable* movable, bool canAntagonistWatch,
              bool isAntagonistEnabled, bool isSoundChanging, bool canInteract, bool canMoveCamera, bool showCursor) {
    _returnable = returnable;
    _acting = acting;
    _movable = movable;
    CanAntagonistWatch = canAntagonistWatch;
    IsAntagonistEnabled = isAntagonistEnabled;
    IsSoundChanging = isSoundChanging;
    CanInteract = canInteract;
    CanMoveCamera = canMoveCamera;
    ShowCursor = showCursor;
  }

  // Handlers are held weakly: one destroyed with its object reads as absent.
  engine::Ref<IReturnable> _returnable;
  engine::Ref<IActing> _acting;
  engine::Ref<IMovable> _movable;
};

// The holder through which an interaction owns its one record.
class ContiniousPermissions::Data {
public:
  Data(IReturnable* returnable, IActing* acting, IMovable* movable, bool canAntagonistWatch, bool isAntagonistEnabled,
       bool isSoundChanging, bool canInteract, bool canMoveCamera, bool showCursor)
      : _permissions(returnable, acting, movable, canAntagonistWatch, isAntagonistEnabled, isSoundChanging,
                     canInteract, canMoveCamera, showCursor) {}

  ContiniousPermissions& Permissions() { return _permissions; }

  // Overwrites all nine values in place, then raises the record's OnChanged.
  void ChangeData(IReturnable* returnable, IActing* acting, IMovable* movable, bool canAntagonistWatch,
                  bool isAntagonistEnabled, bool isSoundChanging, bool canInteract, bool canMoveCamera,
                  bool showCursor) {
    _permissions.Assign(returnable, acting, movable, canAntagonistWatch, isAntagonistEnabled, isSoundChanging,
                        canInteract, canMoveCamera, showCursor);
    _permissions.OnChanged.Raise();
  }

private:
  ContiniousPermissions _permissions;
};

}  // namespace game
