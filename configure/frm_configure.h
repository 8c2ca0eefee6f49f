// The configuration window: eight pages of settings under a tab strip the window paints
// itself, a page scroll bar, and the hidden Alt-key buttons that switch the pages.
#pragma once

#include <cstdint>
#include <string>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/menu.h"
#include "forms/picturebox.h"

namespace forms {
class Surface;
}

namespace CNST {
// A print run holds this for its whole length (the window stays usable meanwhile).
extern bool PrintRunActive;
// Print in greys; not saved.
extern bool PrintGreyScale;
// The print flags back to their start values.
void ResetConfigureState();
}  // namespace CNST

// Tabs (values of ConfigTab); 8 and 9 show no page.
enum : int32_t {
  TabNewGames = 0,
  TabSound = 1,
  TabPrint = 2,
  TabLogic = 3,
  TabPresetGrids = 4,
  TabGrid = 5,
  TabColors = 6,
  TabCoordinates = 7,
};

// What the tab strip painter needs of the window.
struct TabStripLook {
  const std::string* tabNames = nullptr;  // ten captions; only the painted eight are read
  int32_t configTab = 0;
  int32_t tabWidth = 108;
  double containerTop = 61;
  double containerHeight = 140;
  int32_t textColor = 0;
};

// The row height of the strip: the height of " " in the surface's font, plus 10, rounded.
int32_t TabRowHeight(forms::Surface& surface);
// Paints the strip, the page frame and the dark ground round them, then the window bevel,
// on any surface (the window, or a recording surface in tests). The surface's font is the
// window's; it is left as it was found.
void PaintTabStrip(forms::Surface& surface, const TabStripLook& look);
// The tab under a press at client pixel (x, y), or -1 when the press is on no tab.
int32_t TabAt(double x, double y, int32_t rowHeight, int32_t tabWidth, int32_t configTab);

class frmConfigure : public forms::Form {
 public:
  frmConfigure();

  // --- The frame ---
  forms::ControlArray<forms::CommandButton> cmdAltKeys{this};
  forms::PictureBox picTabContainer{this};

  // --- Pages ---
  forms::PictureBox picTabNewGame{&picTabContainer};
  forms::PictureBox picTabSound{&picTabContainer};
  forms::PictureBox picTabPrint{&picTabContainer};
  forms::PictureBox picTabLogic{&picTabContainer};
  forms::PictureBox picTabPresetGrids{&picTabContainer};
  forms::PictureBox picTabGrid{&picTabContainer};
  forms::PictureBox picTabTableColors{&picTabContainer};
  forms::PictureBox picTabCoordinates{&picTabContainer};
  forms::VScrollBar vsbTabContainer{&picTabContainer};

  // --- New Games ---
  forms::Frame frameDifficulty{&picTabNewGame};
  forms::ControlArray<forms::CheckBox> chkDifficulty{&frameDifficulty};
  forms::Frame frameExposures{&picTabNewGame};
  forms::ControlArray<forms::OptionButton> optRevealPattern{&frameExposures};
  forms::TextBox txtMinNumGivens{&picTabNewGame};
  forms::Label lblMinNumGivens{&picTabNewGame};
  forms::TextBox txtMaxNumGivens{&picTabNewGame};
  forms::Label lblMaxNumGivens{&picTabNewGame};
  forms::CheckBox chkFillPMs{&picTabNewGame};
  forms::CheckBox chkApplySolveLogic{&picTabNewGame};

  // --- Sound ---
  forms::Label lblVolume{&picTabSound};
  forms::CommandButton cmdTestAlert{&picTabSound};
  forms::ComboBox cmbSoundAlert{&picTabSound};
  forms::CommandButton cmdTestWin{&picTabSound};
  forms::ComboBox cmbSoundWin{&picTabSound};
  forms::ControlArray<forms::HScrollBar> hsbVolume{&picTabSound};
  forms::CheckBox chkDisableAllSound{&picTabSound};
  forms::CommandButton cmdTestAnnouncer{&picTabSound};
  forms::ComboBox cmbSoundAnnouncer{&picTabSound};
  forms::CommandButton cmdTestClicks{&picTabSound};
  forms::ComboBox cmbDiceSound{&picTabSound};

