// What the page tests share: clicks on controls as a person makes them, and a page opened
// at 700 x 600 with the load's calls forgotten.
#pragma once

#include <string>

#include "configure_fixture.h"

namespace cfgtest {

// A click near the left end of a control, half-way down (a check box's or option's box).
inline void ClickBox(forms::Control& c) {
  forms::testing::click(c, 7, forms::testing::controlRect(c).height / 2);
}

// Focuses a text box with the mouse, as a person does before typing.
inline void ClickInto(forms::Control& c) {
  const forms::testing::Rect r = forms::testing::controlRect(c);
  forms::testing::click(c, r.width / 2, r.height / 2);
}

class TabTest : public ConfigureTest {
 protected:
  frmConfigure& OpenPage(int32_t tab) {
    frmConfigure& f = Open(tab);
    SetClient(f, 700, 600);
    hooks.calls.clear();
    return f;
  }
};

}  // namespace cfgtest
