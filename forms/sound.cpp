// Sound over QSoundEffect: one effect object, so a new sound always stops the old one.
#include "forms/sound.h"

#include <QCoreApplication>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

#include <algorithm>

#include "forms/surface_internal.h"

namespace forms {

namespace {

class QtSoundPort : public SoundPort {
 public:
  void play(const std::string& path, bool loop, double volume) override {
    QSoundEffect* e = effect();
    // Without a QCoreApplication there is no effect to play on, and the request is dropped
    // silently.
    if (e == nullptr) return;
    // Stopping before changing the source ends the previous sound, which keeps one sound at a
    // time.
    e->stop();
    e->setSource(QUrl::fromLocalFile(toQString(path)));
    e->setLoopCount(loop ? QSoundEffect::Infinite : 1);
    e->setVolume(float(volume));
    e->play();  // an effect still loading plays once loaded; a bad file stays silent
  }
  void stop() override {
    // The QPointer turns null once the application deletes the effect, so stop is then a no-op.
    if (effect_) effect_->stop();
  }
  bool outputAvailable() override { return !QMediaDevices::defaultAudioOutput().isNull(); }

 private:
  QSoundEffect* effect() {
    // Created on first use only, because it needs the application object as its parent.
    if (!effect_ && QCoreApplication::instance() != nullptr)
      effect_ = new QSoundEffect(QCoreApplication::instance());  // deleted with the app
    return effect_;
  }
  QPointer<QSoundEffect> effect_;
};

QtSoundPort& qtPort() {
  static QtSoundPort port;
  return port;
}

SoundPort* g_port = nullptr;
// All ones means both channels at full; play reads only the low 16 bits.
uint32_t g_volume = 0xFFFFFFFFu;

// A test port set through setPort takes precedence over the Qt port.
SoundPort& port() { return g_port != nullptr ? *g_port : qtPort(); }

}  // namespace

namespace Sound {

uint32_t volumeWord(int64_t left, int64_t right) {
  // Each channel is clamped first: left 70000 and right -5 give 0x0000FFFF.
  const auto clamp = [](int64_t v) { return uint32_t(std::clamp<int64_t>(v, 0, 65535)); };
  return clamp(left) | (clamp(right) << 16);
}

void setVolume(uint32_t word) { g_volume = word; }
uint32_t volume() { return g_volume; }

void play(const std::string& path, uint32_t flags) {
  if (path.empty()) {
    port().stop();
    return;
  }
  // Only the left channel sets the volume, e.g. 0x8000 gives about 0.5; flags other than SndLoop
  // have no effect.
  port().play(path, (flags & SndLoop) != 0, double(g_volume & 0xFFFF) / 65535.0);
}

void stop() { port().stop(); }

bool volumeReadable() { return port().outputAvailable(); }

void setPort(SoundPort* p) { g_port = p; }

}  // namespace Sound

namespace testing {

void RecordingSoundPort::play(const std::string& path, bool loop, double volume) {
  played.push_back({path, loop, volume});
  playing = true;
}

void RecordingSoundPort::stop() {
  ++stops;
  playing = false;
}

}  // namespace testing

}  // namespace forms
