// For tests outside forms/: a thumb drag on a scroll bar, whether sound files load in a real
// sound effect, and what a help page shows in a text browser.
#pragma once

#include <string>
#include <vector>

#include "forms/testing/driver.h"

namespace forms {
class ScrollBar;
}

namespace forms::testing {

// Drags a scroll bar's thumb as a person does: pressed at its value, moved through each value
// given, released at the last one.
void dragThumb(ScrollBar& bar, const std::vector<int>& positions);

// Loads each file in its own sound effect and lets events run until every one is Ready or
// has failed (or, as a guard against a hang, timeoutMs pass). Returns the files that did not
// become Ready.
std::vector<std::string> soundsNotReady(const std::vector<std::string>& paths,
                                        int timeoutMs = kWaitLimitMs);

// A help page as a text browser shows it.
struct HtmlPage {
  bool loaded = false;             // the file could be read
  std::string title;               // the document's <title>
  std::string plainText;           // the text a reader sees
  std::vector<std::string> links;  // every link target, as written
  bool hasImages = false;          // an image is referenced
};
HtmlPage readHtmlPage(const std::string& path);

// The document title of the help window's browser, or "" when the window is not open.
std::string helpWindowTitle();

// A caption shown enabled and then disabled, compared pixel by pixel (images of one size).
// The text's own pixels are those dark (luminance below 80) when enabled; an etched caption
// draws them dark grey when disabled and lights the pixels one right and down of them.
struct EtchedCaption {
  int text = 0;     // the text's own pixels
  int grey = 0;     // of them, dark grey (luminance 100 to 165) when disabled
  int shadows = 0;  // pixels one right and down of the text, not text themselves
  int lit = 0;      // of them, lighter when disabled
};
EtchedCaption compareCaptions(const Image& enabled, const Image& disabled);

}  // namespace forms::testing
