// The installer's start procedure, its main window frmInstall, the copy of the distribution
// and the two launchers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "forms/picturebox.h"

namespace MORVCNST {

class frmInstall : public forms::Form {
 public:
  frmInstall();

  forms::Label lblKestrovan{this};
  forms::Label lblTM{this};
  forms::Label lblVersion{this};
  forms::Label lblWWW{this};
  forms::Label lblEmail{this};
  forms::PictureBox picWelcome{this};
  forms::ControlArray<forms::Label> Label5{&picWelcome};
  forms::Label lblNotice1{this};
  forms::Label lblNotice2{this};
  forms::CommandButton cmdInstall{this};
  forms::CommandButton cmdExit{this};
  forms::Timer Timer1{this};

  // 1 or -1: which way the hot areas change the animation's speed.
  int32_t AnimationDirection = 1;

  void Form_Load() override;
  void Form_Activate() override;
  void Form_Paint() override;
  void Form_KeyDown(int16_t& KeyCode, int Shift) override;
  void Form_MouseDown(int Button, int Shift, float X, float Y) override;

  void cmdInstall_Click();
  void cmdExit_Click();
  void Timer1_Timer();
};

// The program: welcome, the two launcher questions, the closing screen.
void Main();
// Kind 1 the desktop launcher, kind 2 the applications-menu launcher.
void CreateShortcut(int32_t kind);

// The files the copy takes from the installer's folder, in copy order, as paths relative to
// it: its ordinary files less the installer and "autorun.inf", then those of help/.
std::vector<std::string> DistributionFiles(const std::string& source);

// The speed hot areas: 0 none, 1 left, 2 right, for a press at client pixels (x, y).
int HotAreaAt(float x, float y);
struct AnimationSpeed {
  int32_t interval;
  int32_t direction;
};
// The interval and direction after a press on a hot area.
AnimationSpeed HotAreaSpeed(AnimationSpeed speed, int area);

// A mini grid cell's palette colour, 1..15, from a raw 32-bit random number.
int32_t GridCellColor(uint32_t raw);
// The grid colours' generator: raw 32-bit numbers; nullptr puts the own generator back.
void SetGridRandomSource(std::function<uint32_t()> source);

// The project's own lines on the welcome window.
struct WelcomeTexts {
  const char* trademark;
  const char* web;
  const char* email;
  const char* notice1;
  const char* notice2;
};
extern const WelcomeTexts kWelcomeTexts;

// The fatal text shown when the installer cannot go on.
std::string FatalInstallText();

// Tests: a statement Main runs inside its error trap, right after start-up.
void SetMainFaultForTest(std::function<void()> fault);

}  // namespace MORVCNST
