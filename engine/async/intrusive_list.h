#pragma once
// A doubly linked list threaded through its elements. Waits, awaiters and owned
// coroutines live in coroutine frames; linking them in place lets a frame that is
// destroyed unlink itself in O(1), wherever it is queued.
#include <cstddef>

namespace engine::detail {

// One link of an element; `Tag` lets an element sit in several lists at once.
// A hook unlinks itself when destroyed; copies start unlinked.
template <class Tag>
struct Hook {
  Hook* prev = nullptr;
  Hook* next = nullptr;

  Hook() = default;
  Hook(const Hook&) noexcept {}
  Hook& operator=(const Hook&) noexcept { return *this; }
  ~Hook() { Unlink(); }

  bool IsLinked() const { return next != nullptr; }
  void Unlink() noexcept {
    if (!next) return;
    prev->next = next;
    next->prev = prev;
    prev = next = nullptr;
  }
  // Links `node` right after this hook.
  void InsertAfter(Hook& node) noexcept {
    node.prev = this;
    node.next = next;
    next->prev = &node;
    next = &node;
  }
};

// Circular list with a sentinel. T derives from Hook<Tag>. Destroying the list
// unlinks every element it still holds.
template <class T, class Tag>
class IntrusiveList {
public:
  using Link = Hook<Tag>;

  IntrusiveList() noexcept { head_.prev = head_.next = &head_; }
  IntrusiveList(const IntrusiveList&) = delete;
  IntrusiveList& operator=(const IntrusiveList&) = delete;
  ~IntrusiveList() {
    Clear();
    head_.prev = head_.next = nullptr;
  }

  bool Empty() const { return head_.next == &head_; }
  void PushBack(Link& node) noexcept { head_.prev->InsertAfter(node); }
  T* Front() { return Empty() ? nullptr : static_cast<T*>(head_.next); }
  T* PopFront() noexcept {
    if (Empty()) return nullptr;
    Link* node = head_.next;
    node->Unlink();
    return static_cast<T*>(node);
  }
  // Moves every element of `other` to the back of this list, keeping their order.
  void Splice(IntrusiveList& other) noexcept {
    if (other.Empty()) return;
    Link* first = other.head_.next;
    Link* last = other.head_.prev;
    other.head_.prev = other.head_.next = &other.head_;
    first->prev = head_.prev;
    head_.prev->next = first;
    last->next = &head_;
    head_.prev = last;
  }
  void Clear() noexcept {
    while (!Empty()) head_.next->Unlink();
  }
  template <class F>
  void ForEach(F&& f) {
    for (Link* node = head_.next; node != &head_; node = node->next) f(*static_cast<T*>(node));
  }
  std::size_t Size() const {
    std::size_t n = 0;
    for (const Link* node = head_.next; node != &head_; node = node->next) ++n;
    return n;
  }
  // The sentinel, for walks that keep their own cursor in the list.
  Link& Head() { return head_; }

private:
  Link head_;
};

}  // namespace engine::detail
