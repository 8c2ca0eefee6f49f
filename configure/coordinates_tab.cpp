// The Coordinates page: the notation of cell names, with a 9 x 9 sample grid that shows
// every cell's name. Column and row notation also label the main window's margin.
#include <cmath>
#include <string>

#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "engine/settings.h"

using namespace CNST;

namespace {

// a \ b: a rounded to a whole number, then divided and truncated toward zero.
int32_t IntDiv(double a, int32_t b) { return int32_t(std::nearbyint(a)) / b; }

constexpr int CellW = 55, CellH = 36;
constexpr int GridW = 9 * CellW, GridH = 9 * CellH;  // 495 x 324

}  // namespace

void frmConfigure::WireCoordinates() {
  optColumnFormat.connect(&forms::OptionButton::onClick,
                          [this](int i) { optColumnFormat_Click(i); });
  optRowFormat.connect(&forms::OptionButton::onClick, [this](int i) { optRowFormat_Click(i); });
  optCoordSeparator.connect(&forms::OptionButton::onClick,
                            [this](int i) { optCoordSeparator_Click(i); });
  optCoordBrackets.connect(&forms::OptionButton::onClick,
                           [this](int i) { optCoordBrackets_Click(i); });
  cmdCoordFirst.onClick = [this] { cmdCoordFirst_Click(); };
  picTabCoordinates.onPaint = [this] { picTabCoordinates_Paint(); };
}

void frmConfigure::optColumnFormat_Click(int Index) {
  ColumnNotation = Index;
  picTabCoordinates_Paint();
  ConfigureCalls().RefreshMainForm();
}

void frmConfigure::optRowFormat_Click(int Index) {
  RowNotation = Index;
  picTabCoordinates_Paint();
  ConfigureCalls().RefreshMainForm();
}

void frmConfigure::optCoordSeparator_Click(int Index) {
  CoordSeparator = Index;
  picTabCoordinates_Paint();
}

void frmConfigure::optCoordBrackets_Click(int Index) {
  CoordBrackets = Index;
  picTabCoordinates_Paint();
}

// The layout puts the Row frame first while RowFirst is set, and repaints the sample.
void frmConfigure::cmdCoordFirst_Click() {
  RowFirst = !RowFirst;
  Form_Resize();
}

// The sample grid, centred under the Switch Order button: white cells, black lines (box
// edges and the frame two pixels wide) and each cell's name centred in its cell.
void frmConfigure::picTabCoordinates_Paint() {
  forms::PictureBox& page = picTabCoordinates;
  const int32_t a = IntDiv(page.width() - GridW, 2);
  const double b = std::nearbyint(cmdCoordFirst.top() + cmdCoordFirst.height() + 15);
  page.cls();
  page.boxFill(a, b, a + GridW, b + GridH, 0xFFFFFF);
  for (int i = 0; i <= 9; ++i) {
    page.line(a, b + CellH * i, a + GridW, b + CellH * i, 0);
    page.line(a + CellW * i, b, a + CellW * i, b + GridH, 0);
    if (i % 3 == 0) {
      page.line(a, b + CellH * i + 1, a + GridW + 1, b + CellH * i + 1, 0);
      page.line(a + CellW * i + 1, b, a + CellW * i + 1, b + GridH, 0);
    }
  }
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      const std::string s = ConfigureCalls().CellName(c, r);
      page.setCurrentX(CellW * c + a - IntDiv(page.textWidth(s), 2) - 27);
      page.setCurrentY(CellH * r + b - IntDiv(page.textHeight(s), 2) - 18);
      page.print(s, false);
    }
}
