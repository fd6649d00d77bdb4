#pragma once
// Intro: the menu's first-run intro; OnIntro is raised when it starts playing.
// Stand-in until the menu's intro is built: nothing plays; Play only raises it.
#include "engine/core/event.h"

namespace game {

class Intro {
public:
  void Play() { OnIntro.Raise(); }
  engine::Event<> OnIntro;
};

}  // namespace game
