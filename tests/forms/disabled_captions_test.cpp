// Disabled captions: greyed but legible, drawn etched as the classic look does (the text in
// white one pixel right and down, the text in dark grey over it), for every control that
// has a caption; enabled captions keep their colour.
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

#include "forms/controls.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

struct frmCaptions : forms::Form {
  forms::Label lblCaption{this};
  forms::Label lblBlue{this};
  forms::CheckBox chkCaption{this};
  forms::OptionButton optCaption{this};
  forms::CommandButton cmdCaption{this};
  forms::CommandButton cmdBold{this};
  forms::CommandButton cmdTool{this};
  forms::Frame fraCaption{this};
  frmCaptions() {
    move(0, 0, 6000, 6000);
    lblCaption.move(10, 10, 150, 20);
    lblCaption.setCaption("Center on page");
    lblBlue.move(170, 10, 150, 20);
    lblBlue.setCaption("Printable area");
    lblBlue.setForeColor(0x800000);  // dark blue
    chkCaption.move(10, 40, 150, 20);
    chkCaption.setCaption(" Center on page");
    chkCaption.setValue(1);
    optCaption.move(10, 70, 150, 20);
    optCaption.setCaption(" Current game");
    optCaption.setValue(true);
    cmdCaption.move(10, 100, 150, 25);
    cmdCaption.setCaption("Print");
    cmdBold.move(170, 100, 150, 25);
    cmdBold.setCaption("&Clear");
    cmdBold.setFontName("Arial");
    cmdBold.setFontSize(9);
    cmdBold.setFontBold(true);
    cmdTool.move(330, 100, 60, 25);
    cmdTool.setStyle(1);
    cmdTool.setBackColor(0xFFC000);
    cmdTool.setCaption("Edit");
    fraCaption.move(10, 140, 150, 60);
    fraCaption.setCaption("Dimensions");
  }
};

int luminance(QRgb p) { return (qRed(p) + qGreen(p) + qBlue(p)) / 3; }

// What the window shows of the control's caption: the client area over the control, less
// what is not text (a check box's box, a button's bevel, a frame's border).
QImage captionShown(frmCaptions& f, forms::Control& c, const QMargins& notText) {
  QCoreApplication::processEvents();
  return clientOf(f)->grab(widgetOf(c)->geometry().marginsRemoved(notText)).toImage();
}

class DisabledCaptions : public FormsTest {};

TEST_F(DisabledCaptions, AreEtchedInWhiteAndDarkGreyForEveryKindOfControl) {
  frmCaptions& f = forms::form<frmCaptions>();
  showAndWait(f);
  struct Case {
    const char* kind;
    forms::Control& control;
    QMargins notText;
  } cases[] = {
      {"label", f.lblCaption, {}},
      {"label with its own colour", f.lblBlue, {}},
      {"check box", f.chkCaption, {18, 0, 0, 0}},
      {"option button", f.optCaption, {18, 0, 0, 0}},
      {"command button", f.cmdCaption, {3, 3, 3, 3}},
      {"command button, bold with an access key", f.cmdBold, {3, 3, 3, 3}},
      {"graphical command button", f.cmdTool, {3, 3, 3, 3}},
      {"frame title", f.fraCaption, {0, 0, 0, 44}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    c.control.setEnabled(true);
    const QImage on = captionShown(f, c.control, c.notText);
    c.control.setEnabled(false);
    const QImage off = captionShown(f, c.control, c.notText);
    c.control.setEnabled(true);
    ASSERT_EQ(on.size(), off.size());
    // The text's own pixels: those it covers (nearly) whole, dark when enabled.
    auto text = [&](int x, int y) {
      return x >= 0 && y >= 0 && x < on.width() && y < on.height() && luminance(on.pixel(x, y)) < 80;
    };
    int core = 0, grey = 0, edge = 0, lit = 0;
    for (int y = 0; y < on.height(); ++y)
      for (int x = 0; x < on.width(); ++x) {
        if (text(x, y)) {
          ++core;
          const int v = luminance(off.pixel(x, y));
          grey += v >= 100 && v <= 165;
        } else if (text(x - 1, y - 1)) {
          // One pixel right and down of the text: the white of the etching when disabled.
          ++edge;
          lit += luminance(off.pixel(x, y)) > luminance(on.pixel(x, y)) + 8;
        }
      }
    ASSERT_GT(core, 15) << "enabled, the caption shows in its own dark colour";
    EXPECT_GT(grey, core * 8 / 10) << "disabled, the text is dark grey: " << grey << " of " << core;
    EXPECT_GT(lit, edge * 7 / 10) << "disabled, white shows right and below: " << lit << " of " << edge;
  }
}

}  // namespace
