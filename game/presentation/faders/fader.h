#pragma once
// Fader: an empty class with no fields and no operations; nothing uses it.
namespace game {

class Fader {};

}  // namespace game
