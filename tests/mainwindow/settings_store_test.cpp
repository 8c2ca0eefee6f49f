// The settings file: its bytes, the round trip, the clamps, the load's order, bad files.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "engine/cnst.h"
#include "fixture.h"
#include "forms/runtime_error.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/program_state.h"

namespace {

using Fields = std::array<int32_t, 10>;
using CNST::EncodeSettings;

// Reads the ten fields of a 1-based record. Records are 40 bytes of ten little-endian 4-byte
// words, so record 3, field 2 starts at byte 80 + 8 = 88. The word is assembled unsigned and then
// cast, so bytes FF FF FF FF come back as -1.
Fields FieldsOf(const std::array<uint8_t, CNST::SettingsFileLength>& bytes, int record) {
  Fields f{};
  for (int i = 0; i < 10; ++i) {
    const uint8_t* p = bytes.data() + (record - 1) * 40 + 4 * i;
    f[size_t(i)] = int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                           uint32_t(p[3]) << 24);
  }
  return f;
}

// The reverse of FieldsOf: each field is written low byte first and the records are joined with
// nothing between them, so 11 records give 440 bytes.
std::vector<uint8_t> FileOf(const std::vector<Fields>& records) {
  std::vector<uint8_t> out;
  for (const Fields& r : records)
    for (int32_t v : r)
      for (int b = 0; b < 4; ++b) out.push_back(uint8_t(uint32_t(v) >> (8 * b)));
  return out;
}

// A main window that records what the load does to it, with the module state at each call.
class RecordingWindow : public CNST::SettingsWindow {
 public:
  // Every override appends one text entry, giving the order of the side effects the load triggers.
  std::vector<std::string> calls;
  // A 12000 by 12000 screen, the size the window-rectangle cases are worked out against.
  int32_t screenWidth = 12000, screenHeight = 12000;
  // The current size, which the load uses when the stored size is empty (the case 0, -1 below).
  int32_t width = 9852, height = 10404;
  // Throws at the n-th call of Move (1-based), like a window that fails.
  int throwAtMove = 0;
  // Counts every Move, including the one that throws. The throwing call adds no entry to calls.
  int moves = 0;

  void SetBackColor(int32_t c) override { calls.push_back("BackColor " + std::to_string(c)); }
  int32_t ScreenWidth() override { return screenWidth; }
  int32_t ScreenHeight() override { return screenHeight; }
  int32_t CurrentWidth() override { return width; }
  int32_t CurrentHeight() override { return height; }
  void Move(int32_t l, int32_t t, int32_t w, int32_t h) override {
    if (++moves == throwAtMove) throw forms::RuntimeError::of(5);
    calls.push_back("Move " + std::to_string(l) + " " + std::to_string(t) + " " +
                    std::to_string(w) + " " + std::to_string(h));
  }
  void Maximize() override { calls.push_back("Maximize"); }
  void SetCoordinatesChecked(bool on) override { calls.push_back("CoordinatesChecked " + B(on)); }
  void SetToolbarChecked(bool on) override { calls.push_back("ToolbarChecked " + B(on)); }
  void SetToolTipsItemVisible(bool on) override { calls.push_back("TipsItemVisible " + B(on)); }
  void SetToolbarShown(bool on) override { calls.push_back("ToolbarShown " + B(on)); }
  void SetToolTipsChecked(bool on) override { calls.push_back("TipsChecked " + B(on)); }
  void SetToolbarTips() override { calls.push_back("SetToolbarTips"); }
  void ShowConfigureWindow() override { calls.push_back("ShowConfigure"); }
  void ShowStatisticsWindow() override { calls.push_back("ShowStatistics"); }

  // Joins the entries with " | " so that a whole sequence can be compared as one string.
  std::string Joined() const {
    std::string s;
    for (const std::string& c : calls) s += (s.empty() ? "" : " | ") + c;
    return s;
  }

 private:
  // Booleans are shown as "1" or "0" in the entries.
  static std::string B(bool on) { return on ? "1" : "0"; }
};

// SetUp resets the program state and applies the start-up defaults. The table-driven tests call
// SetUp() again for each case, so every case loads over defaults.
class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    CNST::ResetProgramState();
    mwtest::ApplyStartupDefaults();
  }
  // Three counts of sound files found. The sound-index test passes the alert sound's count as the
  // middle entry; zeros mean no file was found.
  std::array<int32_t, 3> noSounds{0, 0, 0};
};

