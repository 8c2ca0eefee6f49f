// The configuration window as designed: the frame, the eight pages and every control with
// its design place (twips, 15 to a pixel at 96 dpi), caption, range, text and look. The
// layout moves frames and pictures later; everything else stays where it is placed here.
#include <string>
#include <vector>

#include "configure/board_looks.h"
#include "configure/color_palette.h"
#include "configure/frm_configure.h"
#include "forms/environment.h"

namespace {

// Pixels of the design grid as twips.
constexpr float Tw(double px) { return float(px * 15.0); }

// Every position is given in design pixels and stored as twips, so x = 95 becomes 1425.
void Place(forms::Control& c, double x, double y, double w, double h) {
  c.placeTwips(Tw(x), Tw(y), Tw(w), Tw(h));
}

// The controls' font: Arial 8, bold for frames and buttons.
void Font(forms::Control& c, bool bold = false) {
  c.setFontName("Arial");
  c.setFontSize(8);
  c.setFontBold(bold);
}

// Each control helper places, captions and styles a control in one call. The default heights are
// 20 for checks and options, 16 for labels, 22 for text boxes, 25 for buttons and 17 for bars.
void Check(forms::CheckBox& c, const std::string& caption, double x, double y, double w,
           double h = 20) {
  Place(c, x, y, w, h);
  c.setCaption(caption);
  Font(c);
}

void Option(forms::OptionButton& o, const std::string& caption, double x, double y, double w,
            double h = 20) {
  Place(o, x, y, w, h);
  o.setCaption(caption);
  Font(o);
}

void Caption(forms::Label& l, const std::string& caption, double x, double y, double w,
             double h = 16, int16_t alignment = 0) {
  Place(l, x, y, w, h);
  l.setCaption(caption);
  l.setAlignment(alignment);
  Font(l);
}

void Box(forms::TextBox& t, const std::string& text, int32_t maxLength, double x, double y,
         double w, double h = 22) {
  // The length limit is set before the text. The givens and link boxes get 2, and the print size
  // and place boxes get 6.
  Place(t, x, y, w, h);
  t.setMaxLength(maxLength);
  t.setText(text);
  Font(t);
}

void Button(forms::CommandButton& b, const std::string& caption, double x, double y, double w,
            double h = 25) {
  Place(b, x, y, w, h);
  b.setCaption(caption);
  Font(b, true);
}

void Group(forms::Frame& f, const std::string& caption, double x, double y, double w, double h) {
  Place(f, x, y, w, h);
  f.setCaption(caption);
  Font(f, true);
}

// Every bar starts at 0; only the maximum and the two step sizes vary from bar to bar.
void Bar(forms::ScrollBar& s, int16_t max, int16_t small, int16_t large, double x, double y,
         double w, double h = 17) {
  Place(s, x, y, w, h);
  s.setMin(0);
  s.setMax(max);
  s.setSmallChange(small);
  s.setLargeChange(large);
}

void List(forms::ComboBox& c, double x, double y, double w) {
  Place(c, x, y, w, 21);
  c.setStyle(2);
  Font(c);
}

// A page: a borderless, hidden picture in pixels on the light grey ground.
void PagePicture(forms::PictureBox& p, double w, double h) {
  // Width and height are in design pixels, and each page sits at 0, 0.
  p.placeTwips(0, 0, Tw(w), Tw(h));
  p.setBorderStyle(0);
  p.setBackColor(0xC0C0C0);
  p.setVisible(false);
}

}  // namespace

void frmConfigure::DesignFrame() {
  setCaption("Configure");
  setBorderStyle(2);
  setMinButton(true);
  setMaxButton(true);
  setBackColor(0xC0C0C0);
  setFontName("Arial");
  setFontSize(9);
  setFontBold(true);
  setFillStyle(forms::FillSolid);
  setAutoRedraw(true);
  move(0, 0, 10068, 9792);

  static const char* const altCaptions[10] = {"&N", "&S", "&P", "&L", "&E",
                                              "&G", "&C", "&O", "&R", "&V"};
  // Ten square buttons, 375 twips each, are laid side by side with a negative top, above the
  // visible area. They are out of the tab order and never take focus.
  for (int i = 0; i <= 9; ++i) {
    forms::CommandButton& b = cmdAltKeys.load(i);
    b.placeTwips(float(375 * i), -450, 375, 375);
    b.setCaption(altCaptions[i]);
    b.setTabStop(false);
    b.setTakesFocus(false);
  }

  // The container is 625 × 540 pixels with its corner at (22, 61).
  picTabContainer.placeTwips(Tw(22), Tw(61), Tw(625), Tw(540));
  picTabContainer.setBorderStyle(0);
  picTabContainer.setBackColor(0xC0C0C0);

  // Its left edge is 625 - 17 = 608 pixels, so the bar runs down the container's right side at
  // full height. It scrolls 0..500 in steps of 50 and 140 and starts hidden.
  vsbTabContainer.placeTwips(Tw(625 - 17), 0, Tw(17), Tw(540));
  vsbTabContainer.setMin(0);
  vsbTabContainer.setMax(500);
  vsbTabContainer.setSmallChange(50);
  vsbTabContainer.setLargeChange(140);
  vsbTabContainer.setVisible(false);
}