  // --- Print ---
  forms::PictureBox picPrintPreview{&picTabPrint};
  forms::Label lblPrintableArea{&picTabPrint};
  forms::Frame framePrintgame{&picTabPrint};
  forms::ControlArray<forms::OptionButton> optPrintGame{&framePrintgame};
  forms::Frame frameDimens{&picTabPrint};
  forms::CheckBox chkAspect{&frameDimens};
  forms::CheckBox chkFullPage{&frameDimens};
  forms::Label lblPrintWidth{&frameDimens};
  forms::TextBox txtPrintWidth{&frameDimens};
  forms::Label lblPrintHeight{&frameDimens};
  forms::TextBox txtPrintHeight{&frameDimens};
  forms::CheckBox chkPrintCenter{&frameDimens};
  forms::Label lblPrintLeft{&frameDimens};
  forms::TextBox txtPrintLeft{&frameDimens};
  forms::Label lblPrintTop{&frameDimens};
  forms::TextBox txtPrintTop{&frameDimens};
  forms::Frame framePages{&picTabPrint};
  forms::Label lblNumPages{&framePages};
  forms::TextBox txtNumPages{&framePages};
  forms::ComboBox cmbGamesPerPage{&framePages};
  forms::Label lblNumGames{&framePages};
  forms::CheckBox chkIncludeSolutions{&framePages};
  forms::CheckBox chkGreyScale{&picTabPrint};
  forms::CommandButton cmdPrint{&picTabPrint};

  // --- Logic ---
  forms::Label lblSolveHeading{&picTabLogic};
  forms::Label lblAlertHeading{&picTabLogic};
  forms::ControlArray<forms::Label> lblDifficulty{&picTabLogic};
  forms::ControlArray<forms::CheckBox> chkUseLogic{&picTabLogic};
  forms::ControlArray<forms::CheckBox> chkShowConflicts{&picTabLogic};
  forms::Label lblMaxRPLinks{&picTabLogic};
  forms::TextBox txtMaxRPLinks{&picTabLogic};
  forms::Label lblMaxXYLinks{&picTabLogic};
  forms::TextBox txtMaxXYLinks{&picTabLogic};
  forms::Label lblMaxSinglesLinks{&picTabLogic};
  forms::TextBox txtMaxSinglesLinks{&picTabLogic};
  forms::Label lblMaxInferenceLinks{&picTabLogic};
  forms::TextBox txtMaxInferenceLinks{&picTabLogic};
  forms::CheckBox chkIncludeSingles{&picTabLogic};
  forms::CommandButton cmdSelectAllSolves{&picTabLogic};
  forms::CommandButton cmdSelectAllAlerts{&picTabLogic};
  forms::Label lblSelectAll{&picTabLogic};
  forms::CommandButton cmdDeselectAllSolves{&picTabLogic};
  forms::CommandButton cmdDeselectAllAlerts{&picTabLogic};
  forms::Label lblDeselectAll{&picTabLogic};
  forms::Label lblRequireMsg{&picTabLogic};

  // --- Preset Grids ---
  forms::ControlArray<forms::PictureBox> picPresetGrid{&picTabPresetGrids};

  // --- Grid ---
  forms::Frame frame1G{&picTabGrid};
  forms::Label lblPrimGridCaption{&frame1G};
  forms::HScrollBar hsbPrimGridThick{&frame1G};
  forms::Label lblPrimGridThick{&frame1G};
  forms::CheckBox chk3DPrimGrid{&frame1G};
  forms::Frame frame2G{&picTabGrid};
  forms::Label lblSecGridCaption{&frame2G};
  forms::HScrollBar hsbSecGridThick{&frame2G};
  forms::Label lblSecGridThick{&frame2G};
  forms::CheckBox chk3DSecGrid{&frame2G};
  forms::Frame framePG{&picTabGrid};
  forms::ControlArray<forms::OptionButton> optPencilmarkGrid{&framePG};
  forms::CheckBox chkPencilmarkGridLines{&framePG};
  forms::Frame frameEM{&picTabGrid};
  forms::Label lblExtMarginCaption{&frameEM};
  forms::HScrollBar hsbExtMarginThickness{&frameEM};
  forms::Label lblExtMarginThickness{&frameEM};
  forms::Frame frameEB{&picTabGrid};
  forms::Label lblExt3DBorderCaption{&frameEB};
  forms::HScrollBar hsbThicknessExt3dBorder{&frameEB};
  forms::Label lblThicknessExt3DBorder{&frameEB};
  forms::Frame frame3D{&picTabGrid};
  forms::CheckBox chk3DExposedCells{&frame3D};
  forms::CheckBox chk3DUnknownCells{&frame3D};
  forms::CheckBox chk3DSelectedCells{&frame3D};

