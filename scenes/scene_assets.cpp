/*
 * Makes the GUI skin, the bar textures and the sounds in code and keeps each in a function-local
 * static, so it is built on first use and later calls return the same object. The sounds come from
 * one routine: Clip and MakeTrack describe them as lists of notes, and Synthesise turns a list
 * into 16-bit mono samples. Clip and the custom styles are picked by position, so the order of
 * their lists matters.
 */
#include "scenes/scene_assets.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace Dreadmere::SceneAssets {

namespace {

constexpr int kSampleRate = 22050;
// Around every custom style's text: near black, so pale text keeps its edge on a pale wall.
constexpr engine::Color32 kOutline{12, 8, 6, 235};

// The index only goes into the name; what places a style is its position in the skin's list, so
// the two have to be kept equal.
engine::GuiStyle Style(int index, int size, engine::Color32 color, engine::TextAnchor anchor,
                       engine::FontStyle weight) {
  engine::GuiStyle style;
  style.name = "custom" + std::to_string(index);
  style.fontSize = size;
  style.textColor = color;
  style.alignment = anchor;
  style.fontStyle = weight;
  style.outlineColor = kOutline;
  return style;
}

std::shared_ptr<engine::Texture> Bar(const char* name, engine::Color32 fill, engine::Color32 edge) {
  auto texture = std::make_shared<engine::Texture>();
  texture->name = name;
  constexpr int w = 64, h = 8;
  texture->image = engine::Image(w, h, fill);
  // Only the top and bottom rows take the edge colour; the short sides keep the fill.
  for (int x = 0; x < w; ++x) {
    texture->image.SetPixel(x, 0, edge);
    texture->image.SetPixel(x, h - 1, edge);
  }
  return texture;
}

// A tone sliding from one pitch to another with a fading envelope; notes of a tune are such
// tones one after another.
struct Note {
  // At 0 the sine part of the note is muted, whatever the value of to.
  float from;  // Hz; 0 is a rest
  float to;
  float seconds;
};

std::shared_ptr<engine::SoundClip> Synthesise(const std::string& name, const std::vector<Note>& notes,
                                              float volume, bool noise = false) {
  auto clip = std::make_shared<engine::SoundClip>();
  clip->name = name;
  clip->sampleRate = kSampleRate;
  clip->channels = 1;
  // The seed is fixed and set anew for each clip, so the noise is the same on every run.
  std::uint32_t lcg = 22695477u;
  double phase = 0;
  for (const Note& note : notes) {
    // The fraction of a sample is dropped: 0.15 s gives 3307 samples. A note too short for one
    // sample adds nothing, and the division by count below is then never reached.
    const int count = static_cast<int>(note.seconds * kSampleRate);
    for (int i = 0; i < count; ++i) {
      const double t = static_cast<double>(i) / count;
      const double frequency = note.from + (note.to - note.from) * t;
      // The phase is summed up sample by sample and carried over from note to note. Taking the
      // sine of frequency times time instead would distort the slide and make the wave jump where
      // the pitch changes.
      phase += 2.0 * std::numbers::pi * frequency / kSampleRate;
      // Rises over the first twentieth of the note, then falls in a straight line towards 0: about
      // 0.95 at t = 0.05 and 0.5 at t = 0.5. Starting and ending near 0 keeps clicks out of the
      // joins between notes.
      const double envelope = std::min(1.0, 20 * t) * (1.0 - t);
      double sample = note.from > 0 ? std::sin(phase) : 0.0;
      if (noise) {
        // Unsigned overflow wraps, which the generator relies on. The upper 16 bits are used
        // because the low bits of such a generator repeat quickly; they are scaled to the range
        // from -1 to just under 1.
        lcg = lcg * 1664525u + 1013904223u;
        sample = 0.5 * sample + 0.5 * (static_cast<double>(lcg >> 16) / 32768.0 - 1.0);
      }
      // The sample and envelope stay within -1 to 1, so the value fits 16 bits as long as volume
      // is at most 1.
      clip->samples.push_back(static_cast<std::int16_t>(sample * envelope * volume * 32767.0));
    }
  }
  clip->length = static_cast<float>(clip->samples.size()) / kSampleRate;
  return clip;
}

std::shared_ptr<engine::SoundClip> MakeTrack(int track) {
  // Four slow minor tunes, one per track, a few seconds each and played looping.
  static const std::array<std::array<float, 8>, 4> tunes = {{
      {220.0f, 261.6f, 329.6f, 261.6f, 220.0f, 196.0f, 207.7f, 220.0f},
      {196.0f, 233.1f, 293.7f, 233.1f, 174.6f, 196.0f, 233.1f, 196.0f},
      {246.9f, 293.7f, 370.0f, 329.6f, 293.7f, 246.9f, 220.0f, 246.9f},
      {164.8f, 196.0f, 246.9f, 220.0f, 196.0f, 174.6f, 155.6f, 164.8f},
  }};
  std::vector<Note> notes;
  // Eight notes of half a second make a tune of 4 s, or 88200 samples. The track is used as an
  // index unchecked, so it must be 0 to 3.
  for (float pitch : tunes[static_cast<std::size_t>(track)]) notes.push_back({pitch, pitch, 0.5f});
  return Synthesise("Music " + std::to_string(track + 1), notes, 0.3f);
}

}  // namespace

