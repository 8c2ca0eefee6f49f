// Disabled captions: greyed but legible, drawn etched as the classic look does (the text in
// white one pixel right and down, the text in dark grey over it), for every control that
// has a caption; enabled captions keep their colour.
#include <QImage>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/testing/content_check.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;
namespace ft = forms::testing;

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

// What the window shows of the control's caption: the client area over the control, less
// what is not text (a check box's box, a button's bevel, a frame's border).
ft::Image captionShown(frmCaptions& f, forms::Control& c, const QMargins& notText) {
  QCoreApplication::processEvents();
  const QRect area = widgetOf(c)->geometry().marginsRemoved(notText);
  const QImage shown = clientOf(f)->grab(area).toImage().convertToFormat(QImage::Format_RGB32);
  std::vector<int32_t> pixels;
  for (int y = 0; y < shown.height(); ++y)
    for (int x = 0; x < shown.width(); ++x) pixels.push_back(int32_t(shown.pixel(x, y)));
  return ft::Image(shown.width(), shown.height(), std::move(pixels));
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
    const ft::Image on = captionShown(f, c.control, c.notText);
    c.control.setEnabled(false);
    const ft::Image off = captionShown(f, c.control, c.notText);
    c.control.setEnabled(true);
    ASSERT_EQ(on.width(), off.width());
    ASSERT_EQ(on.height(), off.height());
    const ft::EtchedCaption e = ft::compareCaptions(on, off);
    ASSERT_GT(e.text, 15) << "enabled, the caption shows in its own dark colour";
    EXPECT_GT(e.grey, e.text * 8 / 10) << "disabled, the text is dark grey: " << e.grey << " of "
                                       << e.text;
    EXPECT_GT(e.lit, e.shadows * 7 / 10) << "disabled, white shows right and below: " << e.lit
                                         << " of " << e.shadows;
  }
}

}  // namespace
