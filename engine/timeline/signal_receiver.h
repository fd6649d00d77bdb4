#pragma once
// SignalReceiver: reactions of an object to timeline signals by name.
//
//   {"type": "SignalReceiver", "fields": {"_reactions": [
//     {"signal": "Shake", "reaction": [{"target": {"$ref": "Camera"}, "method": "Shake"}]}]}}
//
// Several entries may name the same signal; each runs in order.
#include <deque>
#include <string>
#include <string_view>

#include "engine/scene/component.h"
#include "engine/scene/serialized_event.h"

namespace engine {

class SignalReceiver final : public Component {
public:
  struct Entry {
    std::string signal;
    SerializedEvent<> reaction;
  };
  // The reactions in content order (a deque: events cannot move).
  struct Reactions {
    std::deque<Entry> entries;
    void ReadContent(ContentReader& reader, const Json& value, const std::string& path);
  };

  template <class V>
  void Fields(V& v) {
    v("_reactions", reactions_);
  }

  // Runs every reaction to the signal; nothing when there is none.
  void Receive(std::string_view signal);
  // The first reaction to the signal, added when missing (for run-time listeners).
  SerializedEvent<>& Reaction(std::string_view signal);

private:
  Reactions reactions_;
};

}  // namespace engine