void frmConfigure::DesignNewGames() {
  PagePicture(picTabNewGame, 625, 478);

  Group(frameDifficulty, "Difficulty", 95, 94, 113, 153);
  static const char* const levels[6] = {"", " Easy", " Medium", " Hard", " Very hard", " Extreme"};
  // Index 0 is never loaded; levels 1..5 are spaced 24 pixels apart, so Extreme sits at 22 + 96 =
  // 118.
  for (int i = 1; i <= 5; ++i) Check(chkDifficulty.load(i), levels[i], 10, 22 + 24 * (i - 1), 96);

  Group(frameExposures, "Given cell exposures", 303, 94, 249, 265);
  // Index and caption, in their order down the frame (9 stands third).
  static const struct {
    int index;
    const char* caption;
  } patterns[10] = {{0, " Random (no intentional symmetry)"},
                    {1, " 180 degree rotation"},
                    {9, " Full rotation"},
                    {2, " Diagonal reflection"},
                    {3, " Diagonal && anti-diagonal reflection"},
                    {4, " Horizontal reflection"},
                    {5, " Horizontal && vertical reflection"},
                    {6, " Horizontal box tiling"},
                    {7, " All box tiling"},
                    {8, " None (expose cells manually)"}};
  // The array is keyed by the pattern index while pos sets only the height, so optRevealPattern(9)
  // is the third option at y = 20 + 48 = 68.
  for (int pos = 0; pos < 10; ++pos)
    Option(optRevealPattern.load(patterns[pos].index), patterns[pos].caption, 10, 20 + 24 * pos,
           232);

  // The givens range starts at 17 and 40.
  Box(txtMinNumGivens, "17", 2, 105, 258, 25);
  Caption(lblMinNumGivens, "Min # givens", 135, 261, 105, 22);
  Box(txtMaxNumGivens, "40", 2, 105, 291, 25);
  Caption(lblMaxNumGivens, "Max # givens", 135, 294, 105, 22);
  Check(chkFillPMs, " Fill unknown cells with pencilmarks", 319, 367, 240);
  Check(chkApplySolveLogic, " Apply selected \"Solve\" logic", 319, 391, 240);
}

void frmConfigure::DesignSound() {
  // 313 x 129; the announcer and cell-click rows lie below the page's edge and stay unseen.
  picTabSound.placeTwips(0, 0, 4695, 1935);
  picTabSound.setBorderStyle(0);
  picTabSound.setBackColor(0xC0C0C0);
  picTabSound.setVisible(false);

  Caption(lblVolume, "Volume", 205, 6, 100, 16, 2);
  Button(cmdTestAlert, "Alert", 8, 26, 70);
  List(cmbSoundAlert, 86, 28, 110);
  Button(cmdTestWin, "Win", 8, 60, 70);
  List(cmbSoundWin, 86, 62, 110);
  Check(chkDisableAllSound, " Disable all game sounds", 8, 98, 290);
  chkDisableAllSound.setForeColor(0xFF);
  Button(cmdTestAnnouncer, "Announcer", 8, 140, 70);
  List(cmbSoundAnnouncer, 86, 142, 110);
  Button(cmdTestClicks, "Cell Clicks", 8, 174, 70);
  List(cmbDiceSound, 86, 176, 110);
  // Bar i takes its top from barTops[i]. Bars 2 and 3 sit beside the alert (28) and win (62)
  // lists, and bars 0 and 1 beside the announcer (142) and cell-click (176) lists, below the
  // page's 129 pixels.
  static const double barTops[4] = {144, 178, 30, 64};
  for (int i = 0; i <= 3; ++i) Bar(hsbVolume.load(i), 255, 1, 20, 205, barTops[i], 100);
}

