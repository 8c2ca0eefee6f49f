/*
 * Keeps the look, window, print, sound and solver-link settings as globals and converts them to
 * and from a settings file of numbered records, each of ten 32-bit values written low byte first.
 * SetDefaultLook and the two SetStartupDefaults functions give start values, and
 * ResetSettingsStore sets every global defined here to zero or false. EncodeSettings fills records
 * 1 to 11. ApplySettings checks length and version, reads the records back within range, and
 * pushes the results onto a SettingsWindow: back colour, placement, menu checks, toolbar and
 * secondary windows. Several record fields belong to globals declared elsewhere, such as
 * ColumnNotation and LevelTechniques.
 */
#include "mainwindow/settings_store.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/cells.h"
#include "engine/technique.h"
#include "mainwindow/texture_tiles.h"

namespace CNST {

int32_t PrimaryGridThickness;
int32_t SecondaryGridThickness;
int32_t Ext3DBorderThickness;
int32_t ExtMarginThickness;
bool ExposedCells3D;
bool UnknownCells3D;
bool SelectedCells3D;
bool PrimGrid3D;
bool SecGrid3D;
int32_t ExposedTexture;
int32_t UnexposedTexture;
int32_t BoardTexture;
// Indexed by the Color... constants; the load keeps only the low 24 bits of each stored colour.
int32_t Colors[ColorCount];
// Entries 0 to 10, filled by SetStartupDefaultsAfterTips; entry 0 starts as 0.
int32_t HighlightColors[11];
bool PencilmarkGridLines;
int32_t PencilmarkGrid;
int32_t SolutionsFormat;
// Written and read back unchanged, with no range check.
int32_t ConfigSpare;
int32_t ConfigTab;
bool FillPMs;
bool ApplySolveLogic;
int32_t MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight;
bool ConfigureFormOpen;
int32_t ConfigureFormLeft, ConfigureFormTop, ConfigureFormWidth, ConfigureFormHeight;
bool SolutionsFormOpen;
int32_t SolutionsFormLeft, SolutionsFormTop, SolutionsFormWidth, SolutionsFormHeight;
int32_t FileFormLeft, FileFormTop, FileFormWidth, FileFormHeight;
bool StatisticsFormOpen;
int32_t StatisticsFormLeft, StatisticsFormTop;
bool PrintAspect;
bool PrintCenter;
bool PrintFullPage;
// Print sizes as doubles, stored in the file as whole hundredths by PrintSizeField.
double PrintWidth, PrintHeight, PrintLeft, PrintTop;
bool PrintSolutions;
bool ShowCoordinates;
int32_t StrongLinksMode;
bool ToolbarVisible;
bool ShowToolTips;
// Sound file indices, with 0 for none. The load accepts an index only up to the count of files
// found at start-up.
int32_t AnnouncerSound, AlertSound, WinSound;
int32_t Volumes[4];
bool SoundOff;

namespace {

// Red goes in the low byte and blue in the high one, as in Grey: RGB(32, 96, 80) is 0x506020.
constexpr int32_t RGB(int r, int g, int b) { return r | (g << 8) | (b << 16); }

// The load's fallback when Extreme is stored as 0: techniques 24 and up.
constexpr int32_t ExtremeFallback = TechniquesFrom(24);
static_assert(ExtremeFallback == Mask32(0xFF000000u));
static_assert(TextureCount == TextureTileCount);

// True is stored as -1, with all bits set; the load takes any nonzero value as true.
int32_t Flag(bool b) { return b ? -1 : 0; }

// Drops the top byte, keeping a 24-bit colour.
int32_t ColorOf(int32_t v) { return v & 0xFFFFFF; }

// A window side from the file: below the minimum becomes the minimum, above the screen the
// screen; 0 or less keeps the current side.
int32_t WindowSide(int32_t stored, int32_t screen, int32_t current, int32_t minimum) {
  // Example with a minimum of 3000 and a screen of 15360: a stored 500 gives 3000 and a stored
  // 20000 gives 15360. The screen check comes last, so it wins over a minimum larger than the
  // screen.
  if (stored <= 0) return current;
  if (stored < minimum) stored = minimum;
  return stored > screen ? screen : stored;
}
// A remembered side of a secondary window: at most the screen (0 or less is left to the
// window's own placement, which keeps its current size).
int32_t RememberedSide(int32_t stored, int32_t screen) {
  // A screen size of 0 or less leaves the stored side as it is.
  return stored > screen && screen > 0 ? screen : stored;
}

void PutRecord(std::array<uint8_t, SettingsFileLength>& out, int n, const LongsRecord& r) {
  // Record n, counted from 1, starts (n - 1) record lengths in. Each value takes four bytes, low
  // byte first, so -1 becomes FF FF FF FF.
  uint8_t* p = out.data() + (n - 1) * SettingsRecordLength;
  for (int i = 0; i < 10; ++i) {
    const uint32_t v = static_cast<uint32_t>(r.Value[i]);
    p[4 * i + 0] = static_cast<uint8_t>(v);
    p[4 * i + 1] = static_cast<uint8_t>(v >> 8);
    p[4 * i + 2] = static_cast<uint8_t>(v >> 16);
    p[4 * i + 3] = static_cast<uint8_t>(v >> 24);
  }
}

LongsRecord GetRecord(const std::vector<uint8_t>& in, int n) {
  LongsRecord r{};
  // The caller must already have checked that the bytes hold this record. ApplySettings does so
  // once, against SettingsFileLength, before its first read.
  const uint8_t* p = in.data() + (n - 1) * SettingsRecordLength;
  for (int i = 0; i < 10; ++i) {
    const uint32_t v = uint32_t(p[4 * i]) | uint32_t(p[4 * i + 1]) << 8 |
                       uint32_t(p[4 * i + 2]) << 16 | uint32_t(p[4 * i + 3]) << 24;
    r.Value[i] = static_cast<int32_t>(v);
  }
  return r;
}

}  // namespace

// Sets colours, textures, cell and grid 3D flags, and the grid and border thicknesses. The
// exterior margin thickness is set in SetStartupDefaultsBeforeTips instead.
void SetDefaultLook() {
  Colors[ColorGivenCells] = RGB(32, 96, 80);
  Colors[ColorUnknownCells] = RGB(66, 120, 107);
  Colors[ColorSelectedCells] = 0xFDA236;
  Colors[ColorGivenNumbers] = 0xFFFFFF;
  Colors[ColorUnknownNumbers] = 0xFFFFFF;
  Colors[ColorBoxLines] = 0;
  Colors[ColorCellLines] = 0;
  Colors[ColorPencilmarkGridLines] = 0xFFFFFF;
  Colors[ColorHighlights1] = 0xCCCC;
  Colors[ColorHighlights2] = 0x8888;
  Colors[ColorAlertsAndLinks] = 0xFF;
  Colors[ColorExteriorMargins] = 0;
  ExposedTexture = TextureSetting.start;
  UnexposedTexture = TextureSetting.start;
  BoardTexture = TextureSetting.start;
  ExposedCells3D = true;
  UnknownCells3D = true;
  SelectedCells3D = true;
  PrimaryGridThickness = PrimaryGridThicknessSetting.start;
  PrimGrid3D = false;
  SecondaryGridThickness = SecondaryGridThicknessSetting.start;
  SecGrid3D = false;
  Ext3DBorderThickness = Ext3DBorderThicknessSetting.start;
}

void SetStartupDefaultsBeforeTips() {
  ExtMarginThickness = ExtMarginThicknessSetting.start;
  PencilmarkGrid = PencilmarkGridSetting.start;
  RevealPattern = RevealPatternSetting.start;
  MinGivens = MinGivensSetting.start;
  MaxGivens = MaxGivensSetting.start;
  PrintAspect = true;
  PrintCenter = true;
  PrintWidth = StartPrintWidth;
  PrintHeight = StartPrintHeight;
  PrintSolutions = true;
  ColumnNotation = ColumnNotationSetting.start;
  CoordBrackets = CoordBracketsSetting.start;
  MaxSinglesLinks = LinkLimitSetting.start;
  MaxRPLinks = LinkLimitSetting.start;
  MaxXYLinks = LinkLimitSetting.start;
  WantedLevels = StartWantedLevels;
  GameLevel = LevelMultipleSolutions;
  // Only slots 1 to 6 are set; LevelTechniques[0] is left as it was.
  for (int i = 1; i <= 6; ++i) LevelTechniques[i] = DefaultLevelTechniques[i];
  ToolbarVisible = true;
  ShowToolTips = true;
}

void SetStartupDefaultsAfterTips() {
  StrongLinksMode = StrongLinksModeSetting.start;
  ShowCoordinates = true;
  SolutionsFormat = SolutionsFormatSetting.start;
  const int32_t highlights[11] = {0, 0x8080FF, 0x80FF80, 0xFFFF80, 0xFFFF, 0xC0C0C0,
                                  0xFF, 0xFF00, 0xFF0000, 0xC0C0, 0xFFFFFF};
  for (int i = 0; i <= 10; ++i) HighlightColors[i] = highlights[i];
}

void ResetSettingsStore() {
  // Every global defined in this file goes to zero or false. Globals of other files that the
  // records store are not touched here.
  PrimaryGridThickness = SecondaryGridThickness = Ext3DBorderThickness = ExtMarginThickness = 0;
  ExposedCells3D = UnknownCells3D = SelectedCells3D = PrimGrid3D = SecGrid3D = false;
  ExposedTexture = UnexposedTexture = BoardTexture = 0;
  std::memset(Colors, 0, sizeof Colors);
  std::memset(HighlightColors, 0, sizeof HighlightColors);
  PencilmarkGridLines = false;
  PencilmarkGrid = 0;
  SolutionsFormat = ConfigSpare = ConfigTab = 0;
  FillPMs = ApplySolveLogic = false;
  MainFormLeft = MainFormTop = MainFormWidth = MainFormHeight = 0;
  ConfigureFormOpen = SolutionsFormOpen = StatisticsFormOpen = false;
  ConfigureFormLeft = ConfigureFormTop = ConfigureFormWidth = ConfigureFormHeight = 0;
  SolutionsFormLeft = SolutionsFormTop = SolutionsFormWidth = SolutionsFormHeight = 0;
  FileFormLeft = FileFormTop = FileFormWidth = FileFormHeight = 0;
  StatisticsFormLeft = StatisticsFormTop = 0;
  PrintAspect = PrintCenter = PrintFullPage = PrintSolutions = false;
  PrintWidth = PrintHeight = PrintLeft = PrintTop = 0;
  ShowCoordinates = ToolbarVisible = ShowToolTips = false;
  StrongLinksMode = 0;
  AnnouncerSound = AlertSound = WinSound = 0;
  std::memset(Volumes, 0, sizeof Volumes);
  SoundOff = false;
}

int32_t PrintSizeField(double inches) {
  // Rounds to the nearest hundredth in the current rounding mode, so 7.5 gives 750. NaN gives 0,
  // and values beyond the int32_t range, infinities included, saturate instead of overflowing the
  // cast.
  const double v = std::nearbyint(inches * 100.0);
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return INT32_MAX;
  if (v <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(v);
}

std::array<uint8_t, SettingsFileLength> EncodeSettings(int32_t windowState) {
  std::array<uint8_t, SettingsFileLength> out{};
  // One record buffer for all records: a field a record does not use keeps what the record
  // before it left there.
  LongsRecord r{};
  int32_t* v = r.Value;

  // Record 1 leads with SettingsVersion, which ApplySettings requires to match exactly.
  v[0] = SettingsVersion;
  v[1] = PrimaryGridThickness;
  v[2] = SecondaryGridThickness;
  v[3] = Ext3DBorderThickness;
  v[4] = ExtMarginThickness;
  v[5] = Flag(ExposedCells3D);
  v[6] = Flag(UnknownCells3D);
  v[7] = Flag(SelectedCells3D);
  v[8] = ColumnNotation;
  v[9] = RowNotation;
  PutRecord(out, 1, r);

  v[0] = SolutionsFormat;
  v[1] = Flag(PencilmarkGridLines);
  v[2] = PencilmarkGrid;
  v[3] = ConfigSpare;
  v[4] = ConfigTab;
  v[5] = Flag(PrimGrid3D);
  v[6] = Flag(SecGrid3D);
  v[7] = ExposedTexture;
  v[8] = UnexposedTexture;
  v[9] = BoardTexture;
  PutRecord(out, 2, r);

  // Record 3 uses the colour indices themselves as slots, ColorGivenCells through
  // ColorHighlights2; the last two colours go into record 4.
  for (int i = ColorGivenCells; i <= ColorHighlights2; ++i) v[i] = Colors[i];
  PutRecord(out, 3, r);

  v[0] = Colors[ColorAlertsAndLinks];
  v[1] = Colors[ColorExteriorMargins];
  v[2] = RevealPattern;
  v[3] = Flag(FillPMs);
  v[4] = Flag(ApplySolveLogic);
  v[5] = WantedLevels;
  v[6] = Flag(IncludeSingles);
  v[7] = MinGivens;
  v[8] = MaxGivens;
  PutRecord(out, 4, r);

  // windowState comes from the caller; a stored 2 makes ApplySettings maximise the window.
  v[0] = windowState;
  v[1] = MainFormLeft;
  v[2] = MainFormTop;
  v[3] = MainFormWidth;
  v[4] = MainFormHeight;
  PutRecord(out, 5, r);

  v[0] = Flag(ConfigureFormOpen);
  v[1] = ConfigureFormLeft;
  v[2] = ConfigureFormTop;
  v[3] = ConfigureFormWidth;
  v[4] = ConfigureFormHeight;
  v[5] = Flag(SolutionsFormOpen);
  v[6] = SolutionsFormLeft;
  v[7] = SolutionsFormTop;
  v[8] = SolutionsFormWidth;
  v[9] = SolutionsFormHeight;
  PutRecord(out, 6, r);

  // Slot 0 still holds record 6's ConfigureFormOpen flag, and ApplySettings does not read slot 0
  // of record 7.
  v[1] = FileFormLeft;
  v[2] = FileFormTop;
  v[3] = FileFormWidth;
  v[4] = FileFormHeight;
  v[5] = Flag(StatisticsFormOpen);
  v[6] = StatisticsFormLeft;
  v[7] = StatisticsFormTop;
  PutRecord(out, 7, r);

  v[0] = SolveTechniques;
  v[1] = AlertTechniques;
  v[2] = Flag(PrintAspect);
  v[3] = Flag(PrintCenter);
  v[4] = Flag(PrintFullPage);
  v[5] = PrintSizeField(PrintWidth);
  v[6] = PrintSizeField(PrintHeight);
  v[7] = PrintSizeField(PrintLeft);
  v[8] = PrintSizeField(PrintTop);
  v[9] = Flag(PrintSolutions);
  PutRecord(out, 8, r);

  v[0] = Flag(ShowCoordinates);
  v[1] = StrongLinksMode;
  v[2] = Flag(ToolbarVisible);
  v[3] = Flag(ShowToolTips);
  v[4] = CoordSeparator;
  v[5] = CoordBrackets;
  v[6] = Flag(RowFirst);
  PutRecord(out, 9, r);

  // LevelTechniques[1] to [6] go to slots 0 to 5.
  for (int i = 0; i < 6; ++i) v[i] = LevelTechniques[i + 1];
  v[6] = MaxSinglesLinks;
  v[7] = MaxRPLinks;
  v[8] = MaxXYLinks;
  PutRecord(out, 10, r);

  v[0] = AnnouncerSound;
  v[1] = AlertSound;
  v[2] = WinSound;
  // Volumes fill slots 4 to 7. Slot 3 keeps record 10's value and is not read back.
  for (int i = 0; i < 4; ++i) v[4 + i] = Volumes[i];
  v[8] = Flag(SoundOff);
  PutRecord(out, 11, r);
  return out;
}

bool ApplySettings(const std::vector<uint8_t>& bytes, SettingsWindow& window,
                   const std::array<int32_t, 3>& soundCounts) {
  // A buffer that is too short, or a different version, returns false before any global or the
  // window is changed.
  if (bytes.size() < static_cast<size_t>(SettingsFileLength)) return false;
  LongsRecord r = GetRecord(bytes, 1);
  // v stays pointed at r.Value, so each later r = GetRecord(...) makes v read the new record.
  const int32_t* v = r.Value;
  if (v[0] != SettingsVersion) return false;

  PrimaryGridThickness = PrimaryGridThicknessSetting.Clamp(v[1]);
  SecondaryGridThickness = SecondaryGridThicknessSetting.Clamp(v[2]);
  Ext3DBorderThickness = Ext3DBorderThicknessSetting.Clamp(v[3]);
  ExtMarginThickness = ExtMarginThicknessSetting.Clamp(v[4]);
  ExposedCells3D = v[5] != 0;
  UnknownCells3D = v[6] != 0;
  SelectedCells3D = v[7] != 0;
  ColumnNotation = ColumnNotationSetting.OrStart(v[8]);
  RowNotation = RowNotationSetting.OrStart(v[9]);

  r = GetRecord(bytes, 2);
  SolutionsFormat = SolutionsFormatSetting.OrStart(v[0]);
  PencilmarkGridLines = v[1] != 0;
  PencilmarkGrid = PencilmarkGridSetting.OrStart(v[2]);
  ConfigSpare = v[3];
  ConfigTab = ConfigTabSetting.OrStart(v[4]);
  PrimGrid3D = v[5] != 0;
  SecGrid3D = v[6] != 0;
  ExposedTexture = TextureSetting.OrStart(v[7]);
  UnexposedTexture = TextureSetting.OrStart(v[8]);
  BoardTexture = TextureSetting.OrStart(v[9]);

  r = GetRecord(bytes, 3);
  for (int i = ColorGivenCells; i <= ColorHighlights2; ++i) Colors[i] = ColorOf(v[i]);

  r = GetRecord(bytes, 4);
  Colors[ColorAlertsAndLinks] = ColorOf(v[0]);
  Colors[ColorExteriorMargins] = ColorOf(v[1]);
  // The margin colour reaches the window as soon as it is read, before the window is moved.
  window.SetBackColor(Colors[ColorExteriorMargins]);
  RevealPattern = EffectiveRevealPattern(v[2]);
  FillPMs = v[3] != 0;
  ApplySolveLogic = v[4] != 0;
  // These three values are taken as stored, with no range check here.
  WantedLevels = v[5];
  IncludeSingles = v[6] != 0;
  MinGivens = v[7];
  MaxGivens = v[8];

  // The normal rectangle first, then the maximised state (setting a rectangle would undo it).
  r = GetRecord(bytes, 5);
  {
    const bool maximized = v[0] == 2;
    // 64-bit arithmetic keeps sw - 10 and left + width from overflowing for extreme stored values.
    const int64_t sw = window.ScreenWidth(), sh = window.ScreenHeight();
    int64_t left = v[1], top = v[2];
    const int32_t width = WindowSide(v[3], int32_t(sw), window.CurrentWidth(), MainFormMinWidth);
    const int32_t height = WindowSide(v[4], int32_t(sh), window.CurrentHeight(), MainFormMinHeight);
    if (!maximized) {
      // Only a window that is not maximised is pulled back. With a screen width of 19200, a left
      // of 19195 (past 19190) moves to 200. So does a left of -5000 with a width of 4000, whose
      // right edge at -1000 is below 10.
      if (left > sw - 10 || left + width < 10) left = 200;
      if (top > sh - 10 || top + height < 10) top = 200;
    }
    MainFormLeft = int32_t(left);
    MainFormTop = int32_t(top);
    MainFormWidth = width;
    MainFormHeight = height;
    window.Move(MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight);
    if (maximized) window.Maximize();
  }

  const int32_t sw = window.ScreenWidth(), sh = window.ScreenHeight();
  r = GetRecord(bytes, 6);
  ConfigureFormOpen = v[0] != 0;
  ConfigureFormLeft = v[1];
  ConfigureFormTop = v[2];
  // Secondary window sides are only capped at the screen size; their positions are kept as stored.
  ConfigureFormWidth = RememberedSide(v[3], sw);
  ConfigureFormHeight = RememberedSide(v[4], sh);
  SolutionsFormOpen = v[5] != 0;
  SolutionsFormLeft = v[6];
  SolutionsFormTop = v[7];
  SolutionsFormWidth = RememberedSide(v[8], sw);
  SolutionsFormHeight = RememberedSide(v[9], sh);

  r = GetRecord(bytes, 7);
  FileFormLeft = v[1];
  FileFormTop = v[2];
  FileFormWidth = RememberedSide(v[3], sw);
  FileFormHeight = RememberedSide(v[4], sh);
  StatisticsFormOpen = v[5] != 0;
  StatisticsFormLeft = v[6];
  StatisticsFormTop = v[7];

  r = GetRecord(bytes, 8);
  SolveTechniques = v[0];
  AlertTechniques = v[1];
  PrintAspect = v[2] != 0;
  PrintCenter = v[3] != 0;
  PrintFullPage = v[4] != 0;
  // Hundredths are turned back into inches: 750 becomes 7.5.
  PrintWidth = v[5] / 100.0;
  PrintHeight = v[6] / 100.0;
  PrintLeft = v[7] / 100.0;
  PrintTop = v[8] / 100.0;
  PrintSolutions = v[9] != 0;

  r = GetRecord(bytes, 9);
  ShowCoordinates = v[0] != 0;
  window.SetCoordinatesChecked(ShowCoordinates);
  // An unknown mode becomes StrongLinksNever rather than the setting's start value.
  StrongLinksMode = StrongLinksModeSetting.Contains(v[1]) ? v[1] : StrongLinksNever;
  ToolbarVisible = v[2] != 0;
  window.SetToolbarChecked(ToolbarVisible);
  // The tooltips menu item is visible exactly when the toolbar is.
  window.SetToolTipsItemVisible(ToolbarVisible);
  window.SetToolbarShown(ToolbarVisible);
  ShowToolTips = v[3] != 0;
  window.SetToolTipsChecked(ShowToolTips);
  window.SetToolbarTips();
  CoordSeparator = CoordSeparatorSetting.OrStart(v[4]);
  CoordBrackets = CoordBracketsSetting.OrStart(v[5]);
  RowFirst = v[6] != 0;

  r = GetRecord(bytes, 10);
  for (int i = 1; i <= 5; ++i) LevelTechniques[i] = v[i - 1];
  // A level 5 saved as 0 loads as ExtremeFallback; level 6 is taken as stored.
  if (LevelTechniques[5] == 0) LevelTechniques[5] = ExtremeFallback;
  LevelTechniques[6] = v[5];
  MaxSinglesLinks = EffectiveLinkLimit(v[6]);
  MaxRPLinks = EffectiveLinkLimit(v[7]);
  MaxXYLinks = EffectiveLinkLimit(v[8]);

  r = GetRecord(bytes, 11);
  // A stored index counts only when it names a file found at start-up (0 is none).
  int32_t* sounds[3] = {&AnnouncerSound, &AlertSound, &WinSound};
  // With a soundCounts[k] of 3, indices 0 to 3 are accepted. Any other value leaves the global as
  // it was rather than resetting it.
  for (int k = 0; k < 3; ++k)
    if (v[k] >= 0 && v[k] <= soundCounts[k]) *sounds[k] = v[k];
  for (int i = 0; i < 4; ++i) Volumes[i] = VolumeSetting.Clamp(v[4 + i]);
  SoundOff = v[8] != 0;

  // Secondary windows open last, once every setting is in place. The solutions window is not
  // opened here, even when SolutionsFormOpen is set.
  if (ConfigureFormOpen) window.ShowConfigureWindow();
  if (StatisticsFormOpen) window.ShowStatisticsWindow();
  return true;
}

}  // namespace CNST
