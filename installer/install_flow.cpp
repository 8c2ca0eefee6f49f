// The install flow: four showings of the main window (welcome, two launcher questions, the
// closing screen), the copy of the distribution and the launchers.
#include "installer/install_flow.h"

#include <cmath>
#include <random>

#include "forms/application.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "forms/runtime_error.h"
#include "forms/shell.h"
#include "installer/folder_chooser.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"
#include "mainwindow/form_bevel.h"

namespace MORVCNST {

namespace {

// Message texts break lines on CR, so a pair of CRs leaves a blank line between paragraphs.
constexpr char CR = '\r';
// DistributionFiles skips this name and kAutorun, so neither is copied.
const char* const kInstaller = "kestrovan_install";
const char* const kAutorun = "autorun.inf";
// The file the launchers start and the closing screen tells the user to run.
const char* const kGame = "kestrovan22";
const char* const kVersion = "Version 2.2";

double R(double v) { return std::nearbyint(v); }
// Both operands are rounded half to even first, then divided truncating toward zero: IntDiv(7.5,
// 2) is 8 / 2 = 4. A divisor that rounds to 0, such as 0.4, throws runtime error 11.
int64_t IntDiv(double a, double b) {
  const int64_t d = int64_t(R(b));
  if (d == 0) throw forms::RuntimeError::of(11);
  return int64_t(R(a)) / d;
}

// When set, g_gridSource replaces the Mersenne Twister as the source of the grid colours.
// g_mainFault is run inside Main's trap.
std::function<uint32_t()> g_gridSource;
std::mt19937 g_gridGenerator;
std::function<void()> g_mainFault;

uint32_t NextGridRandom() {
  if (g_gridSource) return g_gridSource();
  return uint32_t(g_gridGenerator());
}

// The help context is reset to 0 so a context left over from an earlier message does not carry
// into this one.
void ShowInstallMessage(const std::string& text, const std::string& title, int32_t flags) {
  MessageText = text;
  MessageTitle = title;
  MessageFlags = flags;
  MessageHelpContext = 0;
  ShowMessage(1);
}

// The copy into InstallFolder, with the progress bar on the welcome panel.
void CopyDistribution(frmInstall& f) {
  // The total is counted once before the loop so the bar's scale stays fixed while copying.
  const size_t n = DistributionFiles(SourceFolder).size();
  size_t j = 0;
  bool helpReady = false;
  for (const std::string& name : DistributionFiles(SourceFolder)) {
    // DistributionFiles lists every root file before any help/ file, so this runs once, just
    // before the first help page is copied.
    if (!helpReady && name.rfind("help/", 0) == 0) {
      // A link named help is replaced by a folder, so the pages never land where it points.
      forms::ensureOwnFolder(InstallFolder + "help");
      helpReady = true;
    }
    // Anything thrown here ends the copy and is caught by the trap in cmdInstall_Click, which
    // shows a file error.
    forms::fileCopy(SourceFolder + name, InstallFolder + name);
    ++j;
    // The n > 0 test keeps an empty list from dividing by zero. With 4 files, the bar covers half
    // the width after the second copy.
    if (n > 0) {
      f.picWelcome.boxFill(0, 0, f.picWelcome.width() * double(j) / double(n),
                           f.picWelcome.height(), CNST::Palette16[11]);
      // Repaints at once, because the loop holds the thread and a normal repaint would wait until
      // the copy ends.
      f.picWelcome.showNow();
    }
  }
}

// Rewrites the five caption lines inside picWelcome. Main uses it to turn the welcome window into
// the question and closing screens.
void SetScreen(frmInstall& f, const char* line0, const std::string& line1, const std::string& line2,
               const std::string& line3, const std::string& line4) {
  f.Label5(0).setCaption(line0);
  f.Label5(1).setCaption(line1);
  f.Label5(2).setCaption(line2);
  f.Label5(3).setCaption(line3);
  f.Label5(4).setCaption(line4);
}

}  // namespace

const WelcomeTexts kWelcomeTexts = {
    "\xE2\x84\xA2",
    "Free sudoku for the desktop",
    "Questions and fixes: see README.md",
    "Kestrovan is free to copy and share.",
    "It comes with no warranty of any kind.",
};

// Sizes and positions are given in twips. The captions and handlers set here serve the welcome
// screen, and Main later changes them for the other showings.
frmInstall::frmInstall() {
  setCaption("Kestrovan Installation");
  setBackColor(0xC0C0C0);
  setBorderStyle(1);
  setControlBox(true);
  setMinButton(false);
  setMaxButton(false);
  setKeyPreview(true);
  setFontName("Arial");
  setFontSize(9);
  setFontBold(true);
  setClientSize(4704, 5436);

  // Every label is transparent with alignment 2 and is bold only when its font is Arial.
  auto label = [](forms::Label& l, const std::string& text, float x, float y, float w, float h,
                  const char* font, double size, int32_t color) {
    l.placeTwips(x, y, w, h);
    l.setFontName(font);
    l.setFontSize(size);
    l.setFontBold(std::string(font) == "Arial");
    l.setForeColor(color);
    l.setBackStyle(0);
    l.setAlignment(2);
    l.setCaption(text);
  };
  // Autosizing the title lets Form_Load centre it by its real width.
  label(lblKestrovan, "Kestrovan", 1440, 360, 2484, 528, "Arial", 22.2, 0xFF0000);
  lblKestrovan.setAlignment(0);
  lblKestrovan.setAutoSize(true);
  label(lblTM, kWelcomeTexts.trademark, 3960, 360, 252, 252, "MS Serif", 5.4, 0xFF0000);
  // Left empty here; Form_Load fills in the version and then centres the label.
  label(lblVersion, "", 1200, 840, 2772, 372, "Arial", 12, 0xFF0000);
  label(lblWWW, kWelcomeTexts.web, 240, 1320, 4215, 255, "Arial", 12, 0);
  label(lblEmail, kWelcomeTexts.email, 240, 1680, 4215, 255, "Arial", 9, 0);
  label(lblNotice1, kWelcomeTexts.notice1, 0, 4320, 4695, 255, "Arial", 9, 0);
  label(lblNotice2, kWelcomeTexts.notice2, 0, 4560, 4695, 255, "Arial", 9, 0);

  picWelcome.placeTwips(240, 2040, 4215, 2175);
  picWelcome.setBorderStyle(0);
  picWelcome.setBackColor(0xFF0000);
  picWelcome.setForeColor(0xFFFFFF);
  const float rows[5] = {240, 720, 960, 1200, 1440};
  const char* const texts[5] = {"Welcome to Kestrovan", "This program will install Kestrovan",
                                "on your computer.  All of the game files",
                                "will be copied to a single location", "of your choice."};
  for (int k = 0; k < 5; ++k) {
    // Creates element k of the label array inside picWelcome. The first line uses a larger font
    // than the other four.
    forms::Label& l = Label5.load(k);
    label(l, texts[k], 0, rows[k], 4215, 375, "Arial", k == 0 ? 12 : 9.6, 0xFFFFFF);
  }

  cmdInstall.placeTwips(240, 4920, 2055, 375);
  cmdInstall.setCaption("&Install");
  cmdInstall.setCancel(true);
  cmdExit.placeTwips(2400, 4920, 2055, 375);
  cmdExit.setCaption("E&xit");
  cmdExit.setDefault(true);
  for (forms::CommandButton* b : {&cmdInstall, &cmdExit}) {
    b->setFontName("Arial");
    b->setFontSize(9);
    b->setFontBold(true);
  }
  cmdInstall.onClick = [this] { cmdInstall_Click(); };
  cmdExit.onClick = [this] { cmdExit_Click(); };

  // Stays off until Form_Activate starts it at 80 ms.
  Timer1.setEnabled(false);
  Timer1.onTimer = [this] { Timer1_Timer(); };
}

// The captions must be set before their widths are read, because autosizing changes the width.
// lblTM is placed against the title's right edge after the title has been centred.
void frmInstall::Form_Load() {
  PositionForm(*this);
  AnimationDirection = 1;
  lblKestrovan.setLeft(float((scaleWidth() - lblKestrovan.width()) / 2));
  lblVersion.setCaption(kVersion);
  lblVersion.setLeft(float((scaleWidth() - lblVersion.width()) / 2));
  lblTM.setLeft(lblKestrovan.left() + lblKestrovan.width());
}

// Puts the pointer on the centre of the Exit button. The outer left and width are turned into
// pixels with IntDiv, and half the gap between outer and client width is taken as the side border.
// The whole gap between outer and client height is treated as lying above the client area.
void frmInstall::Form_Activate() {
  if (SnapCursorToDefault != 0) {
    const double TX = TwipsPerPixelX, TY = TwipsPerPixelY;
    const double x = R(R(cmdExit.left() + double(IntDiv(left(), TX)) +
                         (double(IntDiv(width(), TX)) - scaleWidth()) / 2) +
                       cmdExit.width() / 2);
    const double y = R(R(cmdExit.top() + double(IntDiv(top(), TY)) + double(IntDiv(height(), TY)) -
                         scaleHeight()) +
                       cmdExit.height() / 2);
    forms::Screen::setCursorPos(int32_t(x), int32_t(y));
  }
  // Every activation restarts the animation at 80 ms and drops any speed set with the hot areas.
  Timer1.setInterval(80);
  Timer1.setEnabled(true);
}

// Draws a two-ring sunken frame around picWelcome, then an etched rule made of a black line and a
// white line one pixel below it. The rule sits midway between the version label's bottom and
// lblWWW's top.
void frmInstall::Form_Paint() {
  auto px = [](float v) { return int32_t(R(v)); };
  DrawSunkenFrame(*this, 2, px(picWelcome.left()), px(picWelcome.width()), px(picWelcome.top()),
                  px(picWelcome.height()));
  CNST::DrawFormBevel(*this);
  const double y = R((lblVersion.top() + lblVersion.height() + lblWWW.top()) / 2);
  line(lblWWW.left(), y, lblWWW.left() + lblWWW.width(), y, 0x000000);
  line(lblWWW.left(), y + 1, lblWWW.left() + lblWWW.width(), y + 1, 0xFFFFFF);
}

// Each tick repaints two mini grids, one at picWelcome's left edge and one 28 pixels in from its
// right edge. Each grid's outline and dividers are redrawn, and its nine 7 x 7 cells on a 9-pixel
// pitch get fresh random colours, so the grids flicker at the timer's rate.
void frmInstall::Timer1_Timer() {
  using CNST::Palette16;
  const double lefts[2] = {R(picWelcome.left()), R(picWelcome.left() + picWelcome.width() - 28)};
  for (const double a : lefts) {
    box(a, 19, a + 29, 48, Palette16[15]);
    box(a + 29, 19, a + 29, 48, Palette16[0]);
    box(a + 29, 48, a, 48, Palette16[0]);
    box(a + 1, 20, a + 28, 47, Palette16[0]);
    box(a + 10, 20, a + 19, 47, Palette16[0]);
    box(a + 1, 29, a + 28, 38, Palette16[0]);
    for (int i = 0; i < 3; ++i)
      for (int j = 0; j < 3; ++j)
        boxFill(a + 9 * i + 2, 9 * j + 21, a + 9 * i + 9, 9 * j + 28,
                Palette16[GridCellColor(NextGridRandom())]);
  }
}

// The interval is only reassigned when HotAreaSpeed changed it; a press in a hot area that only
// flips the direction leaves the timer alone.
void frmInstall::Form_MouseDown(int Button, int Shift, float X, float Y) {
  (void)Button, (void)Shift;
  const int area = HotAreaAt(X, Y);
  if (area == 0) return;
  const AnimationSpeed s = HotAreaSpeed({Timer1.interval(), AnimationDirection}, area);
  AnimationDirection = s.direction;
  if (s.interval != Timer1.interval()) Timer1.setInterval(s.interval);
}

void frmInstall::Form_KeyDown(int16_t& KeyCode, int Shift) {
  // Shift must be exactly Ctrl+Alt, so Ctrl+Alt+Shift+E does nothing.
  if (KeyCode != 'E' || Shift != (forms::vbCtrlMask | forms::vbAltMask)) return;
  if (!LastErrorText.empty()) forms::MsgBox(LastErrorText, forms::vbInformation, "Last Error");
}

void frmInstall::cmdInstall_Click() {
  // Main recaptions this button "&Yes" on the later screens, so any other caption means a Yes
  // answer. The result is recorded and the window unloaded, which lets Main's show(1) return.
  if (cmdInstall.caption() != "&Install") {
    MessageResult = 6;
    Unload();
    return;
  }
  // The folder chooser and the copy run under one trap, so an error in either lands in the failure
  // branch below.
  forms::Trap trap(LastErrorText, "Form File Command OK", forms::TrapMode::Set);
  bool cancelled = false;
  const bool ok = trap([&] {
    forms::form<frmFile>().show(1);
    // A result of 2 from the folder chooser means it was cancelled; the welcome screen stays open
    // with no error shown.
    if (MessageResult == 2) {
      cancelled = true;
      return;
    }
    // Lets the window repaint after the chooser closes, before the copy holds the thread.
    forms::DoEvents();
    CopyDistribution(*this);
  });
  if (cancelled) return;
  if (!ok) {
    // Flags 0x201 show the OK button and the stop icon. The window stays open, so the user can try
    // again.
    ShowInstallMessage(std::string("File, folder, or device error.") + CR + CR + "Check drive and path." +
                           CR + CR,
                       "Error", 0x201);
    return;
  }
  // 6 tells Main that the copy finished.
  MessageResult = 6;
  Unload();
}

void frmInstall::cmdExit_Click() {
  // 7 makes Main stop after the welcome screen. On a question screen it counts as No.
  MessageResult = 7;
  Unload();
}

// Names are matched exactly against kAutorun and kInstaller. Files in help/ get the "help/" prefix
// so they can be appended to either folder.
std::vector<std::string> DistributionFiles(const std::string& source) {
  std::vector<std::string> out;
  auto take = [&](const std::string& folder, const std::string& prefix) {
    for (const std::string& name : forms::listFiles(folder, "*.*"))
      if (name != kAutorun && name != kInstaller) out.push_back(prefix + name);
  };
  take(source, "");
  if (forms::folderExists(source + "help")) take(source + "help/", "help/");
  return out;
}

// Uses strict bounds, so the band is 19 < y < 62. For x between 53 and 54 both ranges match and
// the first test wins, giving area 1.
int HotAreaAt(float x, float y) {
  if (!(y > 19 && y < 62)) return 0;
  if (x > 31 && x < 54) return 1;
  if (x > 53 && x < 74) return 2;
  return 0;
}

AnimationSpeed HotAreaSpeed(AnimationSpeed s, int area) {
  if (area != 1 && area != 2) return s;
  // The left area speeds up while the direction is -1, the right one while it is 1.
  const int32_t faster = area == 1 ? -1 : 1;
  if (s.direction == faster) {
    // Presses in the faster direction subtract 30 ms, and any interval below 31 becomes 30. For
    // example, starting at 80 ms with direction 1, presses on area 2 give 50, then 20, then 30.
    s.interval = s.interval < 31 ? 30 : s.interval - 30;
  } else if (s.interval < 100) {
    s.interval += 30;
  } else {
    s.direction = faster;
  }
  return s;
}

int32_t GridCellColor(uint32_t raw) {
  // raw / 2^32 lies in [0, 1), so r * 14 + 1 lies in [1, 15) and rounds to 1..15. Raw 0 gives 1
  // and raw 2^31 gives 8. The end values 1 and 15 each get half the share of the others.
  const double r = double(raw) * (1.0 / 4294967296.0);
  return int32_t(R(r * 14 + 1));
}

void SetGridRandomSource(std::function<uint32_t()> source) {
  g_gridSource = std::move(source);
  // Clearing the source reseeds with the default seed, so the colour sequence repeats from its
  // start.
  if (!g_gridSource) g_gridGenerator.seed(std::mt19937::default_seed);
}

void SetMainFaultForTest(std::function<void()> fault) { g_mainFault = std::move(fault); }

std::string FatalInstallText() {
  return std::string("Unfortunately, an error has occurred which prevents automatic installation of "
                     "Kestrovan.") +
         CR + CR +
         "However, if you're attempting to install from a Kestrovan CD, you can manually copy the "
         "game files and create shortcuts yourself." +
         CR + CR +
         "If you're attempting to install from a Kestrovan self-extracting zip file such as "
         "Kestrovan.exe, you can extract the game files using any standard zip program and "
         "create shortcuts yourself." +
         CR + CR + "Place all game files in a single folder, then run the file " + kGame +
         " to play Kestrovan.";
}

void CreateShortcut(int32_t kind) {
  // Append mode adds this failure to LastErrorText rather than replacing it.
  forms::Trap trap(LastErrorText, "CreateShortcut", forms::TrapMode::Append);
  const bool ok = trap([&] {
    forms::Shell shell;
    // Kind 1 writes to the desktop folder; every other kind writes to the programs folder.
    const std::string folder = shell.specialFolder(kind == 1 ? "Desktop" : "Programs");
    forms::Shortcut link;
    link.description = std::string("Kestrovan ") + kVersion;
    link.targetPath = InstallFolder + kGame;
    link.workingDirectory = InstallFolder;
    link.iconLocation = InstallFolder + "kestrovan.png";
    link.categories = "Game;LogicGame;";
    link.save(folder + "/" + "Kestrovan" + ".desktop");
    // Counted only after the save succeeds. Main uses the count to choose the closing text.
    ++ShortcutsCreated;
  });
  // A failed launcher only shows an OK/stop message, and Main goes on to the next step.
  if (ok) return;
  ShowInstallMessage(std::string(kind == 1 ? "Unfortunately, the attempt to create a desktop shortcut failed."
                                           : "Unfortunately, the attempt to create a shortcut in the "
                                             "programs menu failed.") +
                         CR + CR + "However, you should be able to create one yourself.",
                     "Error", 0x201);
}

void Main() {
  forms::Trap trap(LastErrorText, "Sub Main", forms::TrapMode::Append);
  // MessageResult is cleared before each question, so closing the window without clicking Yes
  // counts as No.
  auto question = [](const char* where) {
    frmInstall& f = forms::form<frmInstall>();
    SetScreen(f, "Game files installed", "", "Would you like to add a shortcut", where, "");
    f.cmdInstall.setCaption("&Yes");
    f.cmdExit.setCaption("&No");
    MessageResult = 0;
    f.show(1);
    return MessageResult == 6;
  };
  const bool ok = trap([&] {
    SourceFolder = forms::App::path();
    // File names are appended straight onto SourceFolder, so it must end in "/".
    if (SourceFolder.empty() || SourceFolder.back() != '/') SourceFolder += '/';
    TwipsPerPixelX = int32_t(R(forms::Screen::twipsPerPixelX()));
    TwipsPerPixelY = int32_t(R(forms::Screen::twipsPerPixelY()));
    // -1 turns pointer snapping on for both the welcome window and the message window.
    SnapCursorToDefault = -1;
    if (g_mainFault) g_mainFault();
    // The welcome screen; only a finished copy goes on.
    MessageResult = 0;
    forms::form<frmInstall>().show(1);
    // Stops unless the welcome screen ended with a finished copy, which cmdInstall_Click marks
    // with 6.
    if (MessageResult != 6) return;
    if (question("to your desktop?")) CreateShortcut(1);
    if (question("to your programs menu?")) CreateShortcut(2);
    frmInstall& f = forms::form<frmInstall>();
    // The run-it-yourself directions are shown only when no launcher was created.
    if (ShortcutsCreated != 0)
      SetScreen(f, "Installation complete", "", "Enjoy!", "", "");
    else
      SetScreen(f, "Installation complete", "To play Kestrovan navigate to ", InstallFolder,
                std::string("and run the file named ") + kGame, "Enjoy!");
    // Hides Yes and stretches Exit across from Yes's left edge to the same margin on the right:
    // width is the client width minus twice that left.
    f.cmdInstall.setVisible(false);
    f.cmdExit.setLeft(f.cmdInstall.left());
    f.cmdExit.setWidth(float(f.scaleWidth() - 2 * f.cmdExit.left()));
    f.show(1);
  });
  // Any error trapped in the flow ends the run with the manual-install text in a critical box.
  if (ok) return;
  MessageText = FatalInstallText();
  forms::MsgBox(MessageText, forms::vbCritical, "Installation error");
}

}  // namespace MORVCNST
