#pragma once
// The page changes as the pause and the music hear them, raised by a test.
#include "game/base/contracts/page_changer.h"

namespace testing_support {

class FakePageChanger : public game::IPageChanger {
public:
  engine::Event<game::GamePageType>& StateChanged() override { return OnStateChanged; }
  void ChangePage(game::GamePageType page) { OnStateChanged.Raise(page); }
  engine::Event<game::GamePageType> OnStateChanged;
};

}  // namespace testing_support
