/*
 * Swaps the menu toy between a posed model and a physics body, showing one and hiding the other.
 */
#include "game/ui/menu/menu_decor.h"

#include "engine/scene/game_object.h"

namespace game {

void MenuHare::OnDropAnimation() {
  if (!_rigidbody || !_toyFake) return;
  // The pose is copied before the swap, so the fall begins exactly where the model stood.
  _rigidbody->transform().SetPositionAndRotation(_toyFake->Position(), _toyFake->Rotation());
  _toyFake->gameObject().SetActive(false);
  _rigidbody->gameObject().SetActive(true);
  _rigidbody->SetIsKinematic(false);
}

void MenuHare::ResetToy() {
  if (!_rigidbody || !_toyFake) return;
  _rigidbody->SetIsKinematic(true);
  _rigidbody->gameObject().SetActive(false);
  _toyFake->gameObject().SetActive(true);
}

void MenuHare::OnEnable() {
  if (_gameObjectTrigger && _subscriptions.Count() == 0)
    _subscriptions.Add(Subscribe(_gameObjectTrigger->OnObjectEnter, [this] { ResetToy(); }));
}

}  // namespace game
