/*
 * Keeps a list of signal names with reactions, filled from content or by code through Reaction,
 * and invokes the matching ones when a signal arrives.
 */
#include "engine/timeline/signal_receiver.h"

namespace engine {

void SignalReceiver::Reactions::ReadContent(ContentReader& reader, const Json& value, const std::string& path) {
  if (!value.is_array()) reader.Fail(path, "expected a list of reactions, got " + ContentReader::Describe(value));
  entries.clear();
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Gives errors their exact place, such as path[2].signal for the third entry.
    std::string p = path + "[" + std::to_string(i) + "]";
    const Json& item = value[i];
    if (!item.is_object()) reader.Fail(p, "expected {\"signal\": ..., \"reaction\": [...]}");
    Entry& entry = entries.emplace_back();
    for (auto it = item.begin(); it != item.end(); ++it) {
      if (it.key() == "signal")
        reader.Read(it.value(), entry.signal, p + ".signal");
      else if (it.key() == "reaction")
        reader.Read(it.value(), entry.reaction, p + ".reaction");
      else
        reader.Fail(p + "." + it.key(), "unknown field");
    }
    if (entry.signal.empty()) reader.Fail(p, "a reaction names its \"signal\"");
  }
}

void SignalReceiver::Receive(std::string_view signal) {
  // Reactions added while one runs wait for the next signal.
  const std::size_t count = reactions_.entries.size();
  // Indexing matters: a reaction that appends an entry invalidates deque iterators, but not
  // references to existing elements.
  for (std::size_t i = 0; i < count; ++i)
    if (reactions_.entries[i].signal == signal) reactions_.entries[i].reaction.Invoke();
}

SerializedEvent<>& SignalReceiver::Reaction(std::string_view signal) {
  for (Entry& e : reactions_.entries)
    if (e.signal == signal) return e.reaction;
  // The returned reference survives later additions at the end of the deque, but not ReadContent,
  // which clears it.
  Entry& e = reactions_.entries.emplace_back();
  e.signal = std::string(signal);
  return e.reaction;
}

}  // namespace engine
