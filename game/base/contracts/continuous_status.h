#pragma once
// What the pause needs to know about the current modal interaction (hiding,
// looking through, driving...): whether one runs and whether it shows the cursor.
namespace game {

class IContinuousStatus {
public:
  virtual ~IContinuousStatus() = default;
  virtual bool IsContinuous() const = 0;
  virtual bool ContinuousShowCursor() const = 0;
};

}  // namespace game
