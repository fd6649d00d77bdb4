/*
 * Supplies the default behaviours of tracks and clips, works out how long a timeline lasts and
 * checks its numbers. The director relies on these when it builds a graph, and loading runs
 * Validate first.
 */
#include "engine/timeline/timeline_asset.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace engine {

std::unique_ptr<PlayableBehaviour> PlayableAsset::CreateBehaviour(PlayableDirector&) {
  return std::make_unique<PlayableBehaviour>();
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateTrackMixer(PlayableDirector&, GameObject*, int) {
  return std::make_unique<PlayableBehaviour>();
}

std::unique_ptr<PlayableBehaviour> TrackAsset::CreateClipBehaviour(PlayableDirector& director, const TimelineClip& clip) {
  if (clip.asset) return clip.asset->CreateBehaviour(director);
  return std::make_unique<PlayableBehaviour>();
}

// Markers count as well as clips; an empty track ends at 0.
double TrackAsset::End() const {
  double end = 0;
  for (const TimelineClip& c : clips) end = std::max(end, c.End());
  for (const SignalEmitter& m : markers) end = std::max(end, m.time);
  return end;
}

double TimelineAsset::Duration() const {
  // A set duration wins even over longer content: with 4 set, a clip ending at 5 is cut short.
  if (duration) return *duration;
  double end = 0;
  for (const auto& t : tracks)
    if (t) end = std::max(end, t->End());
  return end;
}

void TimelineAsset::Validate() const {
  // The finite test also turns away NaN and infinity.
  auto time = [](double t) { return std::isfinite(t) && t >= 0; };
  if (duration && !time(*duration)) throw std::invalid_argument("the duration cannot be negative");
  for (std::size_t i = 0; i < tracks.size(); ++i) {
    const TrackAsset* t = tracks[i].get();
    if (!t) throw std::invalid_argument("track " + std::to_string(i) + " is empty");
    std::string where = "track '" + t->name + "'";
    for (std::size_t c = 0; c < t->clips.size(); ++c) {
      const TimelineClip& clip = t->clips[c];
      std::string at = where + ", clip " + std::to_string(c) + ": ";
      if (!time(clip.start)) throw std::invalid_argument(at + "the start cannot be negative");
      if (!(std::isfinite(clip.duration) && clip.duration > 0)) throw std::invalid_argument(at + "the duration must be above 0");
      // Eases of 0.5 and 0.6 in a clip of 1 add up to 1.1 and are refused, so the clip's own ramps
      // never cross.
      if (!time(clip.easeIn) || !time(clip.easeOut) || clip.easeIn + clip.easeOut > clip.duration)
        throw std::invalid_argument(at + "the eases must fit in the clip");
      // clipIn may be negative; a scale above 0 keeps local time running forwards.
      if (!std::isfinite(clip.clipIn) || !(std::isfinite(clip.timeScale) && clip.timeScale > 0))
        throw std::invalid_argument(at + "the clip-in and time scale must be numbers, the scale above 0");
    }
    for (const SignalEmitter& m : t->markers)
      if (!time(m.time)) throw std::invalid_argument(where + ": marker " + m.signal + " lies before 0");
  }
}

}  // namespace engine
