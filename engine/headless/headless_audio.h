#pragma once

// Headless audio backend: no sound, a record of what would have been played.
//
// The record is for tests to read, and it must not grow over a long run: the level controller
// sets the master volume every frame, so only a volume that differs from the last one is an
// event, and only the most recent kMaximumEvents events are kept.

#include <cstddef>
#include <deque>
#include <optional>
#include <string>

#include "engine/audio.h"

namespace engine {

class HeadlessAudio : public AudioBackend {
 public:
  static constexpr std::size_t kMaximumEvents = 4096;

  struct Event {
    std::string kind;  // "play", "pause", "stop", "volume"
    std::string clip;  // clip name, empty for "volume"
  };
  // Oldest first.
  const std::deque<Event>& events() const { return events_; }
  void Clear() { events_.clear(); }

  void SourcePlayed(const AudioSource& s) override { Record({"play", ClipName(s)}); }
  void SourcePaused(const AudioSource& s) override { Record({"pause", ClipName(s)}); }
  void SourceStopped(const AudioSource& s) override { Record({"stop", ClipName(s)}); }
  void MasterVolumeChanged(float volume) override {
    if (volume_ == volume) return;
    volume_ = volume;
    Record({"volume", {}});
  }

 private:
  static std::string ClipName(const AudioSource& s) { return s.clip ? s.clip->name : std::string(); }
  void Record(Event event) {
    if (events_.size() == kMaximumEvents) events_.pop_front();
    events_.push_back(std::move(event));
  }

  std::deque<Event> events_;
  std::optional<float> volume_;  // the last volume told, none before the first
};

}  // namespace engine
