/*
 * Paints the installer's small pictures onto caller-supplied image surfaces. The message window's
 * emblem is a raised 3 x 3 mini grid with fixed cell colours. The three icons are a filled disc
 * with a white or coloured mark drawn over it. Each function clears its surface to white first, so
 * it can be called on a fresh or a reused surface.
 */
#include "installer/installer_pictures.h"

#include "forms/surface.h"
#include "mainwindow/form_bevel.h"

namespace MORVCNST {

namespace {

// Sets a solid fill before drawing the circle so the disc comes out filled, not just outlined.
void Disc(forms::ImageSurface& image, double cx, double cy, double r, int32_t color) {
  image.setFillStyle(forms::FillSolid);
  image.setFillColor(color);
  image.circle(cx, cy, r, color);
}

}  // namespace

void DrawMessagePicture(forms::ImageSurface& image) {
  using CNST::Palette16;
  image.setBackColor(0xFFFFFF);
  image.cls();
  image.box(1, 1, 30, 30, Palette16[15]);
  image.box(30, 1, 30, 30, Palette16[0]);
  image.box(30, 30, 1, 30, Palette16[0]);
  image.box(2, 2, 29, 29, Palette16[0]);
  // Palette indices of the nine cells, read column by column: i picks the column and j the row.
  const int32_t cells[9] = {9, 12, 10, 14, 11, 13, 10, 9, 12};
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j)
      image.boxFill(3 + 9 * i, 3 + 9 * j, 10 + 9 * i, 10 + 9 * j, Palette16[cells[3 * i + j]]);
}

void DrawOkIcon(forms::ImageSurface& image) {
  image.setBackColor(0xFFFFFF);
  image.cls();
  Disc(image, 12.5, 12.5, 11.5, CNST::Palette16[9]);
  image.boxFill(11, 5, 14, 7, 0xFFFFFF);
  image.boxFill(11, 10, 14, 20, 0xFFFFFF);
}

void DrawStopIcon(forms::ImageSurface& image) {
  image.setBackColor(0xFFFFFF);
  image.cls();
  Disc(image, 12.5, 12.5, 11.5, CNST::Palette16[12]);
  image.setDrawWidth(3);
  image.line(8, 8, 17, 17, 0xFFFFFF);
  image.line(17, 8, 8, 17, 0xFFFFFF);
  image.setDrawWidth(1);
}

void DrawQuestionIcon(forms::ImageSurface& image) {
  image.setBackColor(0xFFFFFF);
  image.cls();
  Disc(image, 16.5, 15.5, 14.5, CNST::Palette16[14]);
  image.setDrawWidth(3);
  image.line(11, 10, 14, 7, CNST::Palette16[9]);
  image.line(14, 7, 20, 7, CNST::Palette16[9]);
  image.line(20, 7, 22, 10, CNST::Palette16[9]);
  image.line(22, 10, 17, 16, CNST::Palette16[9]);
  image.line(17, 16, 17, 19, CNST::Palette16[9]);
  image.setDrawWidth(1);
  image.boxFill(15, 22, 18, 25, CNST::Palette16[9]);
}

}  // namespace MORVCNST
