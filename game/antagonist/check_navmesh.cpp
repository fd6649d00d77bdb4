/*
 * Polls the player's position from Initialize until Dispose cancels the token, and answers point
 * queries through the same static test.
 */
#include "game/antagonist/check_navmesh.h"

#include "engine/async/awaitables.h"
#include "engine/navigation/nav_mesh.h"

namespace game {

CheckNavmesh::CheckNavmesh(Player& player) : _player(player), _token(std::make_unique<engine::CancellationTokenSource>()) {}

void CheckNavmesh::Initialize() { Poll(_token->Token()).Forget(); }

void CheckNavmesh::Dispose() { AsyncExtensions::CancelAndDispose(_token); }

engine::Task<> CheckNavmesh::Poll(engine::CancellationToken token) {
  while (!token.IsCancellationRequested()) {
    const bool atNavmesh = CheckPosition(_player.Position(), 0.25f);
    // The flag starts false, so a player already on the mesh raises the event on the first pass.
    if (atNavmesh != _playerAtNavmesh) {
      _playerAtNavmesh = atNavmesh;
      OnPositionAtNavmeshChanged.Raise();
    }
    co_await engine::DelayFrame(5, token);
  }
}

bool CheckNavmesh::CheckPosition(const engine::Vector3& position, float distance) {
  engine::Vector3 closest;
  return CheckPosition(position, distance, closest);
}

// `closest` is written only on success; on false the caller's value stays as it was.
bool CheckNavmesh::CheckPosition(const engine::Vector3& position, float distance, engine::Vector3& closest) {
  const int area = engine::NavMesh::GetAreaFromName("Walkable");
  // A negative index means no such area, and shifting by it below would be undefined. Index 3, for
  // example, gives mask 8.
  if (area < 0) return false;
  engine::NavMeshHit hit;
  if (!engine::NavMesh::SamplePosition(position, hit, distance, 1 << area)) return false;
  closest = hit.position;
  return true;
}

}  // namespace game
