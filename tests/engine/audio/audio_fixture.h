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
#include "engine/scene/world.h"
#include "tests/support/test_engine.h"

namespace engine::audio_test {

class AudioTest : public ::testing::Test {
protected:
  explicit AudioTest(const std::function<void(const testing_support::TempDir&)>& files = {}) : engine_(files) {
    RegisterAudioTypes(engine_->Types());
    scene_ = &engine_->GetWorld().CreateScene("Scenes/Test", -1);
    engine_->GetWorld().SetActiveScene(*scene_);
    engine_->GetWorld().AwakeScene(*scene_);
  }

  AudioClip& Clip(float seconds) {
    clips_.push_back(std::make_unique<AudioClip>());
    clips_.back()->SetLength(seconds);
    return *clips_.back();
  }
  AudioSource& Source(const std::string& name = "Speaker") {
    return engine_->GetWorld().CreateGameObject(name, scene_).AddComponent<AudioSource>();
  }
  // Frames of exactly 0.1 s.
  void Seconds(double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 10 + 0.5); ++i) engine_->Step(0.1);
  }

  testing_support::TestEngine engine_;
  Scene* scene_ = nullptr;
  std::vector<std::unique_ptr<AudioClip>> clips_;
};

}  // namespace engine::audio_test
