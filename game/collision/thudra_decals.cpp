/*
 * Leaves pooled marks where objects touch and gets them back before the objects they stick to are
 * destroyed. The interaction asset fills a result with a template and an interval; processing it
 * takes a decal from the template's pool and places it, and later refreshes place more as the
 * interval comes due. A decal stuck to an object is linked both ways, by its parentObject and by
 * the list in that object's manager, and the two must change together. Retrieving or freeing a
 * decal therefore breaks that link first.
 */
#include "game/collision/thudra_decals.h"

#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/scene_manager.h"
#include "game/collision/engine_local.h"
#include "game/collision/thudra_objects.h"

namespace game {

using engine::Vector3;

// ---------------------------------------------------------------- decal

void ThudraDecal::SetupDecal(const DecalInteractionResult& result, const Vector3& point, const Vector3& normal) {
  engine::Transform& t = transform();
  // Lifts the decal off the surface along the normal: on a floor at height 0 with the default
  // distance it sits at 0.01, so the two do not coincide.
  Vector3 position = point + normal * _decalDistance;
  switch (_rotationMode) {
    case DecalRotationMode::AlignToNormalRandom:
      t.SetPositionAndRotation(position, AlignmentAxisUtilities::GetRotationForAlignment(_axis, normal));
      // Must follow the alignment, because it turns the rotation the transform already has.
      rotateRandom();
      break;
    case DecalRotationMode::AlignToNormalAndVelocity:
      t.SetPositionAndRotation(position,
                               AlignmentAxisUtilities::GetVelocityRotation(_axis, normal, result.OriginalData.Velocity));
      break;
    default:
      t.SetPositionAndRotation(position, AlignmentAxisUtilities::GetRotationForAlignment(_axis, normal));
      break;
  }
  engine::GameObject* other = result.OriginalData.OtherObject.Get();
  if (_parentToObject && other) {
    t.SetParent(&other->transform(), true);
    // Decals on the same object share one manager, added when the first of them sticks.
    ThudraDecalManager& manager = other->GetOrAddComponent<ThudraDecalManager>(true);
    parentObject = &manager;
    manager.AddDecal(*this);
  } else {
    // Returns a reused decal to its original parent, so it does not go on following an object this
    // placement does not stick to.
    t.SetParent(OriginalParent(), true);
  }
}

void ThudraDecal::rotateRandom() {
  bool aboutY = _axis == AlignmentAxis::YDown || _axis == AlignmentAxis::YUp;
  float angle = engine::Random::Range(0.0f, 360.0f);
  engine::Transform& t = transform();
  // Multiplying on the right turns the decal in its own frame, so the axis aligned with the
  // surface normal stays aligned. On the left, the turn would be about a world axis and could tilt
  // the decal off the surface.
  t.SetRotation(t.Rotation() * engine::math::AngleAxis(angle, aboutY ? engine::math::kUp : engine::math::kForward));
}

void ThudraDecal::LeaveManager() {
  // Harmless when repeated: with no manager there is nothing to remove, and the reference is null
  // afterwards.
  if (ThudraDecalManager* manager = parentObject.Get()) manager->RemoveDecal(*this);
  parentObject = nullptr;
}

void ThudraDecal::Retrieve(std::int32_t priority) {
  // A pool that falls back to its oldest object can hand out a decal that is still stuck
  // somewhere. If the old manager kept it listed, destroying that object would free the decal
  // while it marks another surface.
  LeaveManager();
  PooledObject::Retrieve(priority);
}

void ThudraDecal::MakeAvailable() {
  LeaveManager();
  PooledObject::MakeAvailable();
}

// ---------------------------------------------------------------- manager

void ThudraDecalManager::RemoveDecal(ThudraDecalBase& decal) {
  for (auto it = attachedDecals.begin(); it != attachedDecals.end(); ++it)
    if (it->Get() == &decal) {
      // Erasing invalidates the iterator, so the loop has to end here.
      attachedDecals.erase(it);
      return;
    }
}

void ThudraDecalManager::ReleaseAllDecals() {
  // Each decal is taken off before it is made available, so a decal that does
  // not remove itself cannot hold the loop, and one already gone is skipped.
  while (!attachedDecals.empty()) {
    // Copied, since the erase below destroys the list's own element. Erasing before MakeAvailable
    // also matters because that call can come back into RemoveDecal and change the same list.
    engine::Ref<ThudraDecalBase> first = attachedDecals.front();
    attachedDecals.erase(attachedDecals.begin());
    if (ThudraDecalBase* decal = first.Get()) decal->MakeAvailable();
  }
}

void ThudraDecalManager::OnDestroy() {
  // While the application quits nothing is moved about: the decals go with the scene.
  if (!suppressDestroyEvent) ReleaseAllDecals();
}

// ---------------------------------------------------------------- pool

ThudraDecalPool::Group& ThudraDecalPool::poolGroup() { return EngineLocal<Group>(); }

void ThudraDecalPool::PreloadPoolForDecal(const engine::TemplateRef<ThudraDecalBase>& t) {
  ThudraDecalPool* pool = nullptr;
  // Called for its side effect of creating the pool; the returned pointer is not needed.
  poolGroup().GetOrCreatePool(t, pool);
}

ThudraDecalBase* ThudraDecalPool::CreateDecal(const DecalInteractionResult& result, const Vector3& point,
                                              const Vector3& normal) {
  ThudraDecalBase* decal = poolGroup().Take(result.DecalTemplate, 0);
  if (decal) decal->SetupDecal(result, point, normal);
  return decal;
}

void ThudraDecalPool::ReturnAllDecalsToPools() { poolGroup().ReturnAllObjectsToPools(); }

void ThudraDecalPool::Awake() {
  // Remembered so that OnDestroy can tell whether the manager it subscribed to is still the
  // current one. With no manager there is no subscription, and the pool is not refilled after
  // loads.
  scenes = engine::SceneManager::Current();
  if (scenes) sceneLoaded = scenes->sceneLoaded.Subscribe([this](engine::Scene&, engine::LoadSceneMode) { RefillDestroyed(); });
}

void ThudraDecalPool::OnDestroy() {
  // The scene manager goes before the objects that outlive it.
  if (scenes && scenes == engine::SceneManager::Current()) scenes->sceneLoaded.Unsubscribe(sceneLoaded);
  scenes = nullptr;
  ObjectPool<ThudraDecalBase>::OnDestroy();
  poolGroup().Remove(*this);
}

// ---------------------------------------------------------------- result

engine::Event<DecalInteractionResult&>& DecalInteractionResult::OnInteractionProcessed() {
  return EngineLocal<engine::Event<DecalInteractionResult&>>();
}

void DecalInteractionResult::Process(IThudraObject* p) {
  parent = p;
  // May be null when the pool has no decal to give; the result still counts as alive and can place
  // one at a later refresh.
  _decal = ThudraDecalPool::CreateDecal(*this, OriginalData.Point, OriginalData.Normal);
  alive = true;
  // A result taken from its pool again starts counting from 0.
  interval.Start(CreationInterval, OriginalData.Point);
  // Raised even if no decal was placed, so listeners must allow for a null Decal(). It comes
  // before Dispose, which clears the template.
  auto& processed = OnInteractionProcessed();
  if (!processed.Empty()) processed.Raise(*this);
  if (IsCollision()) Dispose();
}

void DecalInteractionResult::KeepAlive(IContinuousInteractionResult& newResult) {
  auto* newer = dynamic_cast<DecalInteractionResult*>(&newResult);
  if (!newer) return;
  // Set by the refresh itself, whether or not a decal is due, so a slow contact stays alive
  // between marks.
  alive = true;
  // With a distance interval of 0.5 and a start at 0, a refresh at 0.3 places nothing and one at
  // 0.6 places a decal. Due is asked first, even when the newer result turns out to be invalid.
  if (interval.Due(CreationIntervalType, CreationInterval, newer->OriginalData.Point) && newer->IsValid())
    // The decal reads this result's record as it stood before the refresh.
    _decal = ThudraDecalPool::CreateDecal(*this, newer->OriginalData.Point, newer->OriginalData.Normal);
  // Kept for the next placement, which takes its velocity and other object from this record.
  OriginalData = newer->OriginalData;
}

void DecalInteractionResult::Dispose() {
  parent = nullptr;
  // Clearing the template makes the result invalid until it is filled again. The reference to the
  // last decal stays, so Decal() can still return it until the next Process.
  DecalTemplate = {};
  isAvailable = true;
}

// ---------------------------------------------------------------- interaction asset

IInteractionResult* ThudraDecalInteraction::GetInteractionResult(const InteractionData& record) {
  auto* result = TakeResult<DecalInteractionResult>(
      record, ShouldPlace(record.InteractionType, _createOnHit, _createOnSlide, _createOnRoll), interactionResultPoolKey);
  if (!result) return nullptr;
  // Set on every take, because Dispose cleared the template and the pooled result may last have
  // served another asset with a different interval.
  result->DecalTemplate = _decalObjectTemplate;
  result->CreationInterval = _creationInterval;
  result->CreationIntervalType = _creationIntervalType;
  return result;
}

void ThudraDecalInteraction::Preload() {
  ThudraDecalPool::PreloadPoolForDecal(_decalObjectTemplate);
  // Uses the same key as GetInteractionResult, so the results made here are the ones it later
  // takes.
  ThudraManagerInstance::CreateInteractionResultPool<DecalInteractionResult>(interactionResultPoolKey);
}

}  // namespace game
