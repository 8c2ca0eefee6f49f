// The settings of the game: their variables and defaults, the default board look, and the
// settings file "config.sdu" (11 records of ten little-endian 32-bit fields).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/settings.h"

namespace CNST {

// --- Board look ---
extern int32_t PrimaryGridThickness;    // box lines, pixels
extern int32_t SecondaryGridThickness;  // cell lines, pixels
extern int32_t Ext3DBorderThickness;    // raised border round the board, pixels
extern int32_t ExtMarginThickness;      // window background round the board, pixels
extern bool ExposedCells3D;
extern bool UnknownCells3D;
extern bool SelectedCells3D;
extern bool PrimGrid3D;
extern bool SecGrid3D;
extern int32_t ExposedTexture;    // texture tile of given cells (0 none)
extern int32_t UnexposedTexture;  // texture tile of unknown cells
extern int32_t BoardTexture;      // texture tile of the whole board
// Board colours &H00BBGGRR, by these indices.
enum : int32_t {
  ColorGivenCells = 0,
  ColorUnknownCells = 1,
  ColorSelectedCells = 2,
  ColorGivenNumbers = 3,
  ColorUnknownNumbers = 4,
  ColorBoxLines = 5,
  ColorCellLines = 6,
  ColorPencilmarkGridLines = 7,
  ColorHighlights1 = 8,
  ColorHighlights2 = 9,
  ColorAlertsAndLinks = 10,
  ColorExteriorMargins = 11,  // also the window background
  ColorCount = 12,
};
extern int32_t Colors[ColorCount];
// Colours 1..9 of the Highlight toolbar page, and 10 white.
extern int32_t HighlightColors[11];
extern bool PencilmarkGridLines;
extern int32_t PencilmarkGrid;  // 0 variable layout, 1 fixed 3 x 3 positions

// --- Other windows ---
extern int32_t SolutionsFormat;  // 0 one line per solution, 1 a 9 x 9 grid
extern int32_t ConfigSpare;      // kept in the file, used by nothing
extern int32_t ConfigTab;        // page of the configuration window

// --- New games (the engine holds the reveal pattern, levels, givens range and link limits) ---
extern bool FillPMs;
extern bool ApplySolveLogic;

// --- Window placement (twips) and open flags ---
extern int32_t MainFormLeft, MainFormTop, MainFormWidth, MainFormHeight;
extern bool ConfigureFormOpen;
extern int32_t ConfigureFormLeft, ConfigureFormTop, ConfigureFormWidth, ConfigureFormHeight;
extern bool SolutionsFormOpen;
extern int32_t SolutionsFormLeft, SolutionsFormTop, SolutionsFormWidth, SolutionsFormHeight;
extern int32_t FileFormLeft, FileFormTop, FileFormWidth, FileFormHeight;
extern bool StatisticsFormOpen;
extern int32_t StatisticsFormLeft, StatisticsFormTop;

// --- Printing (inches) ---
extern bool PrintAspect;
extern bool PrintCenter;
extern bool PrintFullPage;
extern double PrintWidth, PrintHeight, PrintLeft, PrintTop;
extern bool PrintSolutions;

// --- View ---
extern bool ShowCoordinates;
extern int32_t StrongLinksMode;  // 0 never, 1 only in isolated views, 2 always
extern bool ToolbarVisible;
extern bool ShowToolTips;

// --- Sound ---
extern int32_t AnnouncerSound, AlertSound, WinSound;  // index into the sound lists, 0 none
extern int32_t Volumes[4];                            // 0 announcer, 1 cell clicks, 2 alert, 3 win; 16-bit levels
extern bool SoundOff;

// --- Start-up values and legal ranges ---
// The settings file's checks, the start-up and the configuration window's pages use these
// (SettingRange is in engine/settings.h).
inline constexpr int32_t MaxLineThickness = 50;     // box lines, cell lines, the 3D border
inline constexpr int32_t MaxMarginThickness = 100;  // the exterior margin
inline constexpr SettingRange PrimaryGridThicknessSetting{0, MaxLineThickness, 8};
inline constexpr SettingRange SecondaryGridThicknessSetting{0, MaxLineThickness, 0};
inline constexpr SettingRange Ext3DBorderThicknessSetting{0, MaxLineThickness, 10};
inline constexpr SettingRange ExtMarginThicknessSetting{0, MaxMarginThickness, 30};
// A texture number 0 (none) .. 12; the texture tiles hold 13.
inline constexpr int32_t TextureCount = 13;
inline constexpr SettingRange TextureSetting{0, TextureCount - 1, 0};
inline constexpr SettingRange SolutionsFormatSetting{0, 1, 1};
inline constexpr SettingRange PencilmarkGridSetting{0, 1, 1};
inline constexpr SettingRange ConfigTabSetting{0, 9, 0};
// StrongLinksMode starts at 1; a file value outside 0..2 reads as 0.
inline constexpr SettingRange StrongLinksModeSetting{0, 2, 1};
inline constexpr int32_t StrongLinksNever = 0;
inline constexpr int32_t MaxVolume = 65535;
inline constexpr SettingRange VolumeSetting{0, MaxVolume, 32000};
inline constexpr double StartPrintWidth = 5.0, StartPrintHeight = 5.0;

// The record of "config.sdu" (and of the game file): ten signed 32-bit fields.
struct LongsRecord {
  int32_t Value[10];
};
inline constexpr int SettingsVersion = 220;
inline constexpr int SettingsRecordCount = 11;
inline constexpr int SettingsRecordLength = 40;
inline constexpr int SettingsFileLength = SettingsRecordCount * SettingsRecordLength;
inline constexpr const char* SettingsFileName = "config.sdu";
// The smallest main-window size (outer, twips) a stored rectangle is raised to on loading:
// 320 x 240 pixels at 96 dpi, where the menu bar still fits on one line and the toolbar's
// first row and the board below it still show.
inline constexpr int32_t MainFormMinWidth = 4800;
inline constexpr int32_t MainFormMinHeight = 3600;

// The default board look (colours, textures, 3D switches, grid thicknesses).
void SetDefaultLook();
// The start-up defaults before the toolbar tips are first written: ExtMarginThickness ..
// ShowToolTips, in the start-up's order.
void SetStartupDefaultsBeforeTips();
// The start-up defaults after the toolbar tips: StrongLinksMode .. HighlightColors.
void SetStartupDefaultsAfterTips();
// Every variable of this store back to the value it has before the start-up runs.
void ResetSettingsStore();

// A print size in inches as stored: times 100, rounded half to even, saturated to 32 bits
// (NaN gives 0).
int32_t PrintSizeField(double inches);

// The 440 bytes of "config.sdu" for the current settings. windowState is the main window's
// state (0 normal, 1 minimised, 2 maximised); the rectangle is MainFormLeft .. MainFormHeight.
std::array<uint8_t, SettingsFileLength> EncodeSettings(int32_t windowState);

// What applying the file needs of the main window, in the order the load uses it.
class SettingsWindow {
 public:
  virtual ~SettingsWindow() = default;
  virtual void SetBackColor(int32_t color) = 0;
  // The primary screen and the window's current outer size, in twips.
  virtual int32_t ScreenWidth() = 0;
  virtual int32_t ScreenHeight() = 0;
  virtual int32_t CurrentWidth() = 0;
  virtual int32_t CurrentHeight() = 0;
  // Sets the outer rectangle (the normal one, also while maximised).
  virtual void Move(int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual void Maximize() = 0;
  virtual void SetCoordinatesChecked(bool on) = 0;
  virtual void SetToolbarChecked(bool on) = 0;
  virtual void SetToolTipsItemVisible(bool on) = 0;
  virtual void SetToolbarShown(bool on) = 0;
  virtual void SetToolTipsChecked(bool on) = 0;
  virtual void SetToolbarTips() = 0;
  virtual void ShowConfigureWindow() = 0;
  virtual void ShowStatisticsWindow() = 0;
};

// Applies the bytes of a settings file, in the file's order with its side effects. A file
// shorter than 440 bytes or with a version word other than 220 applies nothing (false); bytes
// past 440 are ignored. Every value is clamped before it is used. soundCounts are the numbers
// of announcer, alert and win files found at start-up. An error the window raises ends the
// load there; what follows keeps its defaults.
bool ApplySettings(const std::vector<uint8_t>& bytes, SettingsWindow& window,
                   const std::array<int32_t, 3>& soundCounts);

// The settings file of the running program (main_window_settings.cpp, which holds the
// window side). Writes "config.sdu" in the program folder (a temporary file renamed over the
// old one).
void SaveSettings();
// Reads "config.sdu" of the program folder, if there is one, and applies it to the main
// window and the settings.
void LoadSettings();

}  // namespace CNST
