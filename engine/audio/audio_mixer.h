#pragma once
// AudioMixer: a mixer asset with named parameters, groups that sources route to,
// snapshots and exposed parameters. Values are plain floats; volumes are decibels.
//
//   {"type": "AudioMixer", "fields": {
//     "parameters": [{"name": "Music Volume", "value": 0, "exposedAs": "MusicVolume"},
//                    {"name": "Music Lowpass", "value": 22000}],
//     "groups": [{"name": "Master"}, {"name": "Music", "parent": "Master", "volume": "Music Volume"}],
//     "snapshots": [{"name": "Game"}, {"name": "Menu", "values": {"Music Lowpass": 800}}],
//     "startSnapshot": "Game"}}
//
// A snapshot holds a value for every parameter: the ones it lists, and the
// parameter's own value for the rest. The mixer starts on `startSnapshot` (the
// first snapshot when absent). A transition moves every parameter linearly from
// where it stands to the snapshot's values over its time, on the audio clock
// (unscaled, running in the background too). An exposed parameter set with SetFloat
// keeps that value, whatever the snapshots do, until ClearFloat.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ordered_map.h"
#include "engine/scene/asset.h"
#include "engine/scene/ref.h"

namespace engine {

class AudioMixer;

class AudioMixerGroup final : public Object {
public:
  AudioMixerGroup(AudioMixer& mixer, std::string name) : Object(std::move(name)), mixer_(&mixer) {}

  AudioMixer& Mixer() const { return *mixer_; }
  AudioMixerGroup* Parent() const { return parent_; }
  // The group's volume parameter now, in dB (0 for a group without one).
  float VolumeDb() const;
  // Its volume with every parent's added: the attenuation a routed source gets.
  float EffectiveVolumeDb() const;

private:
  friend class AudioMixer;
  AudioMixer* mixer_;
  AudioMixerGroup* parent_ = nullptr;
  int volume_ = -1;  // parameter index
};

class AudioMixerSnapshot final : public Object {
public:
  AudioMixerSnapshot(AudioMixer& mixer, std::string name) : Object(std::move(name)), mixer_(&mixer) {}

  AudioMixer& Mixer() const { return *mixer_; }
  void TransitionTo(float seconds);
  // The value this snapshot gives a parameter; nothing for an unknown name.
  std::optional<float> Value(std::string_view parameter) const;

private:
  friend class AudioMixer;
  AudioMixer* mixer_;
  std::vector<float> values_;  // per parameter
};

class AudioMixer final : public Asset {
public:
  struct ParameterData {
    std::string name;
    float value = 0;
    std::string exposedAs;  // empty: not exposed
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("value", value);
      v("exposedAs", exposedAs);
    }
  };
  struct GroupData {
    std::string name;
    std::string parent;  // empty: a root
    std::string volume;  // the parameter that is its volume; empty: none
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("parent", parent);
      v("volume", volume);
    }
  };
  struct SnapshotData {
    std::string name;
    OrderedMap<std::string, float> values;
    template <class V>
    void Fields(V& v) {
      v("name", name);
      v("values", values);
    }
  };

  template <class V>
  void Fields(V& v) {
    v("parameters", parameterData_);
    v("groups", groupData_);
    v("snapshots", snapshotData_);
    v("startSnapshot", startSnapshot_);
  }
  // Builds groups and snapshots; throws on names that clash or lead nowhere.
  void OnLoaded() override;

  AudioMixerGroup* FindGroup(std::string_view name) const;
  // Null when the mixer has no snapshot of that name.
  AudioMixerSnapshot* FindSnapshot(std::string_view name) const;
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }
  const std::vector<std::unique_ptr<AudioMixerSnapshot>>& Snapshots() const { return snapshots_; }

  // Exposed parameters. An unknown name logs an error and gives false.
  bool SetFloat(std::string_view exposedName, float value);
  bool GetFloat(std::string_view exposedName, float& value) const;
  bool ClearFloat(std::string_view exposedName);

  // Moves to `snapshot` (of this mixer) over `seconds` (0: at once).
  void TransitionToSnapshot(const AudioMixerSnapshot& snapshot, float seconds);
  // The snapshot last transitioned to (the start snapshot at first); null without snapshots.
  AudioMixerSnapshot* CurrentSnapshot() const { return current_; }
  bool IsTransitioning() const;

  // A parameter's value now (exposed overrides included); nothing for an unknown name.
  std::optional<float> ParameterValue(std::string_view name) const;

private:
  friend class AudioMixerGroup;
  friend class AudioMixerSnapshot;
  int ParameterIndex(std::string_view name) const;
  int ExposedIndex(std::string_view exposedName) const;
  float Value(int parameter) const;
  float Blended(int parameter, std::int64_t nowUs) const;

  std::vector<ParameterData> parameterData_;
  std::vector<GroupData> groupData_;
  std::vector<SnapshotData> snapshotData_;
  std::string startSnapshot_;

  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<std::unique_ptr<AudioMixerSnapshot>> snapshots_;
  std::vector<std::optional<float>> overrides_;  // per parameter, set through exposed names
  // The running (or last) transition.
  AudioMixerSnapshot* current_ = nullptr;
  std::vector<float> from_;
  std::vector<float> to_;
  std::int64_t startUs_ = 0;
  std::int64_t durationUs_ = 0;
};

// A reference to a group inside a mixer asset, as content writes it:
// {"mixer": {"$asset": "Audio/Mixer"}, "group": "Music"}.
struct AudioMixerGroupRef {
  Ref<AudioMixer> mixer;
  std::string group;

  // Null when unset or when the mixer has no such group.
  AudioMixerGroup* Resolve() const { return mixer ? mixer->FindGroup(group) : nullptr; }

  template <class V>
  void Fields(V& v) {
    v("mixer", mixer);
    v("group", group);
  }
};

}  // namespace engine
