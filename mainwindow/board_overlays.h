// Overlays drawn over the board: strong links and pattern chains into the built board (before
// the digits), and the boxed banners straight onto the visible board picture.
#pragma once

#include <cstdint>
#include <string>

namespace forms {
class Surface;
}

namespace CNST {

// Joins the two places of every digit in view that has exactly two places in a column, row
// or box. On picBoardBuild, or on the given surface.
void DrawStrongLinks();
void DrawStrongLinks(forms::Surface& pic);
// The chain or path of the current explanation, from PatternX and PatternY.
void DrawPatternChain();
void DrawPatternChain(forms::Surface& pic);
// The generator's progress over the board: " Searching " and the games screened so far.
void ShowSearchProgress();
void ShowSearchProgress(forms::Surface& pic);
// The progress line's text, " # of games screened: N ", which the banner leaves in
// MessageText.
std::string SearchProgressText();
// A banner's frame, centred on the surface in its current font: a band of black 10 pixels
// wide around a white box that just holds the text. Returns the box's top-left corner.
struct BannerCorner {
  int32_t x, y;
};
BannerCorner DrawBannerFrame(forms::Surface& pic, const std::string& text);
// A boxed message over the board until the next redraw.
void ShowBoardBanner(const std::string& text);
void ShowBoardBanner(forms::Surface& pic, const std::string& text);

}  // namespace CNST