TEST_F(SettingsStoreTest, DefaultSettingsWriteTheGoldenFile) {
  // The window rectangle is fixed here so that the golden record 5 holds known values.
  CNST::MainFormLeft = 1074;
  CNST::MainFormTop = 0;
  CNST::MainFormWidth = 9852;
  CNST::MainFormHeight = 10404;
  // The argument is written as record 5's first field, the window state. Loading a 2 there makes
  // the load call Maximize.
  const auto bytes = EncodeSettings(0);
  // 11 records of 40 bytes each.
  ASSERT_EQ(bytes.size(), 440u);
  const std::vector<Fields> golden = {
      {220, 8, 0, 10, 30, -1, -1, -1, 1, 0},
      {1, 0, 1, 0, 0, 0, 0, 0, 0, 0},
      {5267488, 7043138, 16622134, 16777215, 16777215, 0, 0, 16777215, 52428, 34952},
      {255, 0, 5, 0, 0, 2, 0, 17, 40, 34952},
      {0, 1074, 0, 9852, 10404, 2, 0, 17, 40, 34952},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
      {0, 0, -1, -1, 0, 500, 500, 0, 0, -1},
      {-1, 1, -1, -1, 0, 3, 0, 0, 0, -1},
      {6, 552, 3280, 1044736, -1048576, 0, 81, 81, 81, -1},
      {0, 0, 0, 1044736, 32000, 32000, 32000, 32000, 0, -1},
  };
  // Records are compared whole, so a failure names the record.
  for (int r = 1; r <= 11; ++r) EXPECT_EQ(FieldsOf(bytes, r), golden[size_t(r - 1)]) << "record " << r;
  // Little-endian on the byte level: the version word first.
  EXPECT_EQ(bytes[0], 220);
  EXPECT_EQ(bytes[1], 0);
  EXPECT_EQ(bytes[2], 0);
  EXPECT_EQ(bytes[3], 0);
}

// Some fields carry no setting of their own and hold a copy of a field in the record before.
// Distinct values are set first, so each copy can be told from a default.
TEST_F(SettingsStoreTest, UnusedFieldsRepeatTheRecordBefore) {
  // Distinct values everywhere make the copied fields recognisable.
  for (int i = 0; i < 10; ++i) CNST::Colors[i] = 0x10 + i;
  CNST::WantedLevels = 0x3E;
  CNST::IncludeSingles = true;
  CNST::MinGivens = 22;
  CNST::MaxGivens = 33;
  CNST::ConfigureFormOpen = true;
  CNST::SolutionsFormWidth = 4444;
  CNST::SolutionsFormHeight = 5555;
  CNST::PrintLeft = 1.5;
  CNST::PrintTop = 2.25;
  CNST::PrintSolutions = false;
  CNST::LevelTechniques[4] = 0x1234;
  const auto bytes = EncodeSettings(2);
  const Fields r3 = FieldsOf(bytes, 3), r4 = FieldsOf(bytes, 4), r5 = FieldsOf(bytes, 5);
  const Fields r6 = FieldsOf(bytes, 6), r7 = FieldsOf(bytes, 7), r8 = FieldsOf(bytes, 8);
  const Fields r9 = FieldsOf(bytes, 9), r10 = FieldsOf(bytes, 10), r11 = FieldsOf(bytes, 11);
  EXPECT_EQ(r4[9], r3[9]);
  for (int i = 5; i <= 9; ++i) EXPECT_EQ(r5[size_t(i)], r4[size_t(i)]) << i;
  // The state passed to EncodeSettings, not a copy.
  EXPECT_EQ(r5[0], 2);
  EXPECT_EQ(r7[0], r6[0]);
  EXPECT_EQ(r7[0], -1);
  EXPECT_EQ(r7[8], 4444);
  EXPECT_EQ(r7[9], 5555);
  // The print left 1.5 and top 2.25, stored times a hundred.
  EXPECT_EQ(r9[7], 150);
  EXPECT_EQ(r9[8], 225);
  EXPECT_EQ(r9[9], 0);
  EXPECT_EQ(r10[9], r9[9]);
  // LevelTechniques[4] appears in record 11, field 3.
  EXPECT_EQ(r11[3], 0x1234);
  EXPECT_EQ(r11[9], r10[9]);
  (void)r8;
}