void frmConfigure::DesignPrint() {
  PagePicture(picTabPrint, 625, 375);

  Place(picPrintPreview, 92, 69, 233, 297);
  picPrintPreview.setBorderStyle(1);
  picPrintPreview.setBackColor(0xFFFFFF);
  picPrintPreview.setAutoRedraw(false);
  Caption(lblPrintableArea, "Printable area", 92, 373, 233, 34, 2);

  Group(framePrintgame, "", 417, 61, 137, 65);
  Option(optPrintGame.load(0), " Current game", 8, 14, 122);
  Option(optPrintGame.load(1), " New game(s)", 8, 38, 122);
  // Printing the current game is chosen from the start.
  optPrintGame(0).setValue(true);

  // framePages gets this same place and size and starts hidden, so the two frames fill one spot.
  frameDimens.placeTwips(Tw(417), Tw(126), 2052, 3255);
  frameDimens.setCaption("");
  Font(frameDimens, true);
  Check(chkAspect, " Maintain aspect", 8, 14, 124);
  Check(chkFullPage, " Fit to full page", 8, 36, 124);
  Caption(lblPrintWidth, "Width", 8, 64, 50, 18);
  Box(txtPrintWidth, "4", 6, 62, 61, 60);
  Caption(lblPrintHeight, "Height", 8, 92, 50, 18);
  Box(txtPrintHeight, "4", 6, 62, 89, 60);
  Check(chkPrintCenter, " Center on page", 8, 120, 124);
  Caption(lblPrintLeft, "Left", 8, 150, 50, 18);
  Box(txtPrintLeft, "0", 6, 62, 147, 60);
  Caption(lblPrintTop, "Top", 8, 178, 50, 18);
  Box(txtPrintTop, "0", 6, 62, 175, 60);

  framePages.placeTwips(Tw(417), Tw(126), 2052, 3255);
  framePages.setCaption("");
  Font(framePages, true);
  framePages.setVisible(false);
  Caption(lblNumPages, "# of pages", 8, 20, 72, 18);
  Box(txtNumPages, "1", 2, 84, 17, 40);
  List(cmbGamesPerPage, 8, 50, 120);
  Caption(lblNumGames, "# of games", 8, 82, 120, 18, 2);
  Check(chkIncludeSolutions, " Include solutions", 8, 110, 124);

  Check(chkGreyScale, " Print in greyscale", 92, 350, 150);
  chkGreyScale.setVisible(false);
  // The Print button is as wide as the two frames above it, 2052 twips.
  cmdPrint.placeTwips(Tw(417), Tw(353), 2052, 375);
  cmdPrint.setCaption("Print");
  Font(cmdPrint, true);
}

