// The Sound page: the lists store their choice, the volume bars store value x 256 at the
// release, the switch for all sounds, and the test buttons, which play once at their bar's
// volume even while sounds are off. The load rows of the page.
#include <vector>

#include "configure_fixture.h"
#include "forms/files.h"
#include "forms/testing/content_check.h"

namespace cfgtest {
namespace {

using namespace CNST;

// The program folder; played paths are this string plus the file name.
const std::string kFolder = KESTROVAN_PROGRAM_DIR;

class SoundPage : public ConfigureTest {
 protected:
  // The lists as the start-up builds them from the program folder.
  void UseShippedLists() {
    // AppFolder is set so that a played path comes out as kFolder plus the listed name.
    AppFolder = kFolder;
    AlertSoundFiles = MakeSoundList(forms::listFiles(kFolder, "*.alr"));
    WinSoundFiles = MakeSoundList(forms::listFiles(kFolder, "*.win"));
    AnnouncerSoundFiles = MakeSoundList(forms::listFiles(kFolder, "*.ano"));
  }
};

TEST_F(SoundPage, ATestButtonOnNoneMakesNoCallAtAll) {
  UseShippedLists();
  frmConfigure& f = Open(TabSound);
  // Index 0 is "none" in both lists.
  f.cmbSoundAlert.setListIndex(0);
  f.cmbSoundWin.setListIndex(0);
  // A marker volume, so any change made by the buttons would show.
  forms::Sound::setVolume(0x12341234u);
  forms::testing::click(f.cmdTestAlert, 10, 10);
  forms::testing::click(f.cmdTestWin, 10, 10);
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(sound.stops, 0);
  EXPECT_EQ(forms::Sound::volume(), 0x12341234u);
}

TEST_F(SoundPage, TheAlertButtonPlaysTheChosenFileOnceAtItsVolumeEvenWithSoundsOff) {
  UseShippedLists();
  for (bool off : {false, true}) {
    SCOPED_TRACE(off ? "sounds off" : "sounds on");
    SoundOff = off;
    // 65280 = 255 x 256, the top value a volume bar stores.
    Volumes[2] = 65280;
    frmConfigure& f = Open(TabSound);
    sound.played.clear();
    // Entry 2 after the count is "chime.alr"; entry 1 is "beep.alr".
    f.cmbSoundAlert.setListIndex(2);
    EXPECT_EQ(AlertSound, 2);
    forms::testing::click(f.cmdTestAlert, 10, 10);
    // The 16-bit volume 0xFF00 appears in both halves of the 32-bit value.
    EXPECT_EQ(forms::Sound::volume(), 0xFF00FF00u);
    ASSERT_EQ(sound.played.size(), 1u);
    EXPECT_EQ(sound.played[0].path, kFolder + "chime.alr");
    EXPECT_FALSE(sound.played[0].loop);
    // The player gets the volume as a fraction of 65535.
    EXPECT_DOUBLE_EQ(sound.played[0].volume, 65280.0 / 65535.0);
    EXPECT_EQ(SoundPath, kFolder + "chime.alr");
    // Unloading makes the next Open build a fresh form with the new SoundOff.
    forms::unload<frmConfigure>();
  }
}

TEST_F(SoundPage, TheWinButtonPlaysOnceNotInALoop) {
  UseShippedLists();
  // 3840 = 15 x 256, which gives 0x0F000F00 below. Win entry 3 is "melody.win".
  Volumes[3] = 3840;
  frmConfigure& f = Open(TabSound);
  f.cmbSoundWin.setListIndex(3);
  EXPECT_EQ(WinSound, 3);
  forms::testing::click(f.cmdTestWin, 10, 10);
  EXPECT_EQ(forms::Sound::volume(), 0x0F000F00u);
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0].path, kFolder + "melody.win");
  EXPECT_FALSE(sound.played[0].loop);
}

TEST_F(SoundPage, AnIndexBeyondTheListOrAVolumeBeyondRangeIsBoundedByTheButtons) {
  UseShippedLists();
  frmConfigure& f = Open(TabSound);
  forms::Sound::setVolume(0x00010001u);
  // Index 9 is past the five alert files, so nothing plays and the volume stays unchanged.
  AlertSound = 9;  // set by code: the list holds five files
  f.cmdTestAlert_Click();
  EXPECT_TRUE(sound.played.empty());
  EXPECT_EQ(forms::Sound::volume(), 0x00010001u);
  AlertSound = 1;
  // 70000 exceeds 65535 and is bounded to 0xFFFF in each half.
  Volumes[2] = 70000;  // set by code
  f.cmdTestAlert_Click();
  EXPECT_EQ(forms::Sound::volume(), 0xFFFFFFFFu);
  ASSERT_EQ(sound.played.size(), 1u);
  EXPECT_EQ(sound.played[0].path, kFolder + "beep.alr");
}

