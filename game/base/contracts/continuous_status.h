#pragma once
// What the pause and the pages need of the current modal interaction (hiding,
// looking through, driving...): whether one runs, whether it shows the cursor,
// and the back request that a pause request becomes while one runs.
namespace game {

class IContinuousStatus {
public:
  virtual ~IContinuousStatus() = default;
  virtual bool IsContinuous() const = 0;
  virtual bool ContinuousShowCursor() const = 0;
  virtual void Back() = 0;
};

}  // namespace game
