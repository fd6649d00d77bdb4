/*
 * Gives audio tests an engine that knows the audio types, with short ways to make clips and
 * sources.
 */
#pragma once
// An engine with the audio types registered, a started scene, and clips made in code.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/register_audio_types.h"
#include "engine/scene/game_object.h"
#include "tests/support/scene_fixture.h"

namespace engine::audio_test {

class AudioTest : public ::testing::Test, protected testing_support::SceneFixture {
protected:
  // The optional callback writes content files for the engine. Types are registered here so that a
  // derived fixture can load audio assets in its own initializers.
  explicit AudioTest(const std::function<void(const testing_support::TempDir&)>& files = {}) : SceneFixture(files) {
    RegisterAudioTypes(engine_->Types());
  }

  AudioClip& Clip(float seconds) {
    clips_.push_back(std::make_unique<AudioClip>());
    clips_.back()->SetLength(seconds);
    return *clips_.back();
  }
  AudioSource& Source(const std::string& name = "Speaker") { return Make(name).gameObject().AddComponent<AudioSource>(); }

  // Owns the clips through pointers, so references from Clip stay valid as the vector grows.
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine::audio_test
