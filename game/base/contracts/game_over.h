#pragma once
// Whether the run's game over is showing (no life left), for the audio that
// silences both musics on the pause page then.
namespace game {

class IGameOver {
public:
  virtual ~IGameOver() = default;
  virtual bool IsGameEnded() const = 0;
};

}  // namespace game
