#pragma once

// Headless audio backend: no sound, a record of what would have been played.

#include <string>
#include <vector>

#include "engine/audio.h"

namespace engine {

class HeadlessAudio : public AudioBackend {
 public:
  struct Event {
    std::string kind;  // "play", "pause", "stop", "volume"
    std::string clip;  // clip name, empty for "volume"
  };
  const std::vector<Event>& events() const { return events_; }
  void Clear() { events_.clear(); }

  void SourcePlayed(const AudioSource& s) override { events_.push_back({"play", ClipName(s)}); }
  void SourcePaused(const AudioSource& s) override { events_.push_back({"pause", ClipName(s)}); }
  void SourceStopped(const AudioSource& s) override { events_.push_back({"stop", ClipName(s)}); }
  void MasterVolumeChanged(float) override { events_.push_back({"volume", {}}); }

 private:
  static std::string ClipName(const AudioSource& s) { return s.clip ? s.clip->name : std::string(); }
  std::vector<Event> events_;
};

}  // namespace engine
