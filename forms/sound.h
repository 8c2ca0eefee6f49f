// Sound: one sound at a time, each at the volume last set (a per-sound volume; the device
// volume is never changed).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forms {

// Play flags (the classic values). Play is always asynchronous.
constexpr uint32_t SndAsync = 1;
constexpr uint32_t SndNoDefault = 2;
constexpr uint32_t SndLoop = 8;

// Where sounds go: Qt Multimedia in the program, a recorder in tests.
class SoundPort {
 public:
  virtual ~SoundPort() = default;
  // Stops what plays and plays the file (silent when it cannot be played), volume 0..1.
  virtual void play(const std::string& path, bool loop, double volume) = 0;
  virtual void stop() = 0;
  // Whether an audio output exists.
  virtual bool outputAvailable() = 0;
};

namespace Sound {

// The volume word: left channel in the low 16 bits, right in the high 16 bits; each channel
// is clamped to 0..65535.
uint32_t volumeWord(int64_t left, int64_t right);
// Sets the volume of the sounds played from now on: left / 65535.
void setVolume(uint32_t word);
uint32_t volume();
// Plays a file, stopping the sound before it; an empty path only stops.
void play(const std::string& path, uint32_t flags);
void stop();
// Whether the volume can be used (an audio output exists).
bool volumeReadable();

// Replaces the port (nullptr restores Qt Multimedia); the caller keeps ownership.
void setPort(SoundPort* port);

}  // namespace Sound

namespace testing {

// Records what would be played, with no audio.
class RecordingSoundPort : public SoundPort {
 public:
  struct Played {
    std::string path;
    bool loop = false;
    double volume = 0;
  };
  void play(const std::string& path, bool loop, double volume) override;
  void stop() override;
  bool outputAvailable() override { return available; }

  std::vector<Played> played;  // every play request, in order
  bool playing = false;        // a sound is playing (not stopped since)
  int stops = 0;               // stop requests
  bool available = true;       // what outputAvailable() answers
};

}  // namespace testing

}  // namespace forms