TEST_F(SoundPage, AMissingFileIsPlayedByItsExactNameAndStaysSilentWithoutAMessage) {
  AppFolder = "/nowhere/";
  AlertSoundFiles = {"1", "a & b.alr"};
  AlertSound = 1;
  frmConfigure& f = Open(TabSound);
  f.cmdTestAlert_Click();
  ASSERT_EQ(sound.played.size(), 1u);
  // The path is AppFolder plus the exact name, with spaces and "&" kept; the play call still
  // happens.
  EXPECT_EQ(sound.played[0].path, "/nowhere/a & b.alr");
}

TEST_F(SoundPage, TheListsAndTheSwitchStoreTheirValue) {
  UseShippedLists();
  frmConfigure& f = Open(TabSound);
  f.cmbSoundAlert.setListIndex(3);
  f.cmbSoundWin.setListIndex(1);
  f.cmbSoundAnnouncer.setListIndex(2);
  EXPECT_EQ(AlertSound, 3);
  EXPECT_EQ(WinSound, 1);
  EXPECT_EQ(AnnouncerSound, 2);
  forms::testing::click(f.chkDisableAllSound, 5, 5);
  EXPECT_TRUE(SoundOff);
  forms::testing::click(f.chkDisableAllSound, 5, 5);
  EXPECT_FALSE(SoundOff);
  // Neither the lists nor the switch trigger a board redraw.
  EXPECT_EQ(hooks.count("DrawBoard"), 0) << "nothing is redrawn";
}

TEST_F(SoundPage, AVolumeBarStoresItsValueTimes256) {
  frmConfigure& f = Open(TabSound);
  // The stored volume is the bar value x 256: 255 gives 65280, 15 gives 3840 and 0 gives 0.
  for (auto [value, stored] : std::vector<std::pair<int, int32_t>>{{255, 65280}, {15, 3840}, {0, 0}}) {
    forms::testing::dragThumb(f.hsbVolume(2), {value});
    EXPECT_EQ(Volumes[2], stored) << value;
  }
  forms::testing::dragThumb(f.hsbVolume(3), {7});
  EXPECT_EQ(Volumes[3], 7 * 256);
}

TEST_F(SoundPage, AThumbDragStoresOnlyAtTheRelease) {
  frmConfigure& f = Open(TabSound);
  // setValue fires the change directly: 100 x 256 = 25600.
  f.hsbVolume(2).setValue(100);
  EXPECT_EQ(Volumes[2], 25600);
  int changes = 0;
  // Wraps the wired handler to count calls while keeping its storing.
  const auto wired = f.hsbVolume(2).onChange;
  f.hsbVolume(2).onChange = [&] {
    ++changes;
    wired();
  };
  // Four thumb positions make one change, at the release, storing 200 x 256 = 51200.
  forms::testing::dragThumb(f.hsbVolume(2), {120, 150, 180, 200});
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(Volumes[2], 200 * 256);
}

TEST_F(SoundPage, AVolumeChangeErrorIsRecordedAndTheHandlerGoesOn) {
  frmConfigure& f = Open(TabSound);
  // Index 7 lies past the four bars (0 to 3); the error is recorded in LastErrorText and the call
  // returns.
  f.hsbVolume_Change(7);
  EXPECT_NE(LastErrorText.find("occurred, at: Form Configure Volume Change"), std::string::npos)
      << LastErrorText;
}

TEST_F(SoundPage, ThePagePaintDrawsNothing) {
  frmConfigure& f = Open(TabSound);
  // Records the drawing done during the refresh; an empty recording means the paint handler draws
  // nothing.
  f.picTabSound.startRecording();
  f.picTabSound.refresh();
  forms::testing::processEvents();
  EXPECT_TRUE(f.picTabSound.takeRecording().empty());
}

// --- The load rows of the page ---

class SoundLoad : public ConfigureTest {};

