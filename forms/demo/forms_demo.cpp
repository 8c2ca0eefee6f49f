// forms_demo: one window that shows what the layer does on a real desktop, written the way
// the program's windows are written (no Qt here).
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "forms/application.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "forms/menu.h"
#include "forms/printer.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "forms/surface.h"

namespace {

// Builds one form that exercises the layer: a menu bar, a column of command buttons, a status
// label, a one-second timer and a drawn table. The constructor places every control and wires each
// handler, Form_Load draws the table, and each handler reports through Status, which writes to
// both the label and stdout. The timer and the Pause menu share Seconds and Paused. CR is the
// classic line break that the message box turns into a new line.
const std::string CR = "\r";

// A short tone as a WAV file, named like the program's sounds.
std::string MakeTone(const std::string& path, double hz) {
  // 22050 samples per second for 7350 samples makes a tone one third of a second long.
  const int rate = 22050, n = rate / 3;
  std::string data;
  // Appends low byte first (little-endian), as WAV needs; 0x12345678 goes out as 78 56 34 12.
  auto put32 = [&](uint32_t v) { for (int i = 0; i < 4; ++i) data += char((v >> (8 * i)) & 0xFF); };
  auto put16 = [&](uint16_t v) { data += char(v & 0xFF); data += char(v >> 8); };
  data += "RIFF";
  // The RIFF size counts everything after this field: 36 header bytes plus 14700 data bytes gives
  // 14736.
  put32(36 + n * 2);
  data += "WAVEfmt ";
  put32(16);
  // PCM format, one channel, then the byte rate (22050 × 2 = 44100), a block of 2 bytes and 16
  // bits per sample.
  put16(1);
  put16(1);
  put32(rate);
  put32(rate * 2);
  put16(2);
  put16(16);
  data += "data";
  put32(n * 2);
  // A sine of amplitude 8000. The cast through int16_t stores negative samples in two's
  // complement.
  for (int i = 0; i < n; ++i) put16(uint16_t(int16_t(8000 * std::sin(2 * 3.14159265 * hz * i / rate))));
  forms::writeTextFile(path, data);
  return path;
}

class frmDemo : public forms::Form {
 public:
  forms::Menu mnuGame{this, "&Game"};
  forms::Menu mnuRestartSameGame{&mnuGame, "&Restart"};
  forms::Menu mnuSep1{&mnuGame, "-"};
  forms::Menu mnuExit{&mnuGame, "E&xit"};
  forms::Menu mnuStatistics{this, "&Statistics"};
  forms::Menu mnuTime{this, "&Time"};
  forms::Menu mnuPauseTime{&mnuTime, "&Pause"};
  forms::CommandButton cmdColor{this};
  forms::CommandButton cmdMessage{this};
  forms::CommandButton cmdPrint{this};
  forms::CommandButton cmdSound{this};
  forms::CommandButton cmdLoop{this};
  forms::CommandButton cmdStop{this};
  forms::Label lblStatus{this};
  forms::Timer tmrClock{this};
  // The timer adds to Seconds only while Paused is false; F12 flips Paused.
  int Seconds = 0;
  bool Paused = false;