  // --- Colors ---
  forms::ControlArray<forms::OptionButton> optTableColors{&picTabTableColors};
  forms::PictureBox picColorpal{&picTabTableColors};
  forms::ControlArray<forms::HScrollBar> hsbColor{&picTabTableColors};

  // --- Coordinates ---
  forms::Frame frameCol{&picTabCoordinates};
  forms::ControlArray<forms::OptionButton> optColumnFormat{&frameCol};
  forms::Frame frameRow{&picTabCoordinates};
  forms::ControlArray<forms::OptionButton> optRowFormat{&frameRow};
  forms::Frame frameSeparator{&picTabCoordinates};
  forms::ControlArray<forms::OptionButton> optCoordSeparator{&frameSeparator};
  forms::Frame frameBrackets{&picTabCoordinates};
  forms::ControlArray<forms::OptionButton> optCoordBrackets{&frameBrackets};
  forms::CommandButton cmdCoordFirst{&picTabCoordinates};

  // --- The level menu of the Logic page (popup only) ---
  forms::Menu mnuRatings{this, "Ratings"};
  forms::Menu mnuEasy{&mnuRatings, "Easy"};
  forms::Menu mnuMedium{&mnuRatings, "Medium"};
  forms::Menu mnuHard{&mnuRatings, "Hard"};
  forms::Menu mnuVeryhard{&mnuRatings, "Very hard"};
  forms::Menu mnuExtreme{&mnuRatings, "Extreme"};
  forms::Menu mnuRequire{&mnuRatings, "Require (*)"};

  // --- Form-level working variables (a new load starts them afresh) ---
  std::string TabNames[10];
  bool Busy = false;            // the window is writing its own controls
  bool SuppressEvents = false;  // the load (and bulk ticks) keep chosen handlers quiet
  int32_t TabWidth = 108;
  int32_t MenuTechnique = 0;
  int32_t ColorSlot = 0;

  // --- Form events ---
  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Paint() override;
  void Form_Resize() override;
  void Form_KeyDown(int16_t& KeyCode, int Shift) override;
  void Form_MouseDown(int Button, int Shift, float X, float Y) override;

  // --- Public methods ---
  // Shows the page of ConfigTab, sets the help context and lays the window out again.
  void ShowTab();
  // Stores the print sizes from their boxes and, unless minimised, the window's position.
  void CloseForm();
  // Sets the colour bars from the selected colour slot, under Busy, so no colour changes.
  void SetColorScrollbars();
  // The margin bar's Change: label, then (unless the window writes its own controls) the
  // margin, the main window's layout, the board and the main window's repaint.
  void hsbExtMarginThickness_Change();
  // The print preview (also its Paint handler) and the keep-aspect box's Click; the main
  // window's redraw calls both while the window is open (printing/print_tab.cpp).
  void picPrintPreview_Paint();
  void chkAspect_Click();

  // --- Control events ---
  void cmdAltKeys_Click(int Index);
  void vsbTabContainer_Change();
  void vsbTabContainer_Scroll();
  void vsbTabContainer_GotFocus();

  // New Games
  void chkDifficulty_Click(int Index);
  void optRevealPattern_Click(int Index);
  void chkFillPMs_Click();
  void chkApplySolveLogic_Click();
  void txtMinNumGivens_Change();
  void txtMaxNumGivens_Change();
  void txtMinNumGivens_GotFocus();
  void txtMaxNumGivens_GotFocus();
  void txtMinNumGivens_KeyPress(int16_t& KeyAscii);
  void txtMaxNumGivens_KeyPress(int16_t& KeyAscii);

  // Logic
  void chkUseLogic_Click(int Index);
  void chkShowConflicts_Click(int Index);
  void cmdSelectAllSolves_Click();
  void cmdDeselectAllSolves_Click();
  void cmdSelectAllAlerts_Click();
  void cmdDeselectAllAlerts_Click();
  void lblDifficulty_MouseDown(int Index, int Button, int Shift, float X, float Y);
  void mnuEasy_Click();
  void mnuMedium_Click();
  void mnuHard_Click();
  void mnuVeryhard_Click();
  void mnuExtreme_Click();
  void mnuRequire_Click();
  void txtMaxRPLinks_Change();
  void txtMaxXYLinks_Change();
  void txtMaxSinglesLinks_Change();
  void chkIncludeSingles_Click();

