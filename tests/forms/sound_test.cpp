// Sound: the volume word, one sound at a time, and the Qt player loading a real file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <cmath>

#include "forms/sound.h"
#include "forms/testing/driver.h"

namespace {

using forms::testing::RecordingSoundPort;

// Every test in this fixture plays through a recording port, so the results land in port_ instead
// of reaching the Qt player.
class SoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // While this port is set, each play call appends an entry to port_.played. TearDown sets
    // nullptr again, and the QtSound test relies on that null port to reach the real player.
    forms::Sound::setPort(&port_);
    // Each test starts from the loudest word, so a volume set by an earlier test cannot carry
    // over.
    forms::Sound::setVolume(0xFFFFFFFFu);
  }
  void TearDown() override { forms::Sound::setPort(nullptr); }
  RecordingSoundPort port_;
};

// The expected volume is the low 16 bits of the word over 65535. For example, 0x7D007D00 gives
// 0x7D00 = 32000, so 32000/65535. The word 0xFFFF0000 plays at 0.0 because its low half is zero.
// The word 0x0000FFFF plays at exactly 1.0.
TEST_F(SoundTest, PlaysAtTheLeftChannelOfTheLastVolume) {
  // clang-format off
  struct Case {
    uint32_t word;
    double volume;
  } cases[] = {{0x7D007D00u, 32000 / 65535.0}, {0xFF00FF00u, 65280 / 65535.0},
               {0x00000F00u, 3840 / 65535.0},   {0u, 0.0},
               {0xFFFF0000u, 0.0},              {0x0000FFFFu, 1.0}};
  // clang-format on
  for (const Case& c : cases) {
    forms::Sound::setVolume(c.word);
    forms::Sound::play("/x/ring 2.alr", forms::SndAsync | forms::SndNoDefault);
    // ASSERT ends the whole test if play recorded nothing. Otherwise back() on an empty vector
    // would be reached.
    ASSERT_FALSE(port_.played.empty());
    EXPECT_DOUBLE_EQ(port_.played.back().volume, c.volume) << std::hex << c.word;
    EXPECT_FALSE(port_.played.back().loop);
  }
}

// The first argument goes to the low half and the second to the high half, each clamped to
// 0..65535. For example, 70000 becomes 0xFFFF and -5 becomes 0.
TEST_F(SoundTest, VolumeWordCarriesBothChannelsClamped) {
  EXPECT_EQ(forms::Sound::volumeWord(32000, 32000), 0x7D007D00u);
  EXPECT_EQ(forms::Sound::volumeWord(65280, 65280), 0xFF00FF00u);
  EXPECT_EQ(forms::Sound::volumeWord(70000, -5), 0x0000FFFFu);
  EXPECT_EQ(forms::Sound::volumeWord(-1, 1 << 30), 0xFFFF0000u);
}

TEST_F(SoundTest, LoopEmptyPathAndANewSound) {
  forms::Sound::play("/x/won.win", forms::SndAsync | forms::SndNoDefault | forms::SndLoop);
  ASSERT_EQ(port_.played.size(), 1u);
  EXPECT_TRUE(port_.played[0].loop);
  EXPECT_EQ(port_.played[0].path, "/x/won.win");
  forms::Sound::play("/x/snapshot.wav", forms::SndAsync);
  EXPECT_EQ(port_.played.size(), 2u);  // the port replaces the sound that plays
  forms::Sound::play("", forms::SndAsync);
  EXPECT_EQ(port_.played.size(), 2u);  // an empty path only stops
  // After all three calls the stop count is one. So replacing a sound was not counted as a stop;
  // only the empty path was.
  EXPECT_EQ(port_.stops, 1);
  EXPECT_FALSE(port_.playing);
}

// volumeReadable reports the injected port's available flag and does not query any device.
TEST_F(SoundTest, AvailabilityIsInjected) {
  port_.available = false;
  EXPECT_FALSE(forms::Sound::volumeReadable());
  port_.available = true;
  EXPECT_TRUE(forms::Sound::volumeReadable());
}

// A one-second 8 kHz mono 16-bit WAV.
void writeWav(const QString& path) {
  QByteArray d;
  // Both helpers append the value least significant byte first, the little-endian order the WAV
  // format uses.
  auto u32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) d.append(char(v >> (8 * i))); };
  auto u16 = [&](uint16_t v) { for (int i = 0; i < 2; ++i) d.append(char(v >> (8 * i))); };
  const int n = 8000;
  d.append("RIFF");
  u32(36 + n * 2);
  d.append("WAVEfmt ");
  u32(16);
  u16(1);
  u16(1);
  u32(8000);
  u32(16000);
  u16(2);
  u16(16);
  d.append("data");
  u32(n * 2);
  // An amplitude of 6000 keeps every sample well inside the int16 range.
  for (int i = 0; i < n; ++i) u16(uint16_t(int16_t(6000 * std::sin(i * 0.35))));
  QFile f(path);
  // ASSERT inside this void helper returns only from the helper. The test then goes on, and the
  // Ready wait below exposes a missing file.
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(d);
}

// Returns null unless the application owns exactly one QSoundEffect, so the test can assert that
// old effects are not left behind.
QSoundEffect* theEffect() {
  const auto effects = QCoreApplication::instance()->findChildren<QSoundEffect*>();
  return effects.size() == 1 ? effects.front() : nullptr;
}

TEST(QtSound, LoadsAWaveFileWhateverItsExtensionAndKeepsOneEffect) {
  QTemporaryDir dir;
  const QString alr = dir.filePath(QStringLiteral("x.alr"));
  writeWav(alr);
  // A null port makes Sound use the Qt player.
  forms::Sound::setPort(nullptr);
  forms::Sound::setVolume(forms::Sound::volumeWord(32768, 32768));
  // A missing file is played first so that the later play must replace its effect rather than add
  // a second one.
  forms::Sound::play(dir.filePath(QStringLiteral("missing.win")).toStdString(), forms::SndAsync);
  forms::Sound::play(alr.toStdString(), forms::SndAsync | forms::SndNoDefault | forms::SndLoop);
  QSoundEffect* e = theEffect();
  ASSERT_NE(e, nullptr);  // one effect: a new sound replaces the old one
  EXPECT_EQ(e->source(), QUrl::fromLocalFile(alr));
  EXPECT_EQ(e->loopCount(), int(QSoundEffect::Infinite));
  // The expected volume is 32768 / 65535, about 0.500008.
  EXPECT_NEAR(e->volume(), 32768 / 65535.0, 1e-4);
  // Loading is asynchronous. The test waits for either final status so that a failed load shows as
  // Error instead of a timeout.
  EXPECT_TRUE(QTest::qWaitFor(
      [e] { return e->status() == QSoundEffect::Ready || e->status() == QSoundEffect::Error; },
      forms::testing::kWaitLimitMs));
  EXPECT_EQ(e->status(), QSoundEffect::Ready);
  forms::Sound::play("", forms::SndAsync);
  EXPECT_FALSE(e->isPlaying());
}

}  // namespace
