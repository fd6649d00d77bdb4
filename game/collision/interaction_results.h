#pragma once
// What interaction assets make of a record: results. One-shot results are
// processed and disposed at once; continuous ones (slides, rolls) live in the
// manager's slots while they are refreshed. Results are pooled plain objects:
// users never delete them, Dispose returns them to their pool.
#include <cstdint>
#include <memory>
#include <typeinfo>
#include <vector>

namespace game {

class IThudraObject;

class IPoolable {
public:
  virtual ~IPoolable() = default;
  virtual void Retrieve() = 0;
  virtual void MakeAvailable() = 0;
  virtual bool IsAvailable() const = 0;
};

class IInteractionResult {
public:
  virtual ~IInteractionResult() = default;
  // Worth processing.
  virtual bool IsValid() const = 0;
  // `parent`: the physics object of the record's own side (may be null).
  virtual void Process(IThudraObject* parent) = 0;
  // Releases the result and returns it to its pool.
  virtual void Dispose() = 0;
};

class IContinuousInteractionResult : public IInteractionResult {
public:
  virtual std::int64_t Key() const = 0;
  virtual void SetKey(std::int64_t key) = 0;
  virtual bool IsAlive() = 0;
  // Once per physics step while the result holds a slot.
  virtual void StepUpdate() = 0;
  // Refreshes this live result with a newer result of the same key.
  virtual void KeepAlive(IContinuousInteractionResult& newResult) = 0;
};

// A pool of plain results of one class. It grows when short of free results and
// never shrinks; a freed result is handed out again.
class ClassPool {
public:
  explicit ClassPool(const std::type_info& type) : _elementType(&type) {}

  const std::type_info& ElementType() const { return *_elementType; }
  std::size_t Size() const { return pooledObjects.size(); }

  // A free T (the scan starts where the last free one was found), else a new one.
  // T must be the pool's element type.
  template <class T>
  T& GetObject() {
    std::size_t n = pooledObjects.size();
    for (std::size_t step = 0; step < n; ++step) {
      std::size_t i = (lastAvailable + step) % n;
      if (pooledObjects[i]->IsAvailable()) {
        lastAvailable = i;
        pooledObjects[i]->Retrieve();
        return static_cast<T&>(*pooledObjects[i]);
      }
    }
    auto made = std::make_unique<T>();
    T& result = *made;
    result.Retrieve();
    pooledObjects.push_back(std::move(made));
    return result;
  }

private:
  const std::type_info* _elementType;
  std::vector<std::unique_ptr<IPoolable>> pooledObjects;
  std::size_t lastAvailable = 0;
};

}  // namespace game