void frmConfigure::DesignLogic() {
  // 343 x 465.6: the page keeps this size.
  picTabLogic.placeTwips(0, 0, 5145, 6984);
  picTabLogic.setBorderStyle(0);
  picTabLogic.setBackColor(0xC0C0C0);
  picTabLogic.setVisible(false);

  Caption(lblSolveHeading, "Solve", 88, 4, 40, 16, 2);
  Caption(lblAlertHeading, "Alert", 130, 4, 60, 16);
  static const char* const names[20] = {"",
                                        "   Naked singles",
                                        "   Hidden singles",
                                        "   Naked pairs",
                                        "   Hidden pairs",
                                        "   Naked triples",
                                        "   Hidden triples",
                                        "   Naked quads",
                                        "   Hidden quads",
                                        "   Col-row-box intersections",
                                        "   X-wing",
                                        "   Swordfish",
                                        "   Jellyfish",
                                        "   XY-wing",
                                        "   Remote pairs",
                                        "   XY-chains",
                                        "   XYZ-wing",
                                        "   WXYZ-wing",
                                        "   Singles chains",
                                        "   Inference chains"};
  // Row k is at y = 22 + 20(k - 1), so row 19 lands at 382. The chain rows have narrower alert
  // checks, 130 + 104 = 234, so their link label at x = 238 fits beside them.
  for (int k = 1; k <= 19; ++k) {
    const double y = 22 + 20 * (k - 1);
    const bool chainRow = k == 14 || k == 15 || k == 18 || k == 19;
    Caption(lblDifficulty.load(k), "Easy", 6, y + 2, 80, 16);
    Check(chkUseLogic.load(k), "", 99, y, 18, 18);
    Check(chkShowConflicts.load(k), names[k], 130, y, chainRow ? 104 : 205, 18);
  }
  const struct {
    forms::Label& label;
    forms::TextBox& box;
    int row;
  } chains[4] = {{lblMaxRPLinks, txtMaxRPLinks, 14},
                 {lblMaxXYLinks, txtMaxXYLinks, 15},
                 {lblMaxSinglesLinks, txtMaxSinglesLinks, 18},
                 {lblMaxInferenceLinks, txtMaxInferenceLinks, 19}};
  // In each chain row the label sits 2 pixels lower and the box 1 pixel higher than the row's
  // check.
  for (const auto& c : chains) {
    const double y = 22 + 20 * (c.row - 1);
    Caption(c.label, "max # links:", 238, y + 2, 70, 16);
    Box(c.box, "81", 2, 310, y - 1, 25, 20);
  }
  // Row 19 and the singles option are never shown.
  lblDifficulty(19).setVisible(false);
  chkUseLogic(19).setVisible(false);
  chkShowConflicts(19).setVisible(false);
  lblMaxInferenceLinks.setVisible(false);
  txtMaxInferenceLinks.setVisible(false);

  // These buttons start at 406, below the last logic row, which ends at 382 + 18 = 400.
  Place(cmdSelectAllSolves, 100, 406, 16, 16);
  Place(cmdSelectAllAlerts, 131, 406, 16, 16);
  Caption(lblSelectAll, "Select all", 154, 406, 90, 16);
  Place(cmdDeselectAllSolves, 100, 426, 16, 16);
  Place(cmdDeselectAllAlerts, 131, 426, 16, 16);
  Caption(lblDeselectAll, "De-select all", 154, 426, 90, 16);
  Caption(lblRequireMsg, " * required", 6, 447, 100, 16);
  Check(chkIncludeSingles, " Include singles in naked && hidden pairs/triples/quads", 110, 446,
        228, 18);
  chkIncludeSingles.setVisible(false);

  mnuRatings.setVisible(false);
}

void frmConfigure::DesignPresetGrids() {
  PagePicture(picTabPresetGrids, 625, 290);
  picTabPresetGrids.setDrawStyle(forms::DrawDot);
  picTabPresetGrids.setForeColor(forms::SystemColors::windowText());
  // The page keeps what is drawn on it: the focus mark stays until the next clear.
  picTabPresetGrids.setAutoRedraw(true);
  // Preview i goes in column i / 2 and row i % 2: four columns 155 apart and two rows 214 apart.
  // For example, i = 5 lands at (335, 298).
  for (int i = 0; i <= 7; ++i) {
    forms::PictureBox& p = picPresetGrid.load(i);
    const int c = i / 2, r = i % 2;
    Place(p, 25 + 155 * c, 84 + 214 * r, 130, 130);
    p.setBorderStyle(0);
    // Each preview is drawn from the look it stands for.
    p.setAutoRedraw(true);  // the design image is what the picture shows
    p.setAutoSize(true);
    forms::ImageSurface preview;
    // The preview is painted at PreviewSize(i), which is 129 pixels for look 7 against the 130
    // placed here.
    CNST::PaintLookPreview(preview, i);
    p.setPicture(preview);
  }
}

void frmConfigure::DesignGrid() {
  PagePicture(picTabGrid, 625, 341);

  // clang-format off
  const struct {
    forms::Frame& frame;
    const char* caption;
    double x, y;
  } frames[6] = {{frame1G, "Primary Grid Lines", 47, 96},   {frame2G, "Secondary Grid Lines", 247, 96},
                 {framePG, "Pencilmark Grid", 447, 96},     {frameEM, "Exterior Margins", 47, 305},
                 {frameEB, "Exterior 3D Border", 247, 305}, {frame3D, "3D effects", 447, 305}};
  // clang-format on
  for (const auto& f : frames) Group(f.frame, f.caption, f.x, f.y, 153, 113);

  const struct {
    forms::Label& caption;
    forms::HScrollBar& bar;
    forms::Label& value;
    int16_t max, small;
  } bars[4] = {{lblPrimGridCaption, hsbPrimGridThick, lblPrimGridThick, 50, 2},
               {lblSecGridCaption, hsbSecGridThick, lblSecGridThick, 50, 1},
               {lblExtMarginCaption, hsbExtMarginThickness, lblExtMarginThickness, 100, 1},
               {lblExt3DBorderCaption, hsbThicknessExt3dBorder, lblThicknessExt3DBorder, 50, 1}};
  // All four bars use the same coordinates within their own frames. Each has a large step of 10
  // and a maximum of 50, except the margin bar, which goes to 100.
  for (const auto& b : bars) {
    Caption(b.caption, "Thickness", 10, 24, 80, 16);
    Caption(b.value, "0", 96, 24, 46, 16, 1);
    Bar(b.bar, b.max, b.small, 10, 10, 46, 133);
  }
  Check(chk3DPrimGrid, "3D", 10, 76, 60);
  Check(chk3DSecGrid, "3D", 10, 76, 60);

  Option(optPencilmarkGrid.load(0), " Variable", 10, 22, 135);
  Option(optPencilmarkGrid.load(1), " 3 X 3", 10, 46, 135);
  Check(chkPencilmarkGridLines, " Use lines", 10, 78, 135);

  Check(chk3DExposedCells, " Given cells", 10, 24, 135);
  Check(chk3DUnknownCells, " Unknown cells", 10, 48, 135);
  Check(chk3DSelectedCells, " Selected cells", 10, 72, 135);
}

