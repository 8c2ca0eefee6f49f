#include "gamefiles/frm_about.h"

#include <algorithm>
#include <cmath>

#include "forms/dialogs.h"
#include "forms/environment.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/form_bevel.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/startup.h"

namespace CNST {

namespace {

constexpr uint32_t AboutRandomStart = 0x6A09E667u;
uint32_t aboutState = AboutRandomStart;
std::function<double()> aboutSource;

}  // namespace

double NextAboutRandom() {
  if (aboutSource) return aboutSource();
  aboutState ^= aboutState << 13;
  aboutState ^= aboutState >> 17;
  aboutState ^= aboutState << 5;
  return aboutState * (1.0 / 4294967296.0);
}

void SetAboutRandomSource(std::function<double()> source) {
  aboutSource = std::move(source);
  if (!aboutSource) aboutState = AboutRandomStart;
}

void ResetAboutBox() { SetAboutRandomSource(nullptr); }

AboutPlace PlaceAboutBox(double mainLeft, double mainTop, double mainWidth, double mainHeight,
                         double boxWidth, double boxHeight, double boxClientHeightPixels,
                         double twipsPerPixelY, double screenWidth, double screenHeight) {
  AboutPlace p;
  p.Left = mainLeft + mainWidth / 2 - boxWidth / 2;
  p.Top = mainTop + mainHeight / 2 - boxClientHeightPixels * twipsPerPixelY / 2;
  if (p.Left < 0) {
    p.Left = 0;
    p.CentredAcross = false;
  }
  if (p.Left + boxWidth > screenWidth) {
    p.Left = screenWidth - boxWidth;
    p.CentredAcross = false;
  }
  if (p.Top < 0) p.Top = 0;
  if (p.Top + boxHeight + 500 > screenHeight) p.Top = screenHeight - boxHeight - 500;
  return p;
}

}  // namespace CNST

using namespace CNST;

namespace {

constexpr int32_t Blue = 0xFF0000;  // red 0, green 0, blue 255

// The ornament band's edges in pixels: 312 twips in, 4065 twips wide.
double BandLeft() { return 312 / forms::Screen::twipsPerPixelX(); }
double BandRight() { return (312 + 4065) / forms::Screen::twipsPerPixelX(); }

int32_t AboutColor() { return Palette16[std::clamp(RandomPaletteColor(NextAboutRandom()), 0, 15)]; }

}  // namespace

frmAbout::frmAbout() {
  setCaption("About Kestrovan");
  setBackColor(0xC0C0C0);
  setBorderStyle(1);
  setMinButton(false);
  setMaxButton(false);
  setKeyPreview(true);
  setAutoRedraw(false);
  // 4692 x 5388 outside with a thin frame (2 pixels a side): the inside is kept, so a
  // window manager's taller title bar makes the window taller instead of covering the
  // bottom button.
  setClientSize(4692 - 60, 5388 - 60);

  Label1.placeTwips(480, 240, 3735, 495);
  Label1.setCaption("Kestrovan");
  Label1.setAlignment(2);
  Label1.setWordWrap(true);
  Label1.setFontName("Arial");
  Label1.setFontSize(22.8);
  Label1.setFontBold(true);
  Label1.setForeColor(Blue);
  Label1.setBackStyle(0);
  lblVersion.placeTwips(1200, 780, 2415, 255);
  lblVersion.setAlignment(2);
  lblVersion.setFontName("Arial");
  lblVersion.setFontSize(12);
  lblVersion.setFontBold(true);
  lblVersion.setForeColor(Blue);
  lblVersion.setBackStyle(0);
  cmdAboutOK.placeTwips(285, 4800, 2010, 375);
  cmdAboutOK.setCaption("&Play");
  cmdAboutOK.setFontName("Arial");
  cmdAboutOK.setFontSize(9);
  cmdAboutOK.setFontBold(true);
  cmdAboutOK.setDefault(true);
  cmdAboutOK.setCancel(true);
  cmdAboutOK.onClick = [this] { cmdAboutOK_Click(); };

  Timer1.setInterval(100);
  Timer1.onTimer = [this] { Timer1_Timer(); };
  Timer1.setEnabled(true);
}

void frmAbout::Form_Load() {
  // Not framed yet: the box's inside is its own, its outer size is guessed. The Top comes
  // from the inside and stays; the Left centres the box, so once the real frame is known the
  // box keeps its middle across (unless it was pulled onto the screen).
  const frmMain& m = forms::form<frmMain>();
  const AboutPlace p = PlaceAboutBox(m.left(), m.top(), m.width(), m.height(), width(), height(),
                                     scaleHeight(), forms::Screen::twipsPerPixelY(),
                                     forms::Screen::width(), forms::Screen::height());
  moveCentred(float(p.Left), float(p.Top), p.CentredAcross, false);
  lblVersion.setCaption(std::string("version ") + "2.2");
}

void frmAbout::Form_Paint() {
  DrawFormBevel(*this);
  // The etched line under the version.
  const double b = lblVersion.top() + lblVersion.height();
  line(19, b + 10, BandRight(), b + 10, Palette16[0]);
  line(19, b + 11, BandRight(), b + 11, Palette16[15]);
}

void frmAbout::Timer1_Timer() {
  const int32_t black = Palette16[0], white = Palette16[15];
  for (const double x : {std::nearbyint(BandLeft()), std::nearbyint(BandRight() - 28)}) {
    box(x, 19, x + 29, 48, white);
    line(x + 29, 19, x + 29, 48, black);
    line(x + 29, 48, x, 48, black);
    box(x + 1, 20, x + 28, 47, black);
    box(x + 10, 20, x + 19, 47, black);
    box(x + 1, 29, x + 28, 38, black);
    for (int j = 0; j < 3; ++j)
      for (int k = 0; k < 3; ++k)
        boxFill(x + 9 * j + 2, 21 + 9 * k, x + 9 * j + 9, 28 + 9 * k, AboutColor());
  }
}

void frmAbout::cmdAboutOK_Click() { Unload(); }

// Ctrl+Alt+E (Shift exactly Ctrl and Alt) shows the last error the program trapped.
void frmAbout::Form_KeyDown(int16_t& KeyCode, int Shift) {
  constexpr int CtrlAlt = 2 + 4;
  if (KeyCode == 69 && Shift == CtrlAlt && !LastErrorText.empty())
    forms::MsgBox(LastErrorText, forms::vbOKOnly | forms::vbInformation, std::string("Last Error"));
}