// On load, a bar shows the stored volume divided by 256 and rounded down, and a change writes bar
// x 256 back.
TEST_F(SoundLoad, VolumesRoundDownToTheBarsStep) {
  Volumes[0] = 32000;
  Volumes[1] = 1000;
  Volumes[2] = 200;
  Volumes[3] = 65535;
  frmConfigure& f = Open(TabSound);
  // 32000 / 256 = 125 exactly, so writing back 125 x 256 keeps 32000.
  EXPECT_EQ(f.hsbVolume(0).value(), 125);
  EXPECT_EQ(Volumes[0], 32000);
  // 1000 / 256 rounds down to 3, and the write-back stores 3 x 256 = 768.
  EXPECT_EQ(f.hsbVolume(1).value(), 3);
  EXPECT_EQ(Volumes[1], 768);
  EXPECT_EQ(f.hsbVolume(2).value(), 0);
  EXPECT_EQ(Volumes[2], 200) << "a bar left at 0 raises nothing";
  // 65535 / 256 rounds down to 255, which stores 65280.
  EXPECT_EQ(f.hsbVolume(3).value(), 255);
  EXPECT_EQ(Volumes[3], 65280);
}

TEST_F(SoundLoad, WithoutAudioOutputTheBarsAreDisabledAndTheVolumesKept) {
  // With no audio output the bars stay at 0 and disabled, and no stored volume is rewritten.
  sound.available = false;
  for (int32_t& v : Volumes) v = 1000;
  frmConfigure& f = Open(TabSound);
  for (int i = 0; i <= 3; ++i) {
    EXPECT_FALSE(f.hsbVolume(i).enabled());
    EXPECT_EQ(f.hsbVolume(i).value(), 0);
    EXPECT_EQ(Volumes[i], 1000);
  }
}

TEST_F(SoundLoad, AChoiceBeyondTheListBecomesNoneAndEmptyListsHoldOnlyNone) {
  AlertSoundFiles = {"3", "a.alr", "b.alr", "c.alr"};
  // 7 is past the three files, so the choice falls back to 0, "none".
  AlertSound = 7;
  // A count of "0" and an empty vector both leave only "none".
  WinSoundFiles = {"0"};
  WinSound = 2;
  AnnouncerSoundFiles.clear();
  frmConfigure& f = Open(TabSound);
  EXPECT_EQ(f.cmbSoundAlert.listIndex(), 0);
  EXPECT_EQ(AlertSound, 0);
  EXPECT_EQ(f.cmbSoundWin.listCount(), 1);
  EXPECT_EQ(f.cmbSoundWin.list(0), "none");
  EXPECT_EQ(WinSound, 0);
  EXPECT_EQ(f.cmbSoundAnnouncer.listCount(), 1);
}

TEST_F(SoundLoad, TheShippedListsShowTheirNamesAndATickedSwitchStoresSoundsOff) {
  AlertSoundFiles = MakeSoundList(forms::listFiles(kFolder, "*.alr"));
  WinSoundFiles = MakeSoundList(forms::listFiles(kFolder, "*.win"));
  AnnouncerSoundFiles = MakeSoundList(forms::listFiles(kFolder, "*.ano"));
  // Picks index 5, "ring 2", as the start-up does.
  AlertSound = DefaultSoundIndex(AlertSoundFiles, 0, "ring 2.alr");
  SoundOff = true;
  frmConfigure& f = Open(TabSound);
  EXPECT_TRUE(f.chkDisableAllSound.value());
  EXPECT_TRUE(SoundOff);
  std::vector<std::string> alerts, wins, announcers;
  for (int i = 0; i < f.cmbSoundAlert.listCount(); ++i) alerts.push_back(f.cmbSoundAlert.list(i));
  for (int i = 0; i < f.cmbSoundWin.listCount(); ++i) wins.push_back(f.cmbSoundWin.list(i));
  for (int i = 0; i < f.cmbSoundAnnouncer.listCount(); ++i)
    announcers.push_back(f.cmbSoundAnnouncer.list(i));
  // Alert and win entries drop their extension, while announcer entries keep it.
  EXPECT_EQ(alerts, (std::vector<std::string>{"none", "beep", "chime", "knock", "ring 1", "ring 2"}));
  EXPECT_EQ(wins, (std::vector<std::string>{"none", "bells", "fanfare", "melody"}));
  EXPECT_EQ(announcers, (std::vector<std::string>{"none", "announcer 1.ano", "announcer 2.ano"}));
  EXPECT_EQ(f.cmbSoundAlert.listIndex(), 5);
  EXPECT_EQ(f.cmbSoundAlert.text(), "ring 2");
}

}  // namespace
}  // namespace cfgtest
