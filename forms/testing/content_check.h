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

}  // namespace forms::testing