void frmConfigure::DesignColors() {
  PagePicture(picTabTableColors, 625, 356);
  static const char* const slots[12] = {" Given cells", " Unknown cells",
                                        " Selected cells", " Given numbers",
                                        " Unknown numbers", " Primary grid lines",
                                        " Secondary grid lines", " Pencilmark grid lines",
                                        " Hi-lites 1", " Hi-lites 2",
                                        " Alerts && links", " Exterior margins"};
  // Slot i's option sits at y = 91 + 28i, so slot 11, the exterior margins, is at 399.
  for (int i = 0; i <= 11; ++i) Option(optTableColors.load(i), slots[i], 95, 91 + 28 * i, 152, 25);
  optTableColors(0).setValue(true);

  // The box is 4 pixels wider and taller than the 143 × 190 palette image it shows, leaving room
  // for its border.
  Place(picColorpal, 397, 89, 147, 194);
  picColorpal.setBorderStyle(1);
  picColorpal.setAutoRedraw(true);  // the design image is what the picture shows
  picColorpal.setAutoSize(true);
  forms::ImageSurface palette;
  CNST::PaintColorPalette(palette);
  picColorpal.setPicture(palette);
  // The three channel bars, 9 pixels tall, stack at 291, 300 and 309 and each run 0..255. Bar 0
  // holds the lowest byte of the colour.
  for (int i = 0; i <= 2; ++i) Bar(hsbColor.load(i), 255, 1, 10, 397, 291 + 9 * i, 120, 9);
}

void frmConfigure::DesignCoordinates() {
  // The page is tall enough for the whole sample grid (down to 533 pixels).
  picTabCoordinates.placeTwips(0, 0, Tw(623), 9180);
  picTabCoordinates.setBorderStyle(0);
  picTabCoordinates.setBackColor(0xC0C0C0);
  picTabCoordinates.setVisible(false);
  picTabCoordinates.setFontName("Arial");
  // Only this page uses the 8.4-point regular font; the window itself uses 9-point bold.
  picTabCoordinates.setFontSize(8.4);
  picTabCoordinates.setFontBold(false);

  struct Group4 {
    forms::Frame& frame;
    forms::ControlArray<forms::OptionButton>& options;
    const char* caption;
    double x;
    std::vector<const char*> captions;
  };
  // Using a vector allows four separator options against five in the other groups.
  const Group4 groups[4] = {
      {frameCol, optColumnFormat, "Column", 59, {" 1-9 ", " A-J ", " a-j ", " C1-C9 ", " c1-c9 "}},
      {frameRow, optRowFormat, "Row", 199, {" 1-9 ", " A-J ", " a-j ", " R1-R9 ", " r1-r9 "}},
      {frameSeparator, optCoordSeparator, "Separator", 339, {" None ", " , ", " - ", " / "}},
      {frameBrackets, optCoordBrackets, "Brackets", 479, {" None ", " ( ) ", " { } ", " [ ] ", " < > "}}};
  // The four frames stand 140 pixels apart, each 81 × 153, and their options step 24 pixels from
  // 20, so a fifth option sits at 116.
  for (const Group4& g : groups) {
    Group(g.frame, g.caption, g.x, 8, 81, 153);
    for (size_t i = 0; i < g.captions.size(); ++i)
      Option(g.options.load(int(i)), g.captions[i], 8, 20 + 24 * double(i), 68);
  }
  // The Switch Order button sits below the frames, which end at 8 + 153 = 161.
  Button(cmdCoordFirst, "Switch Order", 114, 169, 113);
}
