/*
 * Keeps key and value pairs in one vector, so iteration follows the order in which keys were first
 * added. Lookup, insertion and erasure go through find, which compares keys with ==, so K needs
 * neither a hash nor an ordering. Pointers, references and iterators handed out refer into that
 * vector: they stop being valid when an insertion reallocates it or an erase shifts the elements
 * they refer to.
 */
#pragma once
// A dictionary that keeps insertion order (content dictionaries keep file
// order; saved tables keep the order they were written in). Lookups are linear:
// these maps are small.
#include <stdexcept>
#include <utility>
#include <vector>

namespace engine {

template <class K, class V>
class OrderedMap {
public:
  using value_type = std::pair<K, V>;
  using iterator = typename std::vector<value_type>::iterator;
  using const_iterator = typename std::vector<value_type>::const_iterator;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<value_type> items) {
    // Going through Set lets a repeated key keep its first position and take the last value:
    // {a,1}, {b,2}, {a,3} gives a=3, b=2.
    for (auto& i : items) Set(i.first, i.second);
  }

  iterator begin() { return items_.begin(); }
  iterator end() { return items_.end(); }
  const_iterator begin() const { return items_.begin(); }
  const_iterator end() const { return items_.end(); }
  std::size_t size() const { return items_.size(); }
  bool empty() const { return items_.empty(); }
  void clear() { items_.clear(); }

  iterator find(const K& key) {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (it->first == key) return it;
    return items_.end();
  }
  const_iterator find(const K& key) const {
    for (auto it = items_.begin(); it != items_.end(); ++it)
      if (it->first == key) return it;
    return items_.end();
  }
  bool contains(const K& key) const { return find(key) != end(); }
  V* TryGet(const K& key) {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  const V* TryGet(const K& key) const {
    auto it = find(key);
    return it == end() ? nullptr : &it->second;
  }
  V& at(const K& key) {
    if (V* v = TryGet(key)) return *v;
    throw std::out_of_range("key not found");
  }
  const V& at(const K& key) const {
    if (const V* v = TryGet(key)) return *v;
    throw std::out_of_range("key not found");
  }
  // Inserts at the end, or replaces in place.
  V& Set(const K& key, V value) {
    if (V* v = TryGet(key)) return *v = std::move(value);
    items_.emplace_back(key, std::move(value));
    return items_.back().second;
  }
  V& operator[](const K& key) {
    // A missing key is added with a value-initialized V, so even a read through this operator can
    // grow the map; TryGet looks without adding.
    if (V* v = TryGet(key)) return *v;
    items_.emplace_back(key, V{});
    return items_.back().second;
  }
  bool erase(const K& key) {
    auto it = find(key);
    if (it == end()) return false;
    items_.erase(it);
    return true;
  }

private:
  std::vector<value_type> items_;
};

}  // namespace engine
