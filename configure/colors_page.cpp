// The Colors page: twelve colour slots with their swatches, the red, green and blue bars, the
// palette picture, a swatch click that copies another slot's colour, and the tile field of
// the slots that carry a texture. The page paints itself (its AutoRedraw is off).
#include <cmath>

#include "configure/keep_set.h"
#include "configure/configure_hooks.h"
#include "configure/frm_configure.h"
#include "configure/board_looks.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/texture_tiles.h"

using namespace CNST;

namespace {

// Whole pixels of a control's place (the design places are whole already).
int32_t Px(float v) { return int32_t(std::lround(v)); }

// The tile a slot shows and chooses, or nullptr for a slot without one.
int32_t* SlotTexture(int32_t slot) {
  switch (slot) {
    case ColorGivenCells: return &ExposedTexture;
    case ColorUnknownCells: return &UnexposedTexture;
    case ColorBoxLines:
    case ColorCellLines: return &BoardTexture;
    default: return nullptr;
  }
}

forms::ImageSurface& Textures() { return forms::form<frmMain>().picTexture; }

// A change of the margin colour recolours the main window's background and its text.
void MarginColorChanged(int32_t slot) {
  if (slot != ColorExteriorMargins) return;
  ConfigureCalls().SetMainBackColor(Colors[ColorExteriorMargins]);
  ConfigureCalls().SetContrastTextColor();
  ConfigureCalls().RefreshMainForm();
}

}  // namespace

void frmConfigure::WireColors() {
  optTableColors.connect(&forms::OptionButton::onClick, [this](int i) { optTableColors_Click(i); });
  hsbColor.connect(&forms::ScrollBar::onChange, [this](int i) { hsbColor_Change(i); });
  hsbColor.connect(&forms::ScrollBar::onScroll, [this](int i) { hsbColor_Change(i); });
  picColorpal.onMouseDown = [this](int b, int s, float x, float y) { picColorpal_MouseDown(b, s, x, y); };
  picTabTableColors.onMouseDown = [this](int b, int s, float x, float y) {
    picTabTableColors_MouseDown(b, s, x, y);
  };
  picTabTableColors.onPaint = [this] { picTabTableColors_Paint(); };
}

void frmConfigure::SetColorScrollbars() {
  KeepSet busy(Busy);
  const int32_t c = Colors[ColorSlot];
  hsbColor(0).setValue(int(c & 0xFF));
  hsbColor(1).setValue(int((c & 0xFF00) / 256));
  hsbColor(2).setValue(int((c & 0xFF0000) / 65536));
}

void frmConfigure::optTableColors_Click(int Index) {
  ColorSlot = Index;
  SetColorScrollbars();
  picTabTableColors_Paint();
}

void frmConfigure::hsbColor_Change(int) {
  if (Busy) return;
  const int32_t slot = ColorSlot;
  Colors[slot] = int32_t(hsbColor(0).value()) | int32_t(hsbColor(1).value()) << 8 |
                 int32_t(hsbColor(2).value()) << 16;
  // The selected swatch again, in the bars' own geometry.
  forms::PictureBox& page = picTabTableColors;
  const int32_t L = Px(optTableColors(0).left());
  const int32_t T = Px(optTableColors(slot).top()), H = Px(optTableColors(slot).height());
  page.boxFill(L + 157, T + 1, L + 195, T + H - 1, Colors[slot]);
  Draw3DBorder(page, 0, 2, L + 157, 39, T + 1, H - 1);
  if (const int32_t* tile = SlotTexture(slot))
    forms::bitBlt(page, L + 157, T, 39, H, Textures(), 0, TileTop(*tile), forms::SrcAnd);
  MarginColorChanged(slot);
  ConfigureCalls().DrawBoard();
}

void frmConfigure::picColorpal_MouseDown(int, int, float X, float Y) {
  // The border lies outside the image: a press there reads no pixel and does nothing.
  const int32_t color = picColorpal.point(X, Y);
  if (color == -1) return;
  Colors[ColorSlot] = color;
  SetColorScrollbars();
  MarginColorChanged(ColorSlot);
  picTabTableColors_Paint();
  ConfigureCalls().DrawBoard();
}

void frmConfigure::picTabTableColors_MouseDown(int, int, float X, float Y) {
  const double PL = picColorpal.left(), PT = picColorpal.top(), PW = picColorpal.width();
  if (PL + 1 < X && X < PL + PW - 1 && PT + 238 < Y && Y < PT + 335) {
    int32_t* tile = SlotTexture(ColorSlot);
    if (!tile) return;
    // Only whole pixels reach here from the mouse; code may pass fractions, kept in the field.
    const int32_t c = std::clamp(int32_t(std::floor((X - PL - 2) / 48)), 0, 2);
    const int32_t r = std::clamp(int32_t(std::floor((Y - PT - 239) / 24)), 0, 3);
    *tile = r * 3 + c;
    picTabTableColors_Paint();
    ConfigureCalls().DrawBoard();
    return;
  }
  const double L = optTableColors(0).left();
  if (!(L + 156 < X && X < L + 196)) return;
  for (int i = 0; i <= 11; ++i) {
    const double T = optTableColors(i).top(), H = optTableColors(i).height();
    if (!(T < Y && Y < T + H)) continue;
    Colors[ColorSlot] = Colors[i];
    MarginColorChanged(ColorSlot);
    SetColorScrollbars();
    picTabTableColors_Paint();
    ConfigureCalls().DrawBoard();
    return;
  }
}

void frmConfigure::picTabTableColors_Paint() {
  forms::PictureBox& page = picTabTableColors;
  page.cls();
  const int32_t L = Px(optTableColors(0).left()), W = Px(optTableColors(0).width());
  for (int i = 0; i <= 11; ++i) {
    const int32_t T = Px(optTableColors(i).top()), H = Px(optTableColors(i).height());
    page.boxFill(L + W + 2, T + 3, L + W + 49, T + H - 5, Colors[i]);
    Draw3DBorder(page, 0, 2, L + W + 2, 48, T + 3, H - 7);
  }
  for (int i : {ColorGivenCells, ColorUnknownCells, ColorBoxLines, ColorCellLines}) {
    const int32_t T = Px(optTableColors(i).top()), H = Px(optTableColors(i).height());
    forms::bitBlt(page, L + W + 2, T + 3, 48, H - 7, Textures(), 0, TileTop(*SlotTexture(i)),
                  forms::SrcAnd);
  }
  if (!SlotTexture(ColorSlot)) return;
  const int32_t PL = Px(picColorpal.left()), PT = Px(picColorpal.top());
  Draw3DBorder(page, 0, 2, PL + 2, 144, PT + 239, 96);
  for (int n = 0; n <= 11; ++n)
    forms::bitBlt(page, PL + 2 + (n % 3) * 48, PT + 239 + (n / 3) * 24, 48, 24, Textures(), 0,
                  TileTop(n), forms::SrcCopy);
}
