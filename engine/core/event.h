#pragma once
// Multicast event. Handlers run in subscription order as it stood when the raise
// began: a handler added during a raise is not called in it; a handler removed
// during a raise is skipped if it has not run yet. An exception from a handler
// leaves the raise at once. The same callable subscribed twice is called twice.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct EventToken {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
public:
  using Handler = std::function<void(Args...)>;

  Event() = default;
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  EventToken Subscribe(Handler handler) {
    EventToken token{++nextId_};
    entries_.push_back({token.id, std::make_unique<Handler>(std::move(handler))});
    return token;
  }

  // Binds a member function of an object that outlives its subscription.
  template <class T>
  EventToken Subscribe(T* object, void (T::*method)(Args...)) {
    return Subscribe([object, method](Args... args) { (object->*method)(std::forward<Args>(args)...); });
  }

  // Removes one subscription; false when the token is unknown or already removed.
  bool Unsubscribe(EventToken token) {
    for (auto& e : entries_) {
      if (e.id == token.id && e.id != 0) {
        if (raising_ > 0) {
          e.id = 0;  // skipped by running raises, erased when they end
          dirty_ = true;
        } else {
          entries_.erase(entries_.begin() + (&e - entries_.data()));
        }
        return true;
      }
    }
    return false;
  }

  void Clear() {
    if (raising_ > 0) {
      for (auto& e : entries_) e.id = 0;
      dirty_ = true;
    } else {
      entries_.clear();
    }
  }

  void Raise(Args... args) {
    const std::size_t count = entries_.size();
    ++raising_;
    struct Guard {
      Event* self;
      ~Guard() {
        if (--self->raising_ == 0 && self->dirty_) self->Compact();
      }
    } guard{this};
    for (std::size_t i = 0; i < count; ++i) {
      if (entries_[i].id == 0) continue;
      // Handlers live on the heap: a subscription made now may reallocate the list,
      // and one removed now is only erased once every raise has ended.
      Handler* h = entries_[i].handler.get();
      (*h)(args...);
    }
  }

  void operator()(Args... args) { Raise(std::forward<Args>(args)...); }

  std::size_t Count() const {
    std::size_t n = 0;
    for (auto& e : entries_) n += e.id != 0;
    return n;
  }
  bool Empty() const { return Count() == 0; }

private:
  struct Entry {
    std::uint64_t id;
    std::unique_ptr<Handler> handler;
  };
  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.id == 0; });
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  std::uint64_t nextId_ = 0;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