  frmDemo() {
    setCaption("forms_demo");
    setBackColor(0xC0C0C0);
    move(600, 300, 9000, 7500);
    setAutoRedraw(true);
    // The tab separates the caption from the shortcut text; no handler reacts to Ctrl+R.
    mnuRestartSameGame.setCaption("&Restart" + std::string("\t") + "Ctrl+R");
    mnuRestartSameGame.onClick = [this] { Status("Restart chosen (Ctrl+R is display only)"); };
    mnuExit.onClick = [this] { Unload(); };
    mnuStatistics.onClick = [this] { Status("Statistics: a top-level item without items"); };
    mnuTime.setRightJustified(true);
    mnuTime.onClick = [this] { Status("Time menu opened"); };
    mnuPauseTime.setShortcut("F12");
    mnuPauseTime.onClick = [this] {
      Paused = !Paused;
      mnuPauseTime.setCaption(Paused ? "&Resume" : "&Pause");
      Status("F12 / Pause fired");
    };
    cmdColor.placeTwips(6300, 300, 2400, 450);
    cmdColor.setStyle(1);
    cmdColor.setBackColor(0xFFA332);  // RGB 50, 163, 255
    cmdColor.setCaption("&Colour");
    cmdColor.onClick = [this] { Status("graphical button clicked"); };
    cmdMessage.placeTwips(6300, 900, 2400, 450);
    cmdMessage.setCaption("&Message box");
    cmdMessage.onClick = [this] {
      // The CR followed by "\n" makes one CR LF break. The "&&" shows one "&", and "<b>" shows as
      // typed because the text is plain. The flags add up to 3 + 32 + 256 = 291: Yes, No and
      // Cancel, the question icon, and No as the default button.
      int a = forms::MsgBox("First line" + CR + "Second line, Tom && Jerry" + CR + "\nThird <b>line</b>",
                            forms::vbYesNoCancel + forms::vbQuestion + forms::vbDefaultButton2);
      Status("message box answered " + std::to_string(a));
    };
    cmdPrint.placeTwips(6300, 1500, 2400, 450);
    cmdPrint.setCaption("&Print");
    cmdPrint.onClick = [this] { PrintPage(); };
    cmdSound.placeTwips(6300, 2100, 2400, 450);
    cmdSound.setCaption("Sound &once");
    cmdSound.onClick = [this] {
      forms::Sound::setVolume(forms::Sound::volumeWord(32000, 32000));
      // Each click writes the tone file again into the program's folder, then plays it without
      // waiting.
      forms::Sound::play(MakeTone(forms::App::path() + "/demo ring.alr", 880), forms::SndAsync | forms::SndNoDefault);
      Status("sound played once");
    };
    cmdLoop.placeTwips(6300, 2700, 2400, 450);
    cmdLoop.setCaption("Sound &looped");
    cmdLoop.onClick = [this] {
      forms::Sound::play(MakeTone(forms::App::path() + "/demo win.win", 660),
                         forms::SndAsync | forms::SndNoDefault | forms::SndLoop);
      Status("sound looping");
    };
    cmdStop.placeTwips(6300, 3300, 2400, 450);
    cmdStop.setCaption("&Stop sound");
    cmdStop.onClick = [this] {
      forms::Sound::play("", forms::SndAsync);
      Status("sound stopped");
    };
    lblStatus.placeTwips(300, 6000, 8000, 300);
    // BackStyle 0 makes the label transparent over the form's drawing.
    lblStatus.setBackStyle(0);
    lblStatus.setCaption("Press F12, open the menus, click the buttons");
    tmrClock.setInterval(1000);
    tmrClock.onTimer = [this] {
      if (Paused) return;
      ++Seconds;
      // Formats m:ss with a trailing space; 65 seconds gives "1:05 " and 600 gives "10:00 ".
      mnuTime.setCaption(std::to_string(Seconds / 60) + ":" + (Seconds % 60 < 10 ? "0" : "") +
                         std::to_string(Seconds % 60) + " ");
    };
  }

  void Form_Load() override { DrawTable(); }

  void Status(const std::string& text) {
    lblStatus.setCaption(text);
    std::printf("%s\n", text.c_str());
    std::fflush(stdout);
  }

  // The drawing table: lines in every direction, boxes, circles with aspects, text, a fill.
  void DrawTable() {
    // Clears first, so a second call redraws instead of drawing over the old table.
    cls();
    for (int i = 0; i < 8; ++i) line(20 + i * 4, 20, 20 + i * 4, 60, 0);
    line(60, 20, 100, 60, 0x0000FF);
    line(100, 20, 60, 60, 0xFF0000);
    box(120, 20, 160, 60, 0x008000);
    setFillStyle(0);
    setFillColor(0x00FFFF);
    // The corners are given right-to-left and bottom-to-top, with FillStyle 0 and a FillColor set
    // just before.
    box(200, 60, 170, 20, 0x000000);
    setFillStyle(1);
    boxFill(210, 20, 250, 60, 0xFF0000);
    circle(60, 120, 30, 0x000080, 0.6);
    circle(140, 120, 30, 0x000080, 1.0);
    circle(220, 120, 30, 0x000080, 1.6);
    setFillStyle(0);
    setFillColor(0xFF00FF);
    circle(300, 120, 25, 0);
    setFillStyle(1);
    setFontName("Arial");
    setFontSize(12);
    setFontBold(true);
    setCurrentX(20);
    setCurrentY(170);
    // Passing false keeps the print position on the same line, so "continued" follows directly.
    print("print at the top-left; ", false);
    print("continued");
    setFontBold(false);
    print("12 pt Arial, then a new line");
    box(20, 230, 120, 290, 0);
    line(20, 230, 120, 290, 0);
    setFillColor(0x80FF80);
    // The point (30, 280) lies below the diagonal, which is at y 236 when x is 30, so only the
    // lower-left triangle of the box fills.
    floodFill(30, 280);
    refresh();
  }

  void PrintPage() {
    forms::PrinterSurface& p = forms::Printer();
    try {
      p.setFontName("Arial");
      p.setFontSize(14);
      // Printer coordinates are in twips, 1440 to the inch, so text starts one inch in from the
      // top-left.
      p.setCurrentX(1440);
      p.setCurrentY(1440);
      p.print("Kestrovan forms_demo page");
      p.box(1440, 2160, 4320, 5040, 0);
      p.circle(2880, 3600, 1000, 0xFF0000);
      // endDoc finishes the page. Any RuntimeError raised up to here skips the success status and
      // goes to the catch.
      p.endDoc();
      Status("printed on " + p.deviceName() + (p.isPdf() ? " to " + p.lastPdfPath() : std::string()));
    } catch (const forms::RuntimeError& e) {
      Status("print failed: " + e.description);
    }
  }
};

}  // namespace

int main(int argc, char** argv) { return forms::run<frmDemo>(argc, argv); }