// The field is the size times 100 rounded half to even, so 0.125 gives 12.5 and then 12, while
// 0.375 gives 37.5 and then 38. -1.005 gives -100 because its double product falls just short of
// -100.5. Values beyond int32 saturate, including infinity, and NaN is stored as 0.
TEST_F(SettingsStoreTest, PrintSizesAreStoredTimesAHundredHalvesToEven) {
  struct Case {
    double inches;
    int32_t stored;
  };
  const Case cases[] = {
      {4.257, 426},
      {0.125, 12},
      {0.375, 38},
      {5.0, 500},
      {0.0, 0},
      {-1.005, -100},
      {-0.125, -12},
      {0.005, 0},
      {21474836.47, INT32_MAX},
      {1e300, INT32_MAX},
      {-1e300, INT32_MIN},
      {std::numeric_limits<double>::infinity(), INT32_MAX},
      {std::nan(""), 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CNST::PrintSizeField(c.inches), c.stored) << c.inches;
}

TEST_F(SettingsStoreTest, PrintSizeReadsBackAsHundredths) {
  // 4.257 is written as 426 hundredths.
  CNST::PrintWidth = 4.257;
  auto bytes = EncodeSettings(0);
  CNST::PrintWidth = 0;
  RecordingWindow w;
  ASSERT_TRUE(CNST::ApplySettings(std::vector<uint8_t>(bytes.begin(), bytes.end()), w, noSounds));
  // The loaded value is the stored field over 100, 4.26, not the 4.257 that was saved.
  EXPECT_DOUBLE_EQ(CNST::PrintWidth, 4.26);
}

// Changes every setting to a value other than its default, as a player could.
void ChangeEverySetting() {
  CNST::PrimaryGridThickness = 16;
  CNST::SecondaryGridThickness = 3;
  CNST::Ext3DBorderThickness = 7;
  CNST::ExtMarginThickness = 44;
  CNST::ExposedCells3D = false;
  CNST::UnknownCells3D = false;
  CNST::SelectedCells3D = false;
  CNST::ColumnNotation = 3;
  CNST::RowNotation = 2;
  CNST::SolutionsFormat = 0;
  CNST::PencilmarkGridLines = true;
  CNST::PencilmarkGrid = 0;
  CNST::ConfigSpare = 123456;
  CNST::ConfigTab = 6;
  CNST::PrimGrid3D = true;
  CNST::SecGrid3D = true;
  CNST::ExposedTexture = 4;
  CNST::UnexposedTexture = 11;
  CNST::BoardTexture = 12;
  // Colors[11] becomes 0x010203 * 12 = 792612. The load tests expect that as the background
  // colour.
  for (int i = 0; i < 12; ++i) CNST::Colors[i] = 0x010203 * (i + 1);
  CNST::RevealPattern = 9;
  CNST::FillPMs = true;
  CNST::ApplySolveLogic = true;
  CNST::WantedLevels = 0x2C;
  CNST::IncludeSingles = true;
  CNST::MinGivens = 24;
  CNST::MaxGivens = 30;
  CNST::MainFormLeft = 300;
  CNST::MainFormTop = 450;
  CNST::MainFormWidth = 8000;
  CNST::MainFormHeight = 9000;
  CNST::ConfigureFormOpen = true;
  CNST::ConfigureFormLeft = 10;
  CNST::ConfigureFormTop = 20;
  CNST::ConfigureFormWidth = 3000;
  CNST::ConfigureFormHeight = 4000;
  CNST::SolutionsFormOpen = true;
  CNST::SolutionsFormLeft = 50;
  CNST::SolutionsFormTop = 60;
  CNST::SolutionsFormWidth = 5000;
  CNST::SolutionsFormHeight = 6000;
  CNST::FileFormLeft = 70;
  CNST::FileFormTop = 80;
  CNST::FileFormWidth = 7000;
  CNST::FileFormHeight = 7500;
  CNST::StatisticsFormOpen = true;
  CNST::StatisticsFormLeft = 90;
  CNST::StatisticsFormTop = 100;
  CNST::SolveTechniques = 0x7FE;
  CNST::AlertTechniques = 0x3E;
  CNST::PrintAspect = false;
  CNST::PrintCenter = false;
  CNST::PrintFullPage = true;
  CNST::PrintWidth = 6.5;
  CNST::PrintHeight = 7.25;
  CNST::PrintLeft = 0.75;
  CNST::PrintTop = -0.5;
  CNST::PrintSolutions = false;
  CNST::ShowCoordinates = false;
  CNST::StrongLinksMode = 2;
  CNST::ToolbarVisible = false;
  CNST::ShowToolTips = false;
  CNST::CoordSeparator = 2;
  CNST::CoordBrackets = 1;
  CNST::RowFirst = true;
  // The level masks are 0x200, 0x400 and so on up to 0x4000.
  for (int i = 1; i <= 6; ++i) CNST::LevelTechniques[i] = 0x100 << i;
  CNST::MaxSinglesLinks = 10;
  CNST::MaxRPLinks = 0;
  CNST::MaxXYLinks = 81;
  CNST::AnnouncerSound = 1;
  CNST::AlertSound = 2;
  CNST::WinSound = 3;
  CNST::Volumes[0] = 0;
  CNST::Volumes[1] = 256;
  CNST::Volumes[2] = 65280;
  CNST::Volumes[3] = 12345;
  CNST::SoundOff = true;
}

// Save, reset, load and save again. Equal bytes show that every field survives the round trip with
// the values ChangeEverySetting sets. Three sound files of each kind keep the sound choices 1 to 3
// valid.
TEST_F(SettingsStoreTest, SaveLoadSaveGivesTheSameBytes) {
  ChangeEverySetting();
  const auto first = EncodeSettings(0);
  CNST::ResetProgramState();
  mwtest::ApplyStartupDefaults();
  RecordingWindow w;
  ASSERT_TRUE(CNST::ApplySettings(std::vector<uint8_t>(first.begin(), first.end()), w, {3, 3, 3}));
  const auto second = EncodeSettings(0);
  for (int r = 1; r <= 11; ++r) EXPECT_EQ(FieldsOf(second, r), FieldsOf(first, r)) << "record " << r;
  // The first side effect of the load is the background colour taken from Colors[11].
  EXPECT_EQ(w.calls.front(), "BackColor " + std::to_string(0x010203 * 12));
}

TEST_F(SettingsStoreTest, LoadAppliesInFileOrderWithItsSideEffects) {
  ChangeEverySetting();
  CNST::MainFormLeft = 600;
  // State 2 is written, so Maximize must follow the Move.
  const auto bytes = EncodeSettings(2);
  CNST::ResetProgramState();
  mwtest::ApplyStartupDefaults();

  // Each side effect sees the values loaded before it, and not yet those after it.
  struct Probe : RecordingWindow {
    std::vector<std::string> seen;
    // Each probe records, at the time of its call, one value it expects loaded and one it expects
    // still at its default.
    void SetBackColor(int32_t c) override {
      RecordingWindow::SetBackColor(c);
      seen.push_back("colors11=" + std::to_string(CNST::Colors[11]) +
                     " reveal=" + std::to_string(CNST::RevealPattern));
    }
    void Move(int32_t l, int32_t t, int32_t w2, int32_t h) override {
      RecordingWindow::Move(l, t, w2, h);
      seen.push_back("maxgivens=" + std::to_string(CNST::MaxGivens) +
                     " configopen=" + std::to_string(CNST::ConfigureFormOpen));
    }
    void SetCoordinatesChecked(bool on) override {
      RecordingWindow::SetCoordinatesChecked(on);
      seen.push_back("printsolutions=" + std::to_string(CNST::PrintSolutions) +
                     " strong=" + std::to_string(CNST::StrongLinksMode));
    }
    void SetToolbarTips() override {
      RecordingWindow::SetToolbarTips();
      seen.push_back("tips=" + std::to_string(CNST::ShowToolTips) +
                     " separator=" + std::to_string(CNST::CoordSeparator));
    }
    void ShowConfigureWindow() override {
      RecordingWindow::ShowConfigureWindow();
      seen.push_back("soundoff=" + std::to_string(CNST::SoundOff));
    }
  } w;
  ASSERT_TRUE(CNST::ApplySettings(std::vector<uint8_t>(bytes.begin(), bytes.end()), w, {3, 3, 3}));
  EXPECT_EQ(w.Joined(),
            "BackColor 792612 | Move 600 450 8000 9000 | Maximize | CoordinatesChecked 0 | "
            "ToolbarChecked 0 | TipsItemVisible 0 | ToolbarShown 0 | TipsChecked 0 | "
            "SetToolbarTips | ShowConfigure | ShowStatistics");
  // Each side effect fires between fields. The background is set after record 4, field 1, while
  // the reveal pattern in field 2 still has its default 5. Move comes after record 5 but before
  // the configure flag in record 6. The coordinates item is set before the strong-links field of
  // record 9 is read. The toolbar tips are set before the separator. The configure window opens
  // only after the sound-off flag is loaded.
  const std::vector<std::string> seen = {"colors11=792612 reveal=5",
                                         "maxgivens=30 configopen=0",
                                         "printsolutions=0 strong=1",
                                         "tips=0 separator=0",
                                         "soundoff=1"};
  EXPECT_EQ(w.seen, seen);
}

TEST_F(SettingsStoreTest, AWindowThatFailsAtTheRectangleLeavesTheLaterRecordsAtTheirDefaults) {
  ChangeEverySetting();
  const auto bytes = EncodeSettings(0);
  CNST::ResetProgramState();
  mwtest::ApplyStartupDefaults();
  RecordingWindow w;
  // The state written is 0, so the single Move is the first and throws.
  w.throwAtMove = 1;
  // The error leaves ApplySettings instead of turning into a false result.
  EXPECT_THROW(CNST::ApplySettings(std::vector<uint8_t>(bytes.begin(), bytes.end()), w, {3, 3, 3}),
               forms::RuntimeError);
  // Records 1..4 applied.
  EXPECT_EQ(CNST::PrimaryGridThickness, 16);
  EXPECT_EQ(CNST::MaxGivens, 30);
  // Records 6..11 kept their defaults.
  EXPECT_FALSE(CNST::ConfigureFormOpen);
  EXPECT_EQ(CNST::SolveTechniques, 0);
  EXPECT_TRUE(CNST::PrintSolutions);
  EXPECT_TRUE(CNST::ShowCoordinates);
  EXPECT_EQ(CNST::LevelTechniques[1], 6);
  EXPECT_EQ(CNST::Volumes[3], 32000);
  EXPECT_FALSE(CNST::SoundOff);
  // Only the background colour was set before the failure.
  EXPECT_EQ(w.Joined(), "BackColor 792612");
}

// The file with its default bytes and one field changed.
std::vector<uint8_t> DefaultFileWith(int record, int field, int32_t value) {
  // Starts from the bytes of the current settings, so every other field keeps its loaded value.
  auto bytes = EncodeSettings(0);
  std::vector<uint8_t> out(bytes.begin(), bytes.end());
  // For example record 4, field 1 starts at 3 * 40 + 4 = 124.
  const size_t at = size_t((record - 1) * 40 + field * 4);
  for (int b = 0; b < 4; ++b) out[at + size_t(b)] = uint8_t(uint32_t(value) >> (8 * b));
  return out;
}

TEST_F(SettingsStoreTest, StoredValuesAreClampedOnLoad) {
  struct Case {
    int record, field;
    int32_t stored;
    const char* name;
    // Reads the loaded setting widened to int64_t, so booleans and every integer type compare
    // alike.
    std::function<int64_t()> value;
    int64_t expected;
  };
  const int32_t big = INT32_MAX, small = INT32_MIN;
  const Case cases[] = {
      {1, 1, 16, "box line 16 is taken", [] { return CNST::PrimaryGridThickness; }, 16},
      {1, 1, 51, "box line above 50", [] { return CNST::PrimaryGridThickness; }, 50},
      {1, 1, -1, "box line below 0", [] { return CNST::PrimaryGridThickness; }, 0},
      {1, 2, big, "cell line", [] { return CNST::SecondaryGridThickness; }, 50},
      {1, 3, small, "border", [] { return CNST::Ext3DBorderThickness; }, 0},
      {1, 4, 101, "margin above 100", [] { return CNST::ExtMarginThickness; }, 100},
      {1, 4, 100, "margin 100", [] { return CNST::ExtMarginThickness; }, 100},
      {1, 5, 5, "boolean non-zero", [] { return CNST::ExposedCells3D; }, 1},
      {1, 8, 5, "column notation", [] { return CNST::ColumnNotation; }, 1},
      {1, 8, 4, "column notation 4", [] { return CNST::ColumnNotation; }, 4},
      {1, 9, -1, "row notation", [] { return CNST::RowNotation; }, 0},
      {2, 0, 2, "solutions format", [] { return CNST::SolutionsFormat; }, 1},
      {2, 0, 0, "solutions format 0", [] { return CNST::SolutionsFormat; }, 0},
      {2, 2, 7, "pencilmark grid", [] { return CNST::PencilmarkGrid; }, 1},
      {2, 4, 10, "configuration page", [] { return CNST::ConfigTab; }, 0},
      {2, 4, 9, "configuration page 9", [] { return CNST::ConfigTab; }, 9},
      {2, 3, small, "spare taken as stored", [] { return CNST::ConfigSpare; }, small},
      {2, 6, 1, "3D cell lines", [] { return CNST::SecGrid3D; }, 1},
      {2, 7, 13, "given texture", [] { return CNST::ExposedTexture; }, 0},
      {2, 8, -1, "unknown texture", [] { return CNST::UnexposedTexture; }, 0},
      {2, 9, 12, "board texture 12", [] { return CNST::BoardTexture; }, 12},
      {3, 0, -1, "colour high byte", [] { return CNST::Colors[0]; }, 0xFFFFFF},
      {4, 1, int32_t(0x7F123456), "margin colour", [] { return CNST::Colors[11]; }, 0x123456},
      {4, 2, 10, "reveal pattern", [] { return CNST::RevealPattern; }, 5},
      {4, 2, 0, "reveal pattern 0", [] { return CNST::RevealPattern; }, 0},
      {9, 1, 3, "strong links 3", [] { return CNST::StrongLinksMode; }, 0},
      {9, 1, -1, "strong links -1", [] { return CNST::StrongLinksMode; }, 0},
      {9, 4, 4, "separator", [] { return CNST::CoordSeparator; }, 0},
      {9, 5, 5, "brackets", [] { return CNST::CoordBrackets; }, 3},
      {9, 5, 0, "brackets 0", [] { return CNST::CoordBrackets; }, 0},
      {9, 3, 1, "tips 1 reads as on", [] { return CNST::ShowToolTips; }, 1},
      {10, 4, 0, "extreme 0", [] { return CNST::LevelTechniques[5]; }, CNST::Mask32(0xFF000000u)},
      {10, 6, -1, "singles chain -1", [] { return CNST::MaxSinglesLinks; }, 81},
      {10, 7, 82, "remote pairs 82", [] { return CNST::MaxRPLinks; }, 81},
      {10, 8, 0, "XY-chain 0", [] { return CNST::MaxXYLinks; }, 0},
      {10, 8, 81, "XY-chain 81", [] { return CNST::MaxXYLinks; }, 81},
      {11, 4, -5, "volume below 0", [] { return CNST::Volumes[0]; }, 0},
      {11, 7, 65536, "volume above 65535", [] { return CNST::Volumes[3]; }, 65535},
      {11, 6, 65535, "volume 65535", [] { return CNST::Volumes[2]; }, 65535},
  };
  for (const Case& c : cases) {
    // Resets to defaults so that one case's loaded values cannot leak into the next.
    SetUp();
    RecordingWindow w;
    ASSERT_TRUE(CNST::ApplySettings(DefaultFileWith(c.record, c.field, c.stored), w, noSounds)) << c.name;
    EXPECT_EQ(c.value(), c.expected) << c.name;
  }
}

// The stored alert sound index, record 11 field 1, replaces the start-up choice only when it lies
// from 0 to the number of files found.
TEST_F(SettingsStoreTest, AStoredSoundIndexCountsOnlyWhenItNamesAFileFound) {
  struct Case {
    int32_t stored, startChoice, files, expected;
  };
  const Case cases[] = {
      {5, 2, 3, 2},   // more than the files found: the start-up choice stays
      {3, 2, 3, 3},   // the last file
      {0, 2, 3, 0},   // none
      {-1, 2, 3, 2},  // negative: the start-up choice stays
      {1, 0, 0, 0},   // no files at all
  };
  for (const Case& c : cases) {
    SetUp();
    CNST::AlertSound = c.startChoice;
    RecordingWindow w;
    ASSERT_TRUE(CNST::ApplySettings(DefaultFileWith(11, 1, c.stored), w, {0, c.files, 0}));
    EXPECT_EQ(CNST::AlertSound, c.expected) << c.stored << " of " << c.files;
  }
}

TEST_F(SettingsStoreTest, TheMainWindowIsBroughtBackOntoTheScreen) {
  struct Case {
    int32_t state, left, top, width, height;
    const char* expectedMove;
  };
  // On the 12000 twip screen, a position is kept while at least 10 twips of the window stay
  // visible, so left -5000 with width 9000 leaves 4000. At left -9500 the right edge is at -500,
  // so left becomes 200. Left 11991 is past 12000 - 10, while 11990 is kept. The size is raised to
  // at least 4800 by 3600 and held to at most the screen. State 2 keeps the stored position and
  // maximises; state 1 gets the same correction as state 0.
  const Case cases[] = {
      {0, -5000, 100, 9000, 8000, "Move -5000 100 9000 8000"},  // 4000 twips stay visible
      {0, -9500, 100, 9000, 8000, "Move 200 100 9000 8000"},    // less than 10 twips
      {0, 11991, 100, 9000, 8000, "Move 200 100 9000 8000"},    // beyond the right edge
      {0, 11990, 11990, 9000, 8000, "Move 11990 11990 9000 8000"},
      {0, 100, 11991, 9000, 8000, "Move 100 200 9000 8000"},  // below the bottom
      {0, 100, -7991, 9000, 8000, "Move 100 200 9000 8000"},  // above the top
      {0, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, "Move 200 200 12000 12000"},
      {0, INT32_MIN, INT32_MIN, 100, 100, "Move 200 200 4800 3600"},
      // A tiny stored size is raised to the smallest size at which the window is usable.
      {0, 100, 100, 30, 600, "Move 100 100 4800 3600"},
      {0, 100, 100, 9000, 1, "Move 100 100 9000 3600"},
      {0, 100, 100, 1, 8000, "Move 100 100 4800 8000"},
      {0, 100, 100, 150, 150, "Move 100 100 4800 3600"},
      {0, 100, 100, 4799, 3599, "Move 100 100 4800 3600"},
      {0, 100, 100, 4800, 3600, "Move 100 100 4800 3600"},
      {2, 100, 100, 15, 15, "Move 100 100 4800 3600 | Maximize"},
      {0, 100, 100, 0, -1, "Move 100 100 9852 10404"},  // no size: the current one
      {2, -9500, 99999, 9000, 8000, "Move -9500 99999 9000 8000 | Maximize"},
      {1, -9500, 100, 9000, 8000, "Move 200 100 9000 8000"},  // minimised is not restored
  };
  for (const Case& c : cases) {
    SetUp();
    auto bytes = EncodeSettings(0);
    std::vector<uint8_t> file(bytes.begin(), bytes.end());
    const int32_t values[5] = {c.state, c.left, c.top, c.width, c.height};
    for (int f = 0; f < 5; ++f)
      for (int b = 0; b < 4; ++b) file[size_t(4 * 40 + 4 * f + b)] = uint8_t(uint32_t(values[f]) >> (8 * b));
    RecordingWindow w;
    ASSERT_TRUE(CNST::ApplySettings(file, w, noSounds));
    ASSERT_GE(w.calls.size(), 2u);
    // calls[0] is the background colour, so the Move is the second entry.
    std::string got = w.calls[1];
    if (w.calls.size() > 2 && w.calls[2] == "Maximize") got += " | Maximize";
    EXPECT_EQ(got, c.expectedMove) << c.left << "," << c.top;
    // The module variables end up holding the rectangle the window was actually moved to.
    EXPECT_EQ("Move " + std::to_string(CNST::MainFormLeft) + " " + std::to_string(CNST::MainFormTop) +
                  " " + std::to_string(CNST::MainFormWidth) + " " + std::to_string(CNST::MainFormHeight),
              w.calls[1]);
  }
}

// Each bad file must make ApplySettings return false, call nothing on the window and change no
// setting. A file needs at least 440 bytes and a first word of 220 read little-endian. 440 zero
// bytes fail on the version alone.
TEST_F(SettingsStoreTest, RejectedFilesApplyNothing) {
  struct Case {
    const char* name;
    std::vector<uint8_t> bytes;
  };
  auto withVersion = [](uint32_t v) {
    auto b = EncodeSettings(0);
    std::vector<uint8_t> out(b.begin(), b.end());
    for (int i = 0; i < 4; ++i) out[size_t(i)] = uint8_t(v >> (8 * i));
    return out;
  };
  auto truncated = [](size_t n) {
    auto b = EncodeSettings(0);
    // Keeps only the first n bytes of the default file.
    return std::vector<uint8_t>(b.begin(), b.begin() + long(n));
  };
  const Case cases[] = {
      {"empty", {}},
      {"39 bytes", truncated(39)},
      {"439 bytes", truncated(439)},
      {"440 zero bytes", std::vector<uint8_t>(440, 0)},
      {"version 219", withVersion(219)},
      {"version 221", withVersion(221)},
      {"version -220", withVersion(uint32_t(-220))},
      {"220 written big-endian", withVersion(0xDC000000u)},
  };
  for (const Case& c : cases) {
    SetUp();
    // Any partial load would overwrite this value with the file's default.
    CNST::PrimaryGridThickness = 99;  // a value the file would overwrite
    RecordingWindow w;
    EXPECT_FALSE(CNST::ApplySettings(c.bytes, w, noSounds)) << c.name;
    EXPECT_TRUE(w.calls.empty()) << c.name;
    EXPECT_EQ(CNST::PrimaryGridThickness, 99) << c.name;
  }
}

TEST_F(SettingsStoreTest, BytesPastTheElevenRecordsAreIgnored) {
  auto b = EncodeSettings(0);
  std::vector<uint8_t> file(b.begin(), b.end());
  // Grows the file from 440 to 600 bytes with 0xFF.
  file.resize(600, 0xFF);
  RecordingWindow w;
  // A longer file is accepted, and its extra bytes neither fail the load nor reach a setting.
  EXPECT_TRUE(CNST::ApplySettings(file, w, noSounds));
  EXPECT_EQ(CNST::MaxXYLinks, 81);
}

// Every value that indexes or sizes something stays in its range, whatever the file holds.
void ExpectSettingsInRange(const std::string& name) {
  // Widens every value to int64_t, so any integer type can be checked against the same bounds.
  auto in = [&](int64_t v, int64_t lo, int64_t hi, const char* what) {
    EXPECT_TRUE(v >= lo && v <= hi) << name << ": " << what << " = " << v;
  };
  in(CNST::PrimaryGridThickness, 0, 50, "P");
  in(CNST::SecondaryGridThickness, 0, 50, "S");
  in(CNST::Ext3DBorderThickness, 0, 50, "E");
  in(CNST::ExtMarginThickness, 0, 100, "M");
  in(CNST::ExposedTexture, 0, 12, "given texture");
  in(CNST::UnexposedTexture, 0, 12, "unknown texture");
  in(CNST::BoardTexture, 0, 12, "board texture");
  in(CNST::ColumnNotation, 0, 4, "column notation");
  in(CNST::RowNotation, 0, 4, "row notation");
  in(CNST::CoordSeparator, 0, 3, "separator");
  in(CNST::CoordBrackets, 0, 4, "brackets");
  in(CNST::SolutionsFormat, 0, 1, "solutions format");
  in(CNST::PencilmarkGrid, 0, 1, "pencilmark grid");
  in(CNST::RevealPattern, 0, 9, "reveal pattern");
  in(CNST::ConfigTab, 0, 9, "configuration page");
  in(CNST::StrongLinksMode, 0, 2, "strong links");
  in(CNST::MaxSinglesLinks, 0, 81, "singles links");
  in(CNST::MaxRPLinks, 0, 81, "remote pair links");
  in(CNST::MaxXYLinks, 0, 81, "XY links");
  for (int i = 0; i < 12; ++i) in(CNST::Colors[i], 0, 0xFFFFFF, "colour");
  for (int i = 0; i < 4; ++i) in(CNST::Volumes[i], 0, 65535, "volume");
  in(CNST::AnnouncerSound, 0, 2, "announcer sound");
  in(CNST::AlertSound, 0, 2, "alert sound");
  in(CNST::WinSound, 0, 2, "win sound");
  // The window size must end between the minimum and the 12000 screen.
  in(CNST::MainFormWidth, CNST::MainFormMinWidth, 12000, "window width");
  in(CNST::MainFormHeight, CNST::MainFormMinHeight, 12000, "window height");
  in(CNST::ConfigureFormWidth, INT32_MIN, 12000, "configuration width");
  in(CNST::SolutionsFormHeight, INT32_MIN, 12000, "solutions height");
  // The level mask of index 5 is never left at 0.
  EXPECT_NE(CNST::LevelTechniques[5], 0) << name;
}

TEST_F(SettingsStoreTest, GarbageFilesWithTheRightVersionLoadInRange) {
  std::vector<std::pair<std::string, std::vector<uint8_t>>> files;
  // Three files fill every field with the same extreme value, except the version.
  for (int32_t fill : {INT32_MIN, -1, INT32_MAX}) {
    std::vector<Fields> records(11);
    for (Fields& r : records) r.fill(fill);
    records[0][0] = 220;
    files.emplace_back("every field " + std::to_string(fill), FileOf(records));
  }
  // A fixed seed makes the 300 random files identical on every run.
  std::mt19937 random(20240607);
  for (int n = 0; n < 300; ++n) {
    // Lengths of 440, 460 or 480 bytes, so longer files are covered as well.
    std::vector<uint8_t> bytes(440 + random() % 3 * 20);
    for (uint8_t& b : bytes) b = uint8_t(random());
    // The version word 220 is written little-endian, so every random file passes the header check
    // and its fields are applied.
    bytes[0] = 220;
    bytes[1] = bytes[2] = bytes[3] = 0;
    files.emplace_back("random file " + std::to_string(n), bytes);
  }
  for (const auto& [name, bytes] : files) {
    SetUp();
    RecordingWindow w;
    // Two sound files of each kind, so a loaded sound index must stay from 0 to 2.
    ASSERT_TRUE(CNST::ApplySettings(bytes, w, {2, 2, 2})) << name;
    ExpectSettingsInRange(name);
  }
}

}  // namespace
