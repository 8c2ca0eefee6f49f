// The message window: it lays itself out from the text, the icon, the buttons and the input
// fields, sits in the middle of the work area and keeps its default button under the pointer.
#include "installer/message_box.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "forms/application.h"
#include "forms/environment.h"
#include "forms/numbers.h"
#include "forms/pointer.h"
#include "forms/runtime_error.h"
#include "installer/installer_pictures.h"
#include "installer/installer_state.h"

namespace MORVCNST {

namespace {

double R(double v) { return std::nearbyint(v); }
// a \ b: both rounded, then divided truncating toward zero.
int64_t IntDiv(double a, double b) {
  const int64_t d = int64_t(R(b));
  if (d == 0) throw forms::RuntimeError::of(11);
  return int64_t(R(a)) / d;
}

// The index in these arrays is also the button's bit in MessageFlags. Help returns 1, the same as
// OK.
const char* const kButtonCaptions[5] = {"&OK", "&Yes", "&No", "&Cancel", "&Help"};
const int32_t kButtonResults[5] = {1, 6, 7, 2, 1};

}  // namespace

// Builds the window once with all five buttons and both input fields hidden; ShowMessage chooses
// what to show and lays it out each time. The three icons are drawn into hidden boxes, and one of
// them is copied into picDisplay per message.
frmMsg::frmMsg() {
  setBorderStyle(3);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  setBackColor(0xFFFFFF);
  setFontName("Arial");
  setFontSize(8.4);
  setFontBold(true);
  move(0, 0, 6600, 2400);

  lblMsg.placeTwips(960, 240, 4695, 225);
  lblMsg.setFontName("Arial");
  lblMsg.setFontSize(9);
  lblMsg.setFontBold(true);
  lblMsg.setBackStyle(0);
  lblMsg.setAutoSize(true);

  Picture1.placeTwips(240, 360, 480, 480);
  Picture1.setBorderStyle(0);
  Picture1.setAutoRedraw(true);
  Picture1.setAutoSize(true);
  {
    forms::ImageSurface image(32, 32);
    DrawMessagePicture(image);
    Picture1.setPicture(image);
  }

  picDisplay.placeTwips(5880, 360, 480, 480);
  picDisplay.setBorderStyle(0);
  picDisplay.setAutoRedraw(true);
  picDisplay.setEnabled(false);
  picDisplay.setAutoSize(true);

  struct Icon {
    forms::PictureBox* box;
    float w, h;
    int pw, ph;
    void (*draw)(forms::ImageSurface&);
  };
  const Icon icons[3] = {{&picOK, 384, 384, 26, 26, DrawOkIcon},
                         {&picStop, 384, 384, 26, 26, DrawStopIcon},
                         {&picQmark, 504, 480, 34, 32, DrawQuestionIcon}};
  for (const Icon& i : icons) {
    i.box->placeTwips(0, 0, i.w, i.h);
    i.box->setVisible(false);
    i.box->setEnabled(false);
    i.box->setBorderStyle(0);
    i.box->setAutoRedraw(true);
    i.box->setAutoSize(true);
    forms::ImageSurface image(i.pw, i.ph);
    i.draw(image);
    i.box->setPicture(image);
  }

  // The handlers receive the element index, which cmdButton_Click maps to a result.
  cmdButton.connect(&forms::CommandButton::onClick, [this](int Index) { cmdButton_Click(Index); });
  cmdButton.connect(&forms::CommandButton::onGotFocus,
                    [this](int Index) { cmdButton_GotFocus(Index); });
  for (int k = 0; k < 5; ++k) {
    forms::CommandButton& b = cmdButton.load(k);
    b.placeTwips(240 + 900 * float(k), 1200, 855, 375);
    b.setCaption(kButtonCaptions[k]);
    b.setFontName("Arial");
    b.setFontSize(9);
    b.setFontBold(true);
    b.setVisible(false);
  }
  txtInput.connect(&forms::TextBox::onGotFocus, [this](int Index) { txtInput_GotFocus(Index); });
  for (int k = 0; k < 2; ++k) {
    forms::TextBox& t = txtInput.load(k);
    t.placeTwips(960 + 1400 * float(k), 720, 1215, 360);
    // At most 19 characters can be typed into each field.
    t.setMaxLength(19);
    t.setFontName("Arial");
    t.setFontSize(9);
    t.setFontBold(true);
    t.setVisible(false);
  }
}

// Flags in 0..0xFFF make OK the default if it is shown. Flags in 0x1000..0x4FFF take the index
// from bits 12 and up, so 0x2001 picks button 2 (No). Other values, including negatives, give no
// default.
int DefaultButtonIndex(int32_t flags, bool okShown) {
  if (flags >= 0 && flags <= 0xFFF) return okShown ? 0 : -1;
  if (flags >= 0x1000 && flags <= 0x4FFF) return flags >> 12;
  return -1;
}

// Each step runs in its own silent trap, so a failing step is recorded and the later steps still
// run. Steps 4 to 7 only ever widen the window, in twips, with control sizes in pixels scaled by
// TX. The icon and buttons are then placed against the final width, and the height is set last.
void ShowMessage(int32_t style) {
  forms::Trap trap(LastErrorText, "", forms::TrapMode::Silent);
  frmMsg& f = forms::form<frmMsg>();
  const double TX = TwipsPerPixelX, TY = TwipsPerPixelY;
  double F = 0;
  int n = 0;
  double G = 0;
  // 1. Caption and help context.
  trap([&] {
    f.setCaption(MessageTitle);
    f.setHelpContextID(MessageHelpContext);
  });
  // 2. The height of title bar and borders.
  trap([&] { F = f.height() - f.scaleHeight() * TY; });
  // 3. The label on one line, wrapped at 5000 twips.
  trap([&] {
    // Wrapping is turned off first so autosizing measures the text on one line. Text wider than
    // 5000 twips is narrowed to 5000 / TX pixels (333.3 at TX 15) and wrapped, and autosizing then
    // makes the label taller.
    f.lblMsg.setWordWrap(false);
    f.lblMsg.setCaption(MessageText);
    if (f.lblMsg.width() * TX > 5000) {
      if (TX == 0) throw forms::RuntimeError::of(11);
      f.lblMsg.setWidth(float(5000 / TX));
      f.lblMsg.setWordWrap(true);
    }
  });
  // 4. The window's width from the label.
  trap([&] {
    double W = f.lblMsg.width() * TX + 1300;
    if (W < 2445) W = 2445;
    f.setWidth(float(W));
  });
  // 5. The icon.
  trap([&] {
    forms::PictureBox* icon = nullptr;
    double extra = 0;
    // Only one icon is shown: 0x100 wins over 0x200, which wins over 0x400. The extra pixels keep
    // a gap between the icon and the window edge.
    if (MessageFlags & 0x100) {
      icon = &f.picOK, extra = 15;
    } else if (MessageFlags & 0x200) {
      icon = &f.picStop, extra = 20;
    } else if (MessageFlags & 0x400) {
      icon = &f.picQmark, extra = 15;
    }
    if (icon == nullptr) {
      f.picDisplay.setVisible(false);
      return;
    }
    f.picDisplay.setPicture(*icon);
    f.picDisplay.setVisible(true);
    f.setWidth(float(f.width() + (f.picDisplay.width() + extra) * TX));
  });
  // 6. The buttons.
  trap([&] {
    for (int k = 0; k < 5; ++k) {
      // Bit k shows button k, so 0x201 shows OK alone.
      const bool shown = (MessageFlags & (1 << k)) != 0;
      f.cmdButton(k).setVisible(shown);
      if (shown) ++n;
    }
    // The row width uses button 0's width for every button; all five are created the same size.
    const double row = f.cmdButton(0).width() * n * TX;
    if (row > f.width()) f.setWidth(float(row));
  });
  // 7. The input fields.
  trap([&] {
    f.txtInput(0).setVisible(false);
    f.txtInput(1).setVisible(false);
    G = 0;
    const float fieldTop = f.lblMsg.top() + f.lblMsg.height();
    const float half = f.txtInput(0).width() / 2;
    // 0x80 has an effect only together with 0x40. Two fields are centred at one third and two
    // thirds of the outer width, and G moves the buttons down 13 pixels.
    if ((MessageFlags & 0x40) && (MessageFlags & 0x80)) {
      const double both = (2 * f.txtInput(0).width() + 4) * TX;
      if (both > f.width()) f.setWidth(float(both));
      f.txtInput(0).setTop(fieldTop);
      f.txtInput(1).setTop(fieldTop);
      f.txtInput(0).setVisible(true);
      f.txtInput(1).setVisible(true);
      G = 13;
      f.txtInput(0).setLeft(float(f.width() / (3 * TX) - half));
      f.txtInput(1).setLeft(float(2 * f.width() / (3 * TX) - half));
    } else if (MessageFlags & 0x40) {
      const double one = f.txtInput(0).width() * TX;
      if (one > f.width()) f.setWidth(float(one));
      f.txtInput(0).setTop(fieldTop);
      f.txtInput(0).setVisible(true);
      G = 13;
      f.txtInput(0).setLeft(float(f.width() / (2 * TX) - half));
    }
  });
  // 8. The icon at the right.
  trap([&] { f.picDisplay.setLeft(float(f.scaleWidth() - f.picDisplay.width() - 15)); });
  // 9. The button row, centred on half the outer width.
  trap([&] {
    // Half the outer width in pixels minus half the row width, with 7 pixels per button. At TX 15,
    // a 2445-twip window and one 57-pixel button give 81 - 32 = 49, and the button is placed at
    // 53.
    double x = double(IntDiv(R(f.width()), 2 * TX) - IntDiv(R((f.cmdButton(0).width() + 7) * n), 2));
    for (int k = 0; k < 5; ++k) {
      forms::CommandButton& b = f.cmdButton(k);
      // Every button gets the same top, shown or not, just below the label plus the field gap.
      b.setTop(float(f.lblMsg.top() + f.lblMsg.height() + G + 25));
      if (b.visible()) {
        b.setLeft(float(x + 4));
        x = R(x + f.cmdButton(0).width() + 7);
      }
    }
  });
  // 10. The height.
  trap([&] {
    // The height ends 15 pixels below the buttons, or below the label and fields when no button is
    // shown.
    if (n > 0)
      f.setHeight(float((f.cmdButton(0).top() + f.cmdButton(0).height() + 15) * TY + F));
    else
      f.setHeight(float((f.lblMsg.top() + f.lblMsg.height() + G + 15) * TY + F));
  });
  // 11.-13. Placed, the default pointer, shown.
  trap([&] { PositionForm(f); });
  trap([&] { forms::Screen::setMousePointer(forms::Screen::vbDefault); });
  trap([&] { f.show(style); });
}

void frmMsg::Form_Paint() {
  // Runs on every paint and hands focus to the default button. When snapping is on, the GotFocus
  // handler then moves the pointer onto it.
  const int k = DefaultButtonIndex(MessageFlags, cmdButton(0).visible());
  if (k < 0 || !cmdButton(k).visible()) return;
  forms::CommandButton& b = cmdButton(k);
  b.setTabIndex(0);
  b.setDefault(true);
  b.setFocus();
}

void frmMsg::Form_Activate() {
  // DoEvents can let this window unload or be replaced, so it is checked again before taking
  // focus. The first field gets focus so the user can type at once.
  forms::DoEvents();
  if (!forms::loaded<frmMsg>() || &forms::form<frmMsg>() != this) return;
  if (txtInput(0).visible()) txtInput(0).setFocus();
}

void frmMsg::cmdButton_GotFocus(int Index) {
  if (SnapCursorToDefault == 0) return;
  const double TX = TwipsPerPixelX, TY = TwipsPerPixelY;
  // Twips per pixel are 0 until Main stores them, and dividing by them would fail.
  if (TX == 0 || TY == 0) return;
  const forms::CommandButton& b = cmdButton(Index);
  // Uses the same border estimate as frmInstall::Form_Activate: half the width gap at the sides
  // and the whole height gap above.
  const double x = left() / TX + b.left() + b.width() / 2 + (width() / TX - scaleWidth()) / 2;
  const double y = top() / TY + b.top() + height() / TY - scaleHeight() + b.height() / 2;
  forms::Screen::setCursorPos(int32_t(R(x)), int32_t(R(y)));
}

void frmMsg::txtInput_GotFocus(int Index) {
  forms::TextBox& t = txtInput(Index);
  // Selects the whole text so typing replaces it.
  t.setSelStart(0);
  t.setSelLength(int32_t(t.text().size()));
}

void frmMsg::cmdButton_Click(int Index) {
  forms::Trap trap(LastErrorText, "Form Msg Command Button", forms::TrapMode::Set);
  trap([&] {
    // An index outside 0..4 raises error 9 inside the trap, and MessageResult keeps its previous
    // value.
    if (Index < 0 || Index > 4) throw forms::RuntimeError::of(9);
    MessageResult = kButtonResults[Index];
  });
  trap([&] {
    // Read before Unload. Form_Unload reads the same fields again, so a window closed any other
    // way also records them.
    MessageInput1 = ConvertToCurrency(txtInput(0).text());
    MessageInput2 = ConvertToCurrency(txtInput(1).text());
  });
  trap([&] {
    Unload();
    forms::DoEvents();
  });
}

void frmMsg::Form_Unload(int& Cancel) {
  (void)Cancel;
  MessageInput1 = ConvertToCurrency(txtInput(0).text());
  MessageInput2 = ConvertToCurrency(txtInput(1).text());
}

void PositionForm(forms::Form& form) {
  // A minimised or maximised window is left where it is.
  if (form.windowState() != forms::vbNormal) return;
  const forms::Screen::Rect a = forms::Screen::workArea();
  const double TX = forms::Screen::twipsPerPixelX(), TY = forms::Screen::twipsPerPixelY();
  // The work area comes in pixels and is turned into twips, rounded, to match the form's units.
  const double workLeft = R(a.left * TX), workTop = R(a.top * TY);
  const double workWidth = R(double(a.right - a.left) * TX);
  const double workHeight = R(double(a.bottom - a.top) * TY);
  // Centred with the size the window reports now: its frame is a guess until it is framed.
  form.moveCentred(float(workLeft + (workWidth - form.width()) / 2),
                   float(workTop + (workHeight - form.height()) / 2));
}

// Ring i lies i pixels further out than ring 0. Bottom and right are drawn white, top and left
// dark grey, which gives the sunken look. Edges are summed in 64 bits so left + width cannot
// overflow.
void DrawSunkenFrame(forms::Surface& form, int32_t rings, int32_t left, int32_t width,
                     int32_t top, int32_t height) {
  constexpr int32_t White = 0xFFFFFF, DarkGrey = 0x808080;
  const int64_t L = left, T = top, Rt = int64_t(left) + width, B = int64_t(top) + height;
  for (int64_t i = 0; i < rings; ++i) {
    form.boxFill(double(L - i), double(B + i), double(Rt + i), double(B + i), White);
    form.boxFill(double(Rt + i), double(B + i), double(Rt + i), double(T - i - 1), White);
    form.boxFill(double(Rt + i), double(T - i - 1), double(L - i - 1), double(T - i - 1), DarkGrey);
    form.boxFill(double(L - i - 1), double(T - i - 1), double(L - i - 1), double(B + i), DarkGrey);
  }
}

namespace {

// The whole text as a plain decimal number: blanks around it, a sign, digits with an optional
// "." and an optional exponent. Sets digits and the power of ten that scales them.
bool ParseDecimal(const std::string& text, bool& negative, std::string& digits, int64_t& power) {
  size_t i = 0, end = text.size();
  while (i < end && (text[i] == ' ' || text[i] == '\t')) ++i;
  while (end > i && (text[end - 1] == ' ' || text[end - 1] == '\t')) --end;
  negative = false;
  digits.clear();
  power = 0;
  // For example, " -12.5e2 " gives negative, digits "125" and power -1 + 2 = 1.
  if (i < end && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  auto isDigit = [&](size_t k) { return k < end && std::isdigit(static_cast<unsigned char>(text[k])); };
  while (isDigit(i)) digits += text[i++];
  if (i < end && text[i] == '.') {
    ++i;
    while (isDigit(i)) digits += text[i++], --power;
  }
  // A lone sign or a lone "." fails, while ".5" gives digits "5" with power -1 and "5." gives "5".
  if (digits.empty()) return false;
  if (i < end && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) expNegative = text[i++] == '-';
    if (!isDigit(i)) return false;
    int64_t e = 0;
    while (isDigit(i)) {
      // The exponent stops growing once it reaches 100000, so a long run of exponent digits cannot
      // overflow.
      if (e < 100000) e = e * 10 + (text[i] - '0');
      ++i;
    }
    power += expNegative ? -e : e;
  }
  // Any text left over before the trailing blanks makes the parse fail.
  return i == end;
}

}  // namespace

// Returns ten-thousandths, so "1.5" gives 15000. When forms::leadingNumber gives 0 the result is 0
// with nothing recorded. A parse failure records error 13 and an out-of-range value records error
// 6; both return 0.
int64_t ConvertToCurrency(const std::string& text) {
  forms::Trap trap(LastErrorText, "Currency conversion function", forms::TrapMode::Set);
  if (forms::leadingNumber(text) == 0) return 0;
  bool negative = false;
  std::string digits;
  int64_t power = 0;
  if (!ParseDecimal(text, negative, digits, power)) {
    trap.record(forms::RuntimeError::of(13));
    return 0;
  }
  // Ten-thousandths: shift the point four places, then round away the digits past it.
  const int64_t shift = power + 4;
  using Wide = unsigned __int128;
  // Negative input may reach INT64_MAX + 1 in magnitude so that INT64_MIN can be represented.
  const Wide limit = Wide(INT64_MAX) + (negative ? 1 : 0);
  Wide value = 0;
  bool overflow = false;
  // keep goes below 0 when every digit lies past the fourth decimal place. For example, "1e-6"
  // gives shift -2 and keep -1, so value stays 0.
  const int64_t keep = shift >= 0 ? int64_t(digits.size()) : int64_t(digits.size()) + shift;
  for (int64_t k = 0; k < keep && !overflow; ++k) {
    value = value * 10 + unsigned(digits[size_t(k)] - '0');
    if (value > limit) overflow = true;
  }
  for (int64_t k = 0; k < shift && !overflow; ++k) {
    value *= 10;
    if (value > limit) overflow = true;
  }
  if (!overflow && shift < 0) {
    // The dropped digits decide: above half up, half to even.
    const size_t from = size_t(std::max<int64_t>(keep, 0));
    int cmp = -1;
    if (from < digits.size()) {
      const char first = digits[from];
      bool restNonZero = false;
      for (size_t k = from + 1; k < digits.size(); ++k) restNonZero |= digits[k] != '0';
      if (keep < 0) cmp = -1;  // the first kept place lies further right: below half
      else if (first > '5' || (first == '5' && restNonZero)) cmp = 1;
      else if (first == '5') cmp = 0;
    }
    // "0.00005" keeps 0, an even value, and stays 0. "0.00015" keeps 1, which is odd, and rounds
    // up to 2.
    if (cmp > 0 || (cmp == 0 && (value & 1) != 0)) ++value;
    if (value > limit) overflow = true;
  }
  if (overflow) {
    trap.record(forms::RuntimeError::of(6));
    return 0;
  }
  // The negation is done in 128 bits so the INT64_MIN magnitude fits before narrowing.
  return negative ? int64_t(-static_cast<__int128>(value)) : int64_t(value);
}

}  // namespace MORVCNST
