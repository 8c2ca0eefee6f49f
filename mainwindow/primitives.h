// Drawing primitives and window helpers shared by every window: bevels, frames, 3D grid
// lines, the margin text colour, window placement, "&" doubling and the numeric key filter.
#pragma once

#include <cstdint>
#include <string>

#include "mainwindow/form_bevel.h"

namespace forms {
class Surface;
class Form;
class TextBox;
}  // namespace forms

namespace CNST {

// Colour of the text drawn on the exterior margin (white or black).
extern int32_t TextColor;
// TextColor back to its start value.
void ResetPrimitives();

// Grey g as a colour.
constexpr int32_t Grey(int g) { return g | (g << 8) | (g << 16); }
// Each channel less 70, at least 0.
int32_t DarkShade(int32_t color);

// Bevel painters, on any surface in its pixels. Rings lie just outside the rectangle whose
// top-left pixel is (left, top); nothing is drawn for a count of 0 or less.
// style 0 sunken, 1 raised, 2 raised with a softer highlight; others draw as 1.
void Draw3DBorder(forms::Surface& surface, int32_t style, int32_t thickness, int32_t left,
                  int32_t width, int32_t top, int32_t height);
// The same rings in shades of the box-line colour; style 0 sunken, others raised.
void Draw3DBoxFrame(forms::Surface& surface, int32_t style, int32_t rings, int32_t left,
                    int32_t width, int32_t top, int32_t height);
// One cell-line segment 2n pixels thick with bevelled ends (height, resp. width, ignored).
void Draw3DCellLineH(forms::Surface& surface, int32_t style, int32_t halfThickness,
                     int32_t left, int32_t width, int32_t top, int32_t height);
void Draw3DCellLineV(forms::Surface& surface, int32_t style, int32_t halfThickness,
                     int32_t left, int32_t width, int32_t top, int32_t height);
// The ring geometry on a window in fixed greys; style 0 sunken, others raised.
void DrawForm3DFrame(forms::Surface& window, int32_t style, int32_t thickness, int32_t left,
                     int32_t width, int32_t top, int32_t height);

// TextColor from the margin colour Colors[ColorExteriorMargins]: white up to a channel sum of 350, else black.
void SetContrastTextColor();

// The clamp of PlaceForm, in twips, on the caller's values; it changes nothing unless the
// window is in the normal state.
void PlaceFormClamp(int16_t windowState, int32_t currentWidth, int32_t currentHeight,
                    int32_t screenWidth, int32_t screenHeight, int32_t& left, int32_t& top,
                    int32_t& width, int32_t& height);
// Clamps a remembered rectangle onto the screen and moves and sizes the window there.
void PlaceForm(forms::Form& window, int32_t& left, int32_t& top, int32_t& width,
               int32_t& height);

// Keeps a window's outer rectangle (or only its place), in whole twips, unless the window is
// minimised: then nothing changes and the result is false. Every window that remembers its
// rectangle uses this.
bool RememberFormRectangle(const forms::Form& window, int32_t& left, int32_t& top);
bool RememberFormRectangle(const forms::Form& window, int32_t& left, int32_t& top,
                           int32_t& width, int32_t& height);
// The same for the outer size alone.
bool RememberFormSize(const forms::Form& window, int32_t& width, int32_t& height);

// The text with every "&" doubled.
std::string DoubleAmpersands(const std::string& text);

// The key filter of a numeric text box on its text, selection and maximum length (0 none):
// returns the key code to let through, or 0 to swallow the key.
int16_t FilterNumericKeyCode(const std::string& text, int32_t selStart, int32_t selLength,
                             int32_t maxLength, int16_t keyCode, int32_t decimals,
                             bool allowNegative);
// The same on a text box, from its KeyPress handler.
void FilterNumericKey(forms::TextBox& box, int16_t& keyCode, int32_t decimals,
                      bool allowNegative);

}  // namespace CNST
