/*
 * Turns a mixer's loaded lists into groups, snapshots and per-parameter arrays, then answers what
 * a parameter is worth at the moment of asking. Parameters are addressed by their index in
 * parameterData_, so overrides_, from_, to_ and a snapshot's values_ share its length and order.
 * Nothing here ticks: a transition stores only its two ends, its start and its duration, and
 * Blended() derives the value from the audio clock when it is read. OnLoaded() must run before
 * values are read or set, because it sizes those arrays.
 */
#include "engine/audio/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/log.h"
#include "engine/runtime/engine.h"

namespace engine {

namespace {
// The audio clock of the running engine; mixers read time only while one runs.
std::int64_t AudioNowUs() {
  Engine* engine = Engine::Current();
  return engine ? engine->GetClock().audioUs : 0;
}

template <class T>
T* FindByName(const std::vector<std::unique_ptr<T>>& items, std::string_view name) {
  for (const auto& item : items)
    if (item->Name() == name) return item.get();
  return nullptr;
}

[[noreturn]] void Bad(const std::string& what) { throw std::runtime_error("AudioMixer: " + what); }
}  // namespace

// ---------------------------------------------------------------- groups and snapshots

float AudioMixerGroup::VolumeDb() const { return volume_ < 0 ? 0.0f : mixer_->Value(volume_); }

// Decibels add where linear gains would multiply: a group at -6 dB under a parent at -4 dB gives
// -10 dB. The walk ends at a root because OnLoaded() refuses parent cycles.
float AudioMixerGroup::EffectiveVolumeDb() const {
  float db = 0;
  for (const AudioMixerGroup* g = this; g; g = g->parent_) db += g->VolumeDb();
  return db;
}

void AudioMixerSnapshot::TransitionTo(float seconds) { mixer_->TransitionToSnapshot(*this, seconds); }

std::optional<float> AudioMixerSnapshot::Value(std::string_view parameter) const {
  int index = mixer_->ParameterIndex(parameter);
  if (index < 0) return std::nullopt;
  return values_[static_cast<std::size_t>(index)];
}

// ---------------------------------------------------------------- the mixer

void AudioMixer::OnLoaded() {
  for (std::size_t i = 0; i < parameterData_.size(); ++i) {
    const ParameterData& p = parameterData_[i];
    if (p.name.empty()) Bad("a parameter has no name");
    if (!std::isfinite(p.value)) Bad("parameter \"" + p.name + "\" has no finite value");
    for (std::size_t j = 0; j < i; ++j) {
      if (parameterData_[j].name == p.name) Bad("parameter \"" + p.name + "\" is listed twice");
      if (!p.exposedAs.empty() && parameterData_[j].exposedAs == p.exposedAs)
        Bad("two parameters are exposed as \"" + p.exposedAs + "\"");
    }
  }
  for (const GroupData& g : groupData_) {
    if (g.name.empty()) Bad("a group has no name");
    // The new group is not in groups_ yet, so a match can only be an earlier one.
    if (FindGroup(g.name)) Bad("group \"" + g.name + "\" is listed twice");
    auto group = std::make_unique<AudioMixerGroup>(*this, g.name);
    if (!g.volume.empty()) {
      group->volume_ = ParameterIndex(g.volume);
      if (group->volume_ < 0) Bad("group \"" + g.name + "\" has the unknown volume parameter \"" + g.volume + "\"");
    }
    groups_.push_back(std::move(group));
  }
  // Parents may be listed after their children; a chain must end at a root.
  for (std::size_t i = 0; i < groupData_.size(); ++i) {
    const std::string& parent = groupData_[i].parent;
    if (parent.empty()) continue;
    groups_[i]->parent_ = FindGroup(parent);
    if (!groups_[i]->parent_) Bad("group \"" + groupData_[i].name + "\" has the unknown parent \"" + parent + "\"");
  }
  // A chain without a cycle visits a group at most once, so taking more steps than there are
  // groups proves a loop. With A under B and B under A, the third step throws.
  for (const auto& group : groups_) {
    std::size_t steps = 0;
    for (const AudioMixerGroup* g = group.get(); g; g = g->parent_)
      if (++steps > groups_.size()) Bad("group \"" + group->Name() + "\" is its own parent");
  }
  for (const SnapshotData& s : snapshotData_) {
    if (s.name.empty()) Bad("a snapshot has no name");
    if (FindSnapshot(s.name)) Bad("snapshot \"" + s.name + "\" is listed twice");
    auto snapshot = std::make_unique<AudioMixerSnapshot>(*this, s.name);
    // Fills in the parameters' own values in index order, so that the listed ones can then
    // overwrite by index.
    for (const ParameterData& p : parameterData_) snapshot->values_.push_back(p.value);
    for (const auto& [name, value] : s.values) {
      int index = ParameterIndex(name);
      if (index < 0) Bad("snapshot \"" + s.name + "\" sets the unknown parameter \"" + name + "\"");
      if (!std::isfinite(value)) Bad("snapshot \"" + s.name + "\" gives \"" + name + "\" no finite value");
      snapshot->values_[static_cast<std::size_t>(index)] = value;
    }
    snapshots_.push_back(std::move(snapshot));
  }
  overrides_.assign(parameterData_.size(), std::nullopt);
  for (const ParameterData& p : parameterData_) to_.push_back(p.value);
  from_ = to_;
  if (!startSnapshot_.empty()) {
    current_ = FindSnapshot(startSnapshot_);
    if (!current_) Bad("the start snapshot \"" + startSnapshot_ + "\" is not one of its snapshots");
  } else if (!snapshots_.empty()) {
    current_ = snapshots_.front().get();
  }
  // Equal ends and a zero duration make the mixer start on these values, with no blend from the
  // defaults.
  if (current_) from_ = to_ = current_->values_;
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const { return FindByName(groups_, name); }

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const { return FindByName(snapshots_, name); }

int AudioMixer::ParameterIndex(std::string_view name) const {
  for (std::size_t i = 0; i < parameterData_.size(); ++i)
    if (parameterData_[i].name == name) return static_cast<int>(i);
  return -1;
}

// The empty name is turned away first: parameters that are not exposed have an empty exposedAs and
// would match it.
int AudioMixer::ExposedIndex(std::string_view exposedName) const {
  if (!exposedName.empty())
    for (std::size_t i = 0; i < parameterData_.size(); ++i)
      if (parameterData_[i].exposedAs == exposedName) return static_cast<int>(i);
  Log::Error("AudioMixer {0} has no exposed parameter \"{1}\"", Key(), exposedName);
  return -1;
}

bool AudioMixer::SetFloat(std::string_view exposedName, float value) {
  int index = ExposedIndex(exposedName);
  if (index < 0) return false;
  // Only the pin is written. A transition goes on underneath, so after ClearFloat() the parameter
  // takes the value the blend has reached by then, not the one it had when pinned.
  overrides_[static_cast<std::size_t>(index)] = value;
  return true;
}

bool AudioMixer::GetFloat(std::string_view exposedName, float& value) const {
  int index = ExposedIndex(exposedName);
  if (index < 0) return false;
  value = Value(index);
  return true;
}

bool AudioMixer::ClearFloat(std::string_view exposedName) {
  int index = ExposedIndex(exposedName);
  if (index < 0) return false;
  overrides_[static_cast<std::size_t>(index)].reset();
  return true;
}

void AudioMixer::TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds) {
  // Another mixer's values_ follow that mixer's parameter order and could not be applied by index
  // here.
  if (&snapshot.Mixer() != this) throw std::invalid_argument("the snapshot belongs to another mixer");
  const std::int64_t now = AudioNowUs();
  // Captures where the old blend stands before to_, startUs_ and durationUs_ change, as Blended()
  // reads all three; a transition cut short thus continues without a jump. It bypasses overrides_,
  // so a pinned value never leaks into the blend.
  for (std::size_t i = 0; i < from_.size(); ++i) from_[i] = Blended(static_cast<int>(i), now);
  to_ = snapshot.values_;
  startUs_ = now;
  // Zero, negative, NaN or infinite seconds all mean an immediate change; 0.5 becomes 500000 us.
  durationUs_ = seconds > 0 && std::isfinite(seconds) ? std::llround(static_cast<double>(seconds) * 1e6) : 0;
  current_ = FindSnapshot(snapshot.Name());
}

bool AudioMixer::IsTransitioning() const { return AudioNowUs() < startUs_ + durationUs_; }

std::optional<float> AudioMixer::ParameterValue(std::string_view name) const {
  int index = ParameterIndex(name);
  if (index < 0) return std::nullopt;
  return Value(index);
}

float AudioMixer::Value(int parameter) const {
  const auto& pinned = overrides_[static_cast<std::size_t>(parameter)];
  return pinned ? *pinned : Blended(parameter, AudioNowUs());
}

float AudioMixer::Blended(int parameter, std::int64_t nowUs) const {
  const auto i = static_cast<std::size_t>(parameter);
  // Once the time is up the target is returned exactly, free of rounding. Before that, going from
  // 0 to -20 over 2 s gives t = 0.25 and a value of -5 after 0.5 s.
  if (nowUs >= startUs_ + durationUs_) return to_[i];
  const float t = static_cast<float>(static_cast<double>(nowUs - startUs_) / static_cast<double>(durationUs_));
  return from_[i] + (to_[i] - from_[i]) * t;
}

}  // namespace engine