std::shared_ptr<const engine::GuiSkin> Skin() {
  static const std::shared_ptr<const engine::GuiSkin> skin = [] {
    auto s = std::make_shared<engine::GuiSkin>();
    s->name = "Dreadmere";
    s->button.fontSize = 28;
    s->button.fontStyle = engine::FontStyle::Bold;
    s->box.fontSize = 20;
    s->label.fontSize = 20;
    const engine::Color32 bone{236, 228, 206, 255}, gold{240, 200, 70, 255}, blood{230, 52, 44, 255};
    using engine::FontStyle;
    using engine::TextAnchor;
    s->customStyles = {
        Style(0, 24, bone, TextAnchor::UpperLeft, FontStyle::Bold),
        Style(1, 44, gold, TextAnchor::MiddleCenter, FontStyle::Bold),
        Style(2, 40, bone, TextAnchor::UpperLeft, FontStyle::Bold),
        Style(3, 96, blood, TextAnchor::MiddleCenter, FontStyle::Bold),
        Style(4, 28, bone, TextAnchor::UpperLeft, FontStyle::Normal),
        Style(5, 32, gold, TextAnchor::MiddleCenter, FontStyle::Normal),
        Style(6, 28, gold, TextAnchor::UpperLeft, FontStyle::Bold),
        Style(7, 40, bone, TextAnchor::MiddleCenter, FontStyle::Bold),
        Style(8, 16, gold, TextAnchor::MiddleCenter, FontStyle::Bold),
    };
    // Found by position, so a style inserted before it would take over the word wrap of the dialog
    // lines.
    s->customStyles[4].wordWrap = true;
    return s;
  }();
  return skin;
}

std::shared_ptr<engine::Texture> PowerBar() {
  static const auto texture = Bar("Power bar", {60, 200, 70, 255}, {30, 120, 40, 255});
  return texture;
}

std::shared_ptr<engine::Texture> PowerBarBack() {
  static const auto texture = Bar("Power bar back", {30, 30, 30, 255}, {200, 200, 200, 255});
  return texture;
}

std::shared_ptr<engine::Texture> RedPowerBar() {
  static const auto texture = Bar("Red power bar", {170, 20, 20, 255}, {110, 10, 10, 255});
  return texture;
}

std::shared_ptr<engine::SoundClip> Clip(Sound sound) {
  // The order must follow the Sound enum, as its value is the index and is not checked. A new
  // sound needs its entry at the same position and a larger array.
  static const std::array<std::shared_ptr<engine::SoundClip>, 6> clips = {
      Synthesise("Candy", {{660, 990, 0.15f}}, 0.5f),
      Synthesise("Key", {{880, 880, 0.08f}, {1320, 1320, 0.12f}}, 0.5f),
      Synthesise("Hit", {{180, 90, 0.25f}}, 0.7f, true),
      Synthesise("Door", {{120, 80, 0.6f}}, 0.4f, true),
      Synthesise("Door lock", {{300, 300, 0.05f}, {0, 0, 0.05f}, {300, 300, 0.05f}}, 0.6f, true),
      Synthesise("Skeleton chase", {{110, 140, 0.4f}, {140, 110, 0.4f}}, 0.5f, true),
  };
  return clips[static_cast<std::size_t>(sound)];
}

std::shared_ptr<engine::SoundClip> MusicTrack(int track) {
  // All four tunes are synthesised on the first call, whichever track it asks for.
  static const std::array<std::shared_ptr<engine::SoundClip>, 4> tracks = {MakeTrack(0), MakeTrack(1),
                                                                           MakeTrack(2), MakeTrack(3)};
  if (track < 0 || track > 3) track = 0;
  return tracks[static_cast<std::size_t>(track)];
}

}  // namespace Dreadmere::SceneAssets