  // Grid
  void hsbPrimGridThick_Change();
  void hsbSecGridThick_Change();
  void hsbThicknessExt3dBorder_Change();
  void chk3DPrimGrid_Click();
  void chk3DSecGrid_Click();
  void chk3DExposedCells_Click();
  void chk3DUnknownCells_Click();
  void chk3DSelectedCells_Click();
  void chkPencilmarkGridLines_Click();
  void optPencilmarkGrid_Click(int Index);

  // Coordinates
  void optColumnFormat_Click(int Index);
  void optRowFormat_Click(int Index);
  void optCoordSeparator_Click(int Index);
  void optCoordBrackets_Click(int Index);
  void cmdCoordFirst_Click();
  void picTabCoordinates_Paint();

  // --- The Print page (printing/print_tab.cpp, printing/print_run.cpp) ---
  void chkFullPage_Click();
  void chkPrintCenter_Click();
  void chkIncludeSolutions_Click();
  void chkGreyScale_Click();
  void cmbGamesPerPage_Click();
  void optPrintGame_Click(int Index);
  void txtNumPages_Change();
  void txtPrintWidth_Change();
  void txtPrintHeight_Change();
  void txtPrintLeft_Change();
  void txtPrintTop_Change();
  // GotFocus and KeyPress of the page's five text boxes.
  void PrintBox_GotFocus(forms::TextBox& box);
  void PrintBox_KeyPress(forms::TextBox& box, int16_t& KeyAscii);
  // The Print button: the stop question during a run, else the current game or new games.
  void cmdPrint_Click();
  // A close during a print run asks to stop it; the window unloads once the run has ended.
  void Form_QueryUnload(int& Cancel, int UnloadMode) override;

  // Sound page (sound_page.cpp).
  void cmbSoundAlert_Click();
  void cmbSoundWin_Click();
  void cmbSoundAnnouncer_Click();
  void chkDisableAllSound_Click();
  void hsbVolume_Change(int Index);
  void cmdTestAlert_Click();
  void cmdTestWin_Click();

  // Colors page (colors_page.cpp).
  void optTableColors_Click(int Index);
  void hsbColor_Change(int Index);
  void picColorpal_MouseDown(int Button, int Shift, float X, float Y);
  void picTabTableColors_MouseDown(int Button, int Shift, float X, float Y);
  void picTabTableColors_Paint();

  // Preset Grids page (preset_grids.cpp).
  void picPresetGrid_Click(int Index);
  void picPresetGrid_GotFocus(int Index);
  void picPresetGrid_KeyPress(int Index, int16_t& KeyAscii);

  // The page of a tab 0..7, or nullptr.
  forms::PictureBox* Page(int32_t tab);
  // The row height of the strip in the window's font.
  int32_t RowHeight();

 private:
  void DesignFrame();
  void DesignNewGames();
  void DesignSound();
  void DesignPrint();
  void DesignLogic();
  void DesignPresetGrids();
  void DesignGrid();
  void DesignColors();
  void DesignCoordinates();
  void WireEvents();
  // Connects the Print page's events (printing/print_tab.cpp).
  void WirePrintTab();
  void WireSound();
  void WireColors();
  void WirePresetGrids();
  void WireNewGames();
  void WireLogic();
  void WireGrid();
  void WireCoordinates();
  // Logic: a level chosen from the level menu; a Click refused while a search runs puts
  // the box back to its setting without events.
  void ChooseLevel(int32_t level);
  void PutBack(forms::CheckBox& box);
  void ShowRequireMsg();
  // Grid: a thickness bar's Change and a 3D box's Click.
  void GridBarChange(forms::HScrollBar& bar, forms::Label& label, int32_t& setting);
  void Grid3DClick(forms::CheckBox& box, bool& setting);
  // The text each visible chain limit box last stored (remote pairs, XY-chains, singles
  // chains): a refused edit puts it back, since a running search holds its own limits.
  std::string LinkLimitText[3] = {"81", "81", "81"};
  void LayoutPage(double cw, double ch);
  void FitOrScroll(forms::PictureBox& page, double cw, double ch, double threshold,
                   double extent, bool stretched, double scrollWidth, bool topToZero);
};
