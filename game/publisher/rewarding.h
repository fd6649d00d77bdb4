#pragma once
// What a rewarded video grants once it was watched.
namespace game {

class IRewarding {
public:
  virtual ~IRewarding() = default;
  virtual void GetReward() = 0;
};

}  // namespace game
