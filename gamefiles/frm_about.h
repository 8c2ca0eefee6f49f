// The about box, shown modally at start-up and from the Help menu: the name and version,
// two small grids whose squares change colour ten times a second, and Ctrl+Alt+E for the
// last recorded error.
#pragma once

#include <cstdint>
#include <functional>

#include "forms/controls.h"
#include "forms/form.h"

namespace CNST {

// The box's own random numbers in [0, 1): a xorshift32 from a fixed start, apart from the
// puzzle generator and the win animation, so neither depends on how long the box was open.
double NextAboutRandom();
// Replaces the source (nullptr puts the generator back at its start).
void SetAboutRandomSource(std::function<double()> source);
// The about box's state back to its start value.
void ResetAboutBox();

// Where the box stands, in twips: centred over the main window, the Top computed from the
// box's client height; then pulled to 0 and within the right edge, and to 0 and 500 twips
// above the bottom, in that order (a box wider than the screen gets a negative Left).
struct AboutPlace {
  double Left = 0, Top = 0;
  bool CentredAcross = true;  // Left is the centred place, not pulled onto the screen
};
AboutPlace PlaceAboutBox(double mainLeft, double mainTop, double mainWidth, double mainHeight,
                         double boxWidth, double boxHeight, double boxClientHeightPixels,
                         double twipsPerPixelY, double screenWidth, double screenHeight);

}  // namespace CNST

class frmAbout : public forms::Form {
 public:
  frmAbout();
  forms::Label Label1{this};
  forms::Label lblVersion{this};
  forms::CommandButton cmdAboutOK{this};
  forms::Timer Timer1{this};

  void Form_Load() override;
  void Form_Paint() override;
  void Form_KeyDown(int16_t& KeyCode, int Shift) override;
  void cmdAboutOK_Click();
  void Timer1_Timer();
};
