// Input translation: key codes by position and by the offscreen fallback, shift sums,
// auto-repeat, key preview, Enter/Esc, and the mouse buttons and double-click sequence.
#include <QKeyEvent>
#include <QWindow>

#include "forms/controls.h"
#include "forms/picturebox.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;
using forms::detail::keyCodeOf;
using forms::detail::shiftOf;

// One row of key translation: the Qt key and modifiers, the native scan code, the text the event
// carries, and the key code and shift sum expected.
struct KeyCase {
  const char* what;
  int qtKey;
  Qt::KeyboardModifiers mods;
  // Zero stands for a platform that reports no native scan code, as in the rows named offscreen;
  // those rows must be translated from the Qt key and the text alone.
  quint32 scanCode;
  const char* text;
  int keyCode;  // -1: no event
  // The shift sum expected from shiftOf. The rows give Shift 1, Ctrl 2 and Alt 4, so Ctrl+Shift is
  // 3 and Ctrl+Alt is 6; Meta and AltGr add nothing.
  int shift;
};

// Every row is a key whose Qt value (a character below 256) would read as another key.
const KeyCase kKeys[] = {
    {"Shift+1 by position", Qt::Key_Exclam, Qt::ShiftModifier, 10, "!", 49, 1},
    {"Shift+1 offscreen symbol", Qt::Key_Exclam, Qt::ShiftModifier, 0, "!", 49, 1},
    {"Shift+1 offscreen digit", Qt::Key_1, Qt::ShiftModifier, 0, "!", 49, 1},
    {"1 on a French layout", Qt::Key_Ampersand, Qt::NoModifier, 10, "&", 49, 0},
    {"0", Qt::Key_0, Qt::NoModifier, 19, "0", 48, 0},
    {"minus", Qt::Key_Minus, Qt::NoModifier, 20, "-", 189, 0},
    {"minus offscreen", Qt::Key_Minus, Qt::NoModifier, 0, "-", 189, 0},
    {"underscore offscreen", Qt::Key_Underscore, Qt::ShiftModifier, 0, "_", 189, 1},
    {"period", Qt::Key_Period, Qt::NoModifier, 60, ".", 190, 0},
    {"period offscreen", Qt::Key_Period, Qt::NoModifier, 0, ".", 190, 0},
    {"backquote", Qt::Key_QuoteLeft, Qt::NoModifier, 49, "`", 192, 0},
    {"tilde offscreen", Qt::Key_AsciiTilde, Qt::ShiftModifier, 0, "~", 192, 1},
    {"equals", Qt::Key_Equal, Qt::NoModifier, 21, "=", 187, 0},
    {"brackets", Qt::Key_BracketLeft, Qt::NoModifier, 34, "[", 219, 0},
    {"semicolon", Qt::Key_Semicolon, Qt::NoModifier, 47, ";", 186, 0},
    {"quote", Qt::Key_Apostrophe, Qt::NoModifier, 48, "'", 222, 0},
    {"backslash", Qt::Key_Backslash, Qt::NoModifier, 51, "\\", 220, 0},
    {"comma", Qt::Key_Comma, Qt::NoModifier, 59, ",", 188, 0},
    {"slash", Qt::Key_Slash, Qt::NoModifier, 61, "/", 191, 0},
    {"question offscreen", Qt::Key_Question, Qt::ShiftModifier, 0, "?", 191, 1},
    {"keypad 4", Qt::Key_4, Qt::KeypadModifier, 83, "4", 100, 0},
    {"keypad 0", Qt::Key_0, Qt::KeypadModifier, 90, "0", 96, 0},
    {"keypad minus", Qt::Key_Minus, Qt::KeypadModifier, 82, "-", 109, 0},
    {"keypad period", Qt::Key_Period, Qt::KeypadModifier, 91, ".", 110, 0},
    {"keypad star", Qt::Key_Asterisk, Qt::KeypadModifier, 63, "*", 106, 0},
    {"keypad Home, Num Lock off", Qt::Key_Home, Qt::KeypadModifier, 79, "", 36, 0},
    {"keypad 5, Num Lock off", Qt::Key_Clear, Qt::KeypadModifier, 84, "", 12, 0},
    {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier, 104, "\r", 13, 0},
    {"Ctrl+Shift+3", Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, 12, "#", 51, 3},
    {"Ctrl+Shift+3 offscreen", Qt::Key_3, Qt::ControlModifier | Qt::ShiftModifier, 0, "", 51, 3},
    {"Ctrl+Shift+3 offscreen symbol", Qt::Key_NumberSign, Qt::ControlModifier | Qt::ShiftModifier, 0, "#", 51, 3},
    {"letter", Qt::Key_A, Qt::NoModifier, 38, "a", 65, 0},
    {"Ctrl+Alt+E", Qt::Key_E, Qt::ControlModifier | Qt::AltModifier, 26, "", 69, 6},
    {"letter on a Cyrillic layout", 0x0444, Qt::NoModifier, 38, "\xd1\x84", 65, 0},
    {"Page Up", Qt::Key_PageUp, Qt::NoModifier, 112, "", 33, 0},
    {"Insert", Qt::Key_Insert, Qt::NoModifier, 118, "", 45, 0},
    {"Delete", Qt::Key_Delete, Qt::NoModifier, 119, "", 46, 0},
    {"F12", Qt::Key_F12, Qt::NoModifier, 96, "", 123, 0},
    {"Esc", Qt::Key_Escape, Qt::NoModifier, 9, "\x1b", 27, 0},
    {"Space", Qt::Key_Space, Qt::NoModifier, 65, " ", 32, 0},
    {"Meta is not a shift bit", Qt::Key_A, Qt::MetaModifier, 38, "a", 65, 0},
    {"AltGr is not a shift bit", Qt::Key_A, Qt::GroupSwitchModifier, 38, "a", 65, 0},
    {"a dead key", Qt::Key_Dead_Acute, Qt::NoModifier, 0, "", -1, 0},
};

// For each row, keyCodeOf must give the expected code or no value. For example, Shift+1 with scan
// code 10 must give 49 even though Qt reports Key_Exclam, and the Cyrillic letter at the A
// position must give 65. The shift sum is checked only for rows that produce a code.
TEST(KeyTranslation, EveryCollisionWithQtKeyValuesGetsItsClassicCode) {
  for (const KeyCase& k : kKeys) {
    auto code = keyCodeOf(k.qtKey, k.mods, k.scanCode, QString::fromUtf8(k.text));
    if (k.keyCode < 0) {
      EXPECT_FALSE(code.has_value()) << k.what;
      // A dead key produces no event, so there is no shift sum to compare for it.
      continue;
    }
    ASSERT_TRUE(code.has_value()) << k.what;
    EXPECT_EQ(*code, k.keyCode) << k.what;
    // The true argument marks a press. On a press, a modifier key's own bit is counted, as the
    // next test shows.
    EXPECT_EQ(shiftOf(k.mods, k.qtKey, true), k.shift) << k.what;
  }
}

// Pressing Shift with no modifier yet reported gives 1. Releasing Shift gives 0 although
// ShiftModifier is still set. Pressing Ctrl with Shift held gives 1+2=3. Releasing Ctrl with both
// held leaves 1.
TEST(KeyTranslation, AModifierKeyCarriesItsBitOnPressNotOnRelease) {
  EXPECT_EQ(shiftOf(Qt::NoModifier, Qt::Key_Shift, true), 1);
  EXPECT_EQ(shiftOf(Qt::ShiftModifier, Qt::Key_Shift, false), 0);
  EXPECT_EQ(shiftOf(Qt::ShiftModifier, Qt::Key_Control, true), 3);
  EXPECT_EQ(shiftOf(Qt::ShiftModifier | Qt::ControlModifier, Qt::Key_Control, false), 1);
  EXPECT_EQ(shiftOf(Qt::NoModifier, Qt::Key_Alt, true), 4);
}

// keyAsciiOf gives the code KeyPress receives. A plain letter gives its text (97). Ctrl+letter
// gives a control code: Ctrl+A is 1, and Ctrl+Z is 26 even with empty text. A Latin-1 character
// gives its value (0xE9). A character above 255, or a key with no text, gives nothing.
TEST(KeyTranslation, KeyPressCodes) {
  using forms::detail::keyAsciiOf;
  EXPECT_EQ(keyAsciiOf(Qt::Key_A, Qt::NoModifier, "a"), 97);
  EXPECT_EQ(keyAsciiOf(Qt::Key_A, Qt::ControlModifier, "a"), 1);
  EXPECT_EQ(keyAsciiOf(Qt::Key_Z, Qt::ControlModifier, ""), 26);
  EXPECT_EQ(keyAsciiOf(Qt::Key_Backspace, Qt::NoModifier, "\b"), 8);
  EXPECT_EQ(keyAsciiOf(Qt::Key_Return, Qt::NoModifier, "\r"), 13);
  EXPECT_EQ(keyAsciiOf(Qt::Key_Escape, Qt::NoModifier, "\x1b"), 27);
  EXPECT_EQ(keyAsciiOf(Qt::Key_Eacute, Qt::NoModifier, QString(QChar(0xE9))), 0xE9);
  EXPECT_FALSE(keyAsciiOf(Qt::Key_unknown, Qt::NoModifier, QString(QChar(0x20AC))).has_value());
  EXPECT_FALSE(keyAsciiOf(Qt::Key_Left, Qt::NoModifier, "").has_value());
}

// This log is shared by the handlers of every key form below. Each FormKeys test clears it in
// SetUp, and some clear it again partway through to drop events caused by setup.
std::vector<std::string> g_keys;

// Control handlers and Form_ overrides log to g_keys. The flags let a test make the form's or the
// text box's KeyDown swallow a key by setting it to 0. The text box's KeyPress drops 'x' and, when
// asked, turns 'a' into 'A'.
struct frmKeys : forms::Form {
  forms::PictureBox picBoard{this};
  forms::TextBox txtName{this};
  forms::CommandButton cmdOK{this};
  forms::CommandButton cmdCancel{this};
  int okClicks = 0, cancelClicks = 0;
  frmKeys() {
    move(0, 0, 6000, 4500);
    picBoard.move(0, 0, 100, 100);
    txtName.move(110, 0, 100, 24);
    cmdOK.move(110, 40, 80, 24);
    cmdCancel.move(110, 70, 80, 24);
    // The ampersand marks the access key, which lets Alt+C click Cancel in
    // AccessKeyOfAButtonAboveTheClientAreaClicksAtOnce.
    cmdOK.setCaption("&OK");
    cmdCancel.setCaption("&Cancel");
    cmdOK.onClick = [this] { ++okClicks; };
    cmdCancel.onClick = [this] { ++cancelClicks; };
    picBoard.onKeyDown = [](int16_t& k, int s) { g_keys.push_back("pic down " + std::to_string(k) + "/" + std::to_string(s)); };
    picBoard.onKeyUp = [](int16_t& k, int s) { g_keys.push_back("pic up " + std::to_string(k) + "/" + std::to_string(s)); };
    txtName.onKeyDown = [this](int16_t& k, int) {
      g_keys.push_back("txt down " + std::to_string(k));
      // A zero code from KeyDown swallows the key: the test expects nothing to be typed in the box
      // afterwards.
      if (swallowInText) k = 0;
    };
    txtName.onKeyPress = [this](int16_t& a) {
      g_keys.push_back("txt press " + std::to_string(a));
      // KeyPress can drop a character by setting it to 0, or change it; with upperInText set,
      // typing "xaxb" leaves "Ab".
      if (a == 'x') a = 0;
      if (a == 'a' && upperInText) a = 'A';
    };
  }
  bool swallowInForm = false, swallowInText = false, upperInText = false;
  void Form_KeyDown(int16_t& k, int s) override {
    g_keys.push_back("form down " + std::to_string(k) + "/" + std::to_string(s));
    // With KeyPreview the form's KeyDown runs first. After it swallows a key, the test expects
    // only the form's down and up events, with no text box events.
    if (swallowInForm) k = 0;
  }
  void Form_KeyUp(int16_t& k, int) override { g_keys.push_back("form up " + std::to_string(k)); }
  void Form_KeyPress(int16_t& a) override { g_keys.push_back("form press " + std::to_string(a)); }
};

class FormKeys : public FormsTest {
 protected:
  // Clears the shared log so that no events carry over from an earlier test.
  void SetUp() override { g_keys.clear(); }
};

// When a key is held, Qt repeats it as pairs of release and press marked as auto-repeat. Each
// repeated press must raise KeyDown and each repeated release must raise nothing, so one hold
// gives three downs and a single up. 37 is the code of Left.
TEST_F(FormKeys, AutoRepeatGivesRepeatedKeyDownsAndOneKeyUp) {
  frmKeys& f = forms::form<frmKeys>();
  showAndWait(f);
  f.picBoard.setFocus();
  QWidget* w = widgetOf(f.picBoard);
  // The events of this first press and release are thrown away by the clear below the event setup.
  QTest::sendKeyEvent(QTest::Press, w, Qt::Key_Left, QString(), Qt::NoModifier);
  QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Left, QString(), Qt::NoModifier, -1);
  // The true argument marks these events as auto-repeated, which is what must keep the releases
  // from raising KeyUp.
  QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Left, Qt::NoModifier, QString(), true);
  QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier, QString(), true);
  g_keys.clear();
  QTest::sendKeyEvent(QTest::Press, w, Qt::Key_Left, QString(), Qt::NoModifier);
  QApplication::sendEvent(w, &repeatRelease);
  QApplication::sendEvent(w, &repeatPress);
  QApplication::sendEvent(w, &repeatRelease);
  QApplication::sendEvent(w, &repeatPress);
  QTest::sendKeyEvent(QTest::Release, w, Qt::Key_Left, QString(), Qt::NoModifier);
  EXPECT_EQ(g_keys, (std::vector<std::string>{"pic down 37/0", "pic down 37/0", "pic down 37/0", "pic up 37/0"}));
}

// The picture box logs down and up for Q (81), though it has no use for the letter. Without
// KeyPreview none of the form's handlers run.
TEST_F(FormKeys, WithoutKeyPreviewTheFormSeesOnlyKeysNoControlTakes) {
  frmKeys& f = forms::form<frmKeys>();
  showAndWait(f);
  f.picBoard.setFocus();
  QTest::keyClick(widgetOf(f.picBoard), Qt::Key_Q);  // a picture ignores the letter
  EXPECT_EQ(g_keys, (std::vector<std::string>{"pic down 81/0", "pic up 81/0"}));
}

// A handler that takes the focus away (a message box, a dialog) does not make the key it
// handled the form's too once it returns.
TEST_F(FormKeys, AKeyAControlHandledIsNotTheFormsWhenItsHandlerMovedTheFocus) {
  // On N (78) the handler clears the focus while Ctrl is held. The expected log shows that the key
  // remains the picture box's: its down and up are logged and no form events follow. Ctrl (17)
  // carries shift 2 on press and 0 on release.
  frmKeys& f = forms::form<frmKeys>();
  showAndWait(f);
  f.picBoard.setFocus();
  f.picBoard.onKeyDown = [](int16_t& k, int s) {
    g_keys.push_back("pic down " + std::to_string(k) + "/" + std::to_string(s));
    if (k != 78) return;
    if (QWidget* w = QApplication::focusWidget()) w->clearFocus();
  };
  QTest::keyClick(widgetOf(f.picBoard), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(g_keys, (std::vector<std::string>{"pic down 17/2", "pic down 78/2", "pic up 78/2", "pic up 17/0"}));
  g_keys.clear();
  // With no control focused the key is the form's.
  QTest::keyClick(windowOf(f), Qt::Key_N, Qt::ControlModifier);
  EXPECT_EQ(g_keys,
            (std::vector<std::string>{"form down 17/2", "form down 78/2", "form press 14", "form up 78", "form up 17"}));
}

// With KeyPreview the form sees each event before the control: form down, text down, form press,
// text press, form up. The text box has no KeyUp handler, so the only up event logged is the
// form's. B arrives as 66 on KeyDown and as 98 ('b') on KeyPress.
TEST_F(FormKeys, KeyPreviewShowsTheFormEveryKeyFirstAndCanSwallowIt) {
  frmKeys& f = forms::form<frmKeys>();
  f.setKeyPreview(true);
  showAndWait(f);
  f.txtName.setFocus();
  QTest::keyClick(widgetOf(f.txtName), Qt::Key_B);
  EXPECT_EQ(g_keys, (std::vector<std::string>{"form down 66/0", "txt down 66", "form press 98", "txt press 98",
                                              "form up 66"}));
  EXPECT_EQ(f.txtName.text(), "b");
  g_keys.clear();
  f.swallowInForm = true;
  QTest::keyClick(widgetOf(f.txtName), Qt::Key_C);
  EXPECT_EQ(g_keys, (std::vector<std::string>{"form down 67/0", "form up 67"}));
  EXPECT_EQ(f.txtName.text(), "b");
}

// In "xaxb" each x is swallowed and a becomes A, which leaves "Ab". With swallowInText set, C is
// swallowed in KeyDown and the text stays the same.
TEST_F(FormKeys, KeyPressCanSwallowOrChangeTheCharacterTyped) {
  frmKeys& f = forms::form<frmKeys>();
  showAndWait(f);
  f.txtName.setFocus();
  f.upperInText = true;
  QTest::keyClicks(widgetOf(f.txtName), "xaxb");
  EXPECT_EQ(f.txtName.text(), "Ab");
  f.swallowInText = true;
  QTest::keyClick(widgetOf(f.txtName), Qt::Key_C);
  EXPECT_EQ(f.txtName.text(), "Ab");
}

// Each row sets Default and Cancel on the two buttons, presses a key in the text box, then checks
// the click counts and that the form is still shown and loaded. Enter clicks whichever button is
// Default and Esc whichever is Cancel. One button holding both takes both keys. With no Cancel
// button, Esc does nothing.
TEST_F(FormKeys, EnterAndEscClickDefaultAndCancelAndNothingClosesTheWindow) {
  struct Case {
    const char* what;
    bool okDefault, okCancel, cancelDefault, cancelCancel;
    Qt::Key key;
    int ok, cancel;
  } cases[] = {
      {"Enter: Default", true, false, false, true, Qt::Key_Return, 1, 0},
      {"Esc: Cancel", true, false, false, true, Qt::Key_Escape, 0, 1},
      {"one button both, Enter", true, true, false, false, Qt::Key_Return, 1, 0},
      {"one button both, Esc", true, true, false, false, Qt::Key_Escape, 1, 0},
      {"reversed pair, Enter", false, true, true, false, Qt::Key_Return, 0, 1},
      {"reversed pair, Esc", false, true, true, false, Qt::Key_Escape, 1, 0},
      {"no Cancel button, Esc", false, false, false, false, Qt::Key_Escape, 0, 0},
      {"keypad Enter", true, false, false, true, Qt::Key_Enter, 1, 0},
  };
  for (const Case& c : cases) {
    frmKeys& f = forms::form<frmKeys>();
    f.cmdOK.setDefault(c.okDefault);
    f.cmdOK.setCancel(c.okCancel);
    f.cmdCancel.setDefault(c.cancelDefault);
    f.cmdCancel.setCancel(c.cancelCancel);
    showAndWait(f);
    f.txtName.setFocus();
    // Keypad Enter is sent with KeypadModifier, as a keyboard reports it, and must act like
    // Return.
    QTest::keyClick(widgetOf(f.txtName), c.key, c.key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    EXPECT_EQ(f.okClicks, c.ok) << c.what;
    EXPECT_EQ(f.cancelClicks, c.cancel) << c.what;
    EXPECT_TRUE(f.visible()) << c.what;
    EXPECT_TRUE(forms::loaded<frmKeys>()) << c.what;
    // Unloads the form so that the next row's click counts start from zero.
    forms::testing::resetForms();
  }
}

// Enter on a focused button clicks that button, even though another button is the Default.
TEST_F(FormKeys, EnterOnAFocusedButtonClicksThatButton) {
  frmKeys& f = forms::form<frmKeys>();
  f.cmdOK.setDefault(true);
  showAndWait(f);
  f.cmdCancel.setFocus();
  QTest::keyClick(widgetOf(f.cmdCancel), Qt::Key_Return);
  EXPECT_EQ(f.okClicks, 0);
  EXPECT_EQ(f.cancelClicks, 1);
}

TEST_F(FormKeys, AccessKeyOfAButtonAboveTheClientAreaClicksAtOnce) {
  frmKeys& f = forms::form<frmKeys>();
  // A negative top places Cancel above the client area. Alt+C sent to the window must still click
  // it exactly once.
  f.cmdCancel.move(0, -30, 25, 25);
  showAndWait(f);
  f.txtName.setFocus();
  QTest::keyClick(windowOf(f), Qt::Key_C, Qt::AltModifier);
  EXPECT_EQ(f.cancelClicks, 1);
}

// Tab that moves the focus, and Enter or Esc that a Default or Cancel button takes, raise no
// key events in the control that had the focus; otherwise the keys reach it as before.
struct frmFocusKeys : forms::Form {
  forms::TextBox txtNumber{this};
  forms::TextBox txtOther{this};
  forms::TextBox txtNotes{this};
  forms::CommandButton cmdOK{this};
  forms::CommandButton cmdCancel{this};
  int okClicks = 0, cancelClicks = 0;
  frmFocusKeys() {
    move(0, 0, 6000, 4500);
    txtNumber.move(0, 0, 100, 24);
    txtOther.move(0, 30, 100, 24);
    txtNotes.setMultiLine(true);
    txtNotes.move(0, 60, 100, 60);
    cmdOK.move(0, 130, 80, 24);
    cmdCancel.move(90, 130, 80, 24);
    cmdOK.onClick = [this] { ++okClicks; };
    cmdCancel.onClick = [this] { ++cancelClicks; };
    // Builds a KeyDown handler that logs the box's name and the code, so the three boxes share one
    // log pattern.
    auto log = [](const char* who) {
      return [who](int16_t& k, int) { g_keys.push_back(std::string(who) + " down " + std::to_string(k)); };
    };
    txtNumber.onKeyDown = log("number");
    txtOther.onKeyDown = log("other");
    txtNotes.onKeyDown = log("notes");
    // A digit filter: anything but a digit or Backspace is swallowed.
    txtNumber.onKeyPress = [](int16_t& a) {
      g_keys.push_back("number press " + std::to_string(a));
      // 8 is Backspace's character code; it is let through so the box can still erase.
      if ((a < '0' || a > '9') && a != 8) a = 0;
    };
    txtNotes.onKeyPress = [](int16_t& a) { g_keys.push_back("notes press " + std::to_string(a)); };
  }
  // The form logs without the shift sum, so the test loop can build the form's expected lines from
  // the box lines by swapping the name.
  void Form_KeyDown(int16_t& k, int) override { g_keys.push_back("form down " + std::to_string(k)); }
  void Form_KeyPress(int16_t& a) override { g_keys.push_back("form press " + std::to_string(a)); }
};

TEST_F(FormKeys, FocusMovesAndButtonKeysRaiseNoKeyEvents) {
  // Plain has every control shown and no Default or Cancel. WithButtons makes OK the Default and
  // Cancel the Cancel button. Alone hides every control except txtNumber. OthersNoTabStop keeps
  // the others visible but takes them out of the tab order.
  enum Setup {
    Plain,
    WithButtons,
    Alone,
    OthersNoTabStop
  };
  // clang-format off
  struct Case {
    const char* what;
    Setup setup;
    bool preview;
    const char* start;  // "number" or "notes"
    Qt::Key key;
    Qt::KeyboardModifiers mods;
    // Only the box's own events are listed here; when preview is set, the loop adds the form's
    // copies.
    std::vector<std::string> events;
    const char* focusAfter;
    int ok, cancel;
    // The text txtNotes must hold afterwards. Only Enter in the multi-line box with no Default
    // button types anything, and that is "\r\n".
    const char* notesText;
  } cases[] = {
      {"Tab in a digit box moves on", Plain, false, "number", Qt::Key_Tab, Qt::NoModifier, {}, "other", 0, 0, ""},
      {"Tab with KeyPreview moves on", Plain, true, "number", Qt::Key_Tab, Qt::NoModifier, {}, "other", 0, 0, ""},
      {"Shift+Tab moves back (Shift itself is a key)", Plain, false, "notes", Qt::Key_Backtab, Qt::ShiftModifier,
       {"notes down 16"}, "other", 0, 0, ""},
      {"Enter goes to the Default button", WithButtons, false, "number", Qt::Key_Return, Qt::NoModifier, {},
       "number", 1, 0, ""},
      {"Enter with KeyPreview goes to the Default button", WithButtons, true, "number", Qt::Key_Return,
       Qt::NoModifier, {}, "number", 1, 0, ""},
      {"Enter in a multi-line box goes to the Default button", WithButtons, false, "notes", Qt::Key_Return,
       Qt::NoModifier, {}, "notes", 1, 0, ""},
      {"Esc goes to the Cancel button", WithButtons, false, "number", Qt::Key_Escape, Qt::NoModifier, {}, "number",
       0, 1, ""},
      {"Enter in a multi-line box without a Default button types a line break", Plain, false, "notes",
       Qt::Key_Return, Qt::NoModifier, {"notes down 13", "notes press 13"}, "notes", 0, 0, "\r\n"},
      {"Esc without a Cancel button reaches the box", Plain, false, "number", Qt::Key_Escape, Qt::NoModifier,
       {"number down 27", "number press 27"}, "number", 0, 0, ""},
      {"Tab as the only control reaches it", Alone, false, "number", Qt::Key_Tab, Qt::NoModifier,
       {"number down 9", "number press 9"}, "number", 0, 0, ""},
      {"Tab with no other tab stop reaches it", OthersNoTabStop, false, "number", Qt::Key_Tab, Qt::NoModifier,
       {"number down 9", "number press 9"}, "number", 0, 0, ""},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    g_keys.clear();
    frmFocusKeys& f = forms::form<frmFocusKeys>();
    f.setKeyPreview(c.preview);
    const bool buttons = c.setup == WithButtons;
    f.cmdOK.setDefault(buttons);
    f.cmdCancel.setCancel(buttons);
    if (c.setup == Alone)
      for (forms::Control* other : {static_cast<forms::Control*>(&f.txtOther), static_cast<forms::Control*>(&f.txtNotes),
                                    static_cast<forms::Control*>(&f.cmdOK), static_cast<forms::Control*>(&f.cmdCancel)})
        other->setVisible(false);
    if (c.setup == OthersNoTabStop)
      for (forms::Control* other : {static_cast<forms::Control*>(&f.txtOther), static_cast<forms::Control*>(&f.txtNotes),
                                    static_cast<forms::Control*>(&f.cmdOK), static_cast<forms::Control*>(&f.cmdCancel)})
        other->setTabStop(false);
    showAndWait(f);
    forms::TextBox& start = std::string(c.start) == "number" ? f.txtNumber : f.txtNotes;
    start.setFocus();
    // The key goes to whichever widget holds the focus after setFocus, as the window system would
    // deliver it.
    QTest::keyClick(QApplication::focusWidget(), c.key, c.mods);
    std::vector<std::string> expected;
    for (const std::string& e : c.events) {
      // With KeyPreview, each box line is preceded by the form's line, made from the text after
      // the first space; for example, "notes down 16" adds "form down 16" before it.
      if (c.preview) expected.push_back("form " + e.substr(e.find(' ') + 1));
      expected.push_back(e);
    }
    EXPECT_EQ(g_keys, expected);
    // Any focused control other than the three boxes reads as "?", which fails the comparison.
    forms::Control* focused = f.activeControl();
    const std::string after = focused == &f.txtNumber  ? "number"
                              : focused == &f.txtOther ? "other"
                              : focused == &f.txtNotes ? "notes"
                                                       : "?";
    EXPECT_EQ(after, c.focusAfter);
    EXPECT_EQ(f.okClicks, c.ok);
    EXPECT_EQ(f.cancelClicks, c.cancel);
    EXPECT_EQ(f.txtNotes.text(), c.notesText);
    // The digit box must stay empty in every case: Tab, Enter and Esc must never type into it.
    EXPECT_EQ(f.txtNumber.text(), "");
    forms::testing::resetForms();
  }
}

// Boxes that take text, each noting its key events, under a KeyPreview form that notes its own.
struct frmAltKeys : forms::Form {
  forms::TextBox txtFolder{this};
  forms::TextBox txtNotes{this};
  forms::ComboBox cmbFileTypes{this};
  forms::ComboBox cmbGames{this};
  frmAltKeys() {
    move(0, 0, 6000, 4500);
    setKeyPreview(true);
    txtFolder.move(0, 0, 150, 24);
    txtNotes.setMultiLine(true);
    txtNotes.move(0, 30, 150, 60);
    cmbFileTypes.move(0, 100, 150, 24);
    // The test uses cmbGames, with style 2, as its drop-down list, a box that takes no typed text.
    cmbGames.setStyle(2);
    cmbGames.move(0, 130, 150, 24);
    cmbGames.addItem("apple");
    cmbGames.addItem("dates");
    // The list starts at "apple" so that a typed d can be seen to pick "dates".
    cmbGames.setListIndex(0);
    auto log = [](const char* who) {
      return [who](int16_t& k, int s) {
        if (k >= 16 && k <= 18) return;  // the modifier keys themselves
        g_keys.push_back(std::string(who) + " down " + std::to_string(k) + "/" + std::to_string(s));
      };
    };
    // KeyPress logs each character it receives, so the expected lists show exactly which chords
    // reach it.
    auto press = [](const char* who) {
      return [who](int16_t& a) {
        g_keys.push_back(std::string(who) + " press " + std::to_string(a));
      };
    };
    // Every box logs as "txt", so one expected list fits all four boxes.
    txtFolder.onKeyDown = log("txt");
    txtFolder.onKeyPress = press("txt");
    txtNotes.onKeyDown = log("txt");
    txtNotes.onKeyPress = press("txt");
    cmbFileTypes.onKeyDown = log("txt");
    cmbFileTypes.onKeyPress = press("txt");
    cmbGames.onKeyDown = log("txt");
    cmbGames.onKeyPress = press("txt");
  }
  void Form_KeyDown(int16_t& k, int s) override {
    if (k >= 16 && k <= 18) return;
    g_keys.push_back("form down " + std::to_string(k) + "/" + std::to_string(s));
  }
  void Form_KeyPress(int16_t& a) override { g_keys.push_back("form press " + std::to_string(a)); }
};

// For each box and each chord, the press and release are sent straight to the focused widget with
// native scan codes and text. Alt chords raise KeyDown with Alt's 4 (plus 1 for Shift or 2 for
// Ctrl), but no KeyPress and no text. AltGr is not Alt: AltGr+Q types "@" with KeyPress 64, and
// its KeyDown code (81) comes from the key's position. AltGr+E raises no KeyPress because the euro
// sign is above 255, yet the character is still typed.
TEST_F(FormKeys, ACharacterTypedWithAltHeldNeverReachesATextBox) {
  // The keys as X11 delivers them, with their keycodes.
  // clang-format off
  struct Chord {
    const char* what;
    int key;
    Qt::KeyboardModifiers mods;
    quint32 scanCode;
    const char* text;
    std::vector<std::string> events;
    const char* typed;
  } chords[] = {
      {"Alt+D", Qt::Key_D, Qt::AltModifier, 40, "d", {"form down 68/4", "txt down 68/4"}, ""},
      {"Alt+Shift+D", Qt::Key_D, Qt::AltModifier | Qt::ShiftModifier, 40, "D",
       {"form down 68/5", "txt down 68/5"}, ""},
      {"Ctrl+Alt+D", Qt::Key_D, Qt::AltModifier | Qt::ControlModifier, 40, "d",
       {"form down 68/6", "txt down 68/6"}, ""},
      {"Alt+X, a letter nothing answers", Qt::Key_X, Qt::AltModifier, 53, "x",
       {"form down 88/4", "txt down 88/4"}, ""},
      {"Alt+1", Qt::Key_1, Qt::AltModifier, 10, "1", {"form down 49/4", "txt down 49/4"}, ""},
      // AltGr is the group switch, with the character of the key's third level.
      {"AltGr+Q", Qt::Key_At, Qt::GroupSwitchModifier, 24, "@",
       {"form down 81/0", "txt down 81/0", "form press 64", "txt press 64"}, "@"},
      {"AltGr+E", 0x20AC, Qt::GroupSwitchModifier, 26, "\xe2\x82\xac",
       {"form down 69/0", "txt down 69/0"}, "\xe2\x82\xac"},
      {"a plain letter", Qt::Key_D, Qt::NoModifier, 40, "d",
       {"form down 68/0", "txt down 68/0", "form press 100", "txt press 100"}, "d"},
  };
  // clang-format on
  const char* const boxes[] = {"line", "multi-line", "combo text", "drop-down list"};
  for (const char* box : boxes) {
    for (const Chord& c : chords) {
      SCOPED_TRACE(std::string(c.what) + " in the " + box);
      frmAltKeys& f = forms::form<frmAltKeys>();
      showAndWait(f);
      const std::string which = box;
      forms::Control* target = &f.cmbGames;
      if (which == "line") target = &f.txtFolder;
      if (which == "multi-line") target = &f.txtNotes;
      if (which == "combo text") target = &f.cmbFileTypes;
      target->setFocus();
      // Lets the focus change settle before the log is cleared, so that focus events raise nothing
      // in the log.
      QCoreApplication::processEvents();
      g_keys.clear();
      QWidget* w = QApplication::focusWidget();
      ASSERT_NE(w, nullptr);
      const QString text = QString::fromUtf8(c.text);
      // The scan code travels as the native scan code, which is what gives the position codes (68
      // for D, 81 for Q).
      QKeyEvent down(QEvent::KeyPress, c.key, c.mods, c.scanCode, 0, 0, text);
      QKeyEvent up(QEvent::KeyRelease, c.key, c.mods, c.scanCode, 0, 0, text);
      QApplication::sendEvent(w, &down);
      QApplication::sendEvent(w, &up);
      std::vector<std::string> expected = c.events;
      EXPECT_EQ(g_keys, expected);
      // Only the plain d moves the list to "dates"; with Alt held the list stays at "apple".
      if (which == "drop-down list") {
        // A list has no text: a letter picks the entry it begins, and with Alt held none.
        EXPECT_EQ(f.cmbGames.text(), std::string(c.typed) == "d" ? "dates" : "apple");
      } else {
        const std::string typed = which == "line"         ? f.txtFolder.text()
                                  : which == "multi-line" ? f.txtNotes.text()
                                                          : f.cmbFileTypes.text();
        EXPECT_EQ(typed, c.typed);
      }
      // Unloads the form and runs pending events, so each chord starts with a fresh form and
      // nothing still queued.
      forms::testing::resetForms();
      QCoreApplication::processEvents();
    }
  }
}

// ---- Mouse ------------------------------------------------------------------------------

std::vector<std::string> g_mouse;
// Formats one mouse event as "what button/shift x,y", with the coordinates cut to whole numbers.
std::string ev(const char* what, int b, int s, float x, float y) {
  return std::string(what) + " " + std::to_string(b) + "/" + std::to_string(s) + " " +
         std::to_string(int(x)) + "," + std::to_string(int(y));
}

// The picture box logs each mouse event, the button logs only its moves, and the form logs presses
// on its bare area. The label has no handlers, so a press on it can be checked to raise nothing.
struct frmMouse : forms::Form {
  forms::PictureBox picBoard{this};
  forms::Label lblText{this};
  forms::CommandButton cmdTool{this};
  frmMouse() {
    move(0, 0, 6000, 4500);
    picBoard.move(10, 10, 100, 100);
    lblText.move(150, 10, 60, 20);
    lblText.setCaption("label");
    cmdTool.move(150, 50, 60, 26);
    picBoard.onMouseDown = [](int b, int s, float x, float y) { g_mouse.push_back(ev("down", b, s, x, y)); };
    picBoard.onMouseUp = [](int b, int s, float x, float y) { g_mouse.push_back(ev("up", b, s, x, y)); };
    picBoard.onMouseMove = [](int b, int s, float x, float y) { g_mouse.push_back(ev("move", b, s, x, y)); };
    picBoard.onClick = [] { g_mouse.push_back("click"); };
    picBoard.onDblClick = [] { g_mouse.push_back("dblclick"); };
    cmdTool.onMouseMove = [](int b, int s, float x, float y) { g_mouse.push_back(ev("button move", b, s, x, y)); };
  }
  void Form_MouseDown(int b, int s, float x, float y) override { g_mouse.push_back(ev("form down", b, s, x, y)); }
};

// A double click as the window system delivers it (press, release, press, release in the
// double-click time), through the window, so Qt makes its own double-click event.
void doubleClick(QWidget* w, Qt::MouseButton b, QPoint p) {
  // The event goes through the top-level QWindow so that Qt builds its own double-click event. The
  // point is first mapped from w into the coordinates of its top-level widget.
  QWindow* win = w->window()->windowHandle();
  QPoint at = w->mapTo(w->window(), p);
  QTest::mouseDClick(win, b, Qt::NoModifier, at);
}

class FormMouse : public FormsTest {
 protected:
  void SetUp() override { g_mouse.clear(); }
};

// Right is button 2 and middle is button 4; Shift adds 1 and Ctrl adds 2. The Back button must
// raise no events at all.
TEST_F(FormMouse, ButtonsAndShiftOnPressAndRelease) {
  frmMouse& f = forms::form<frmMouse>();
  showAndWait(f);
  QWidget* w = widgetOf(f.picBoard);
  QTest::mousePress(w, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mouseRelease(w, Qt::RightButton, Qt::ShiftModifier, QPoint(5, 6));
  QTest::mousePress(w, Qt::MiddleButton, Qt::ControlModifier, QPoint(7, 8));
  QTest::mouseRelease(w, Qt::MiddleButton, Qt::ControlModifier, QPoint(7, 8));
  QTest::mousePress(w, Qt::BackButton, Qt::NoModifier, QPoint(7, 8));
  QTest::mouseRelease(w, Qt::BackButton, Qt::NoModifier, QPoint(7, 8));
  EXPECT_EQ(g_mouse, (std::vector<std::string>{"down 2/1 5,6", "up 2/1 5,6", "down 4/2 7,8", "up 4/2 7,8"}));
}

// A move with no button held reports 0. A move with the left and right buttons held reports the
// mask 3, although the event's own button is NoButton.
TEST_F(FormMouse, MovesArriveWithNoButtonHeldAndWithTheMaskHeld) {
  frmMouse& f = forms::form<frmMouse>();
  showAndWait(f);
  QWidget* w = widgetOf(f.picBoard);
  QTest::mouseMove(w, QPoint(20, 30));
  QMouseEvent drag(QEvent::MouseMove, QPointF(21, 31), w->mapToGlobal(QPointF(21, 31)), Qt::NoButton,
                   Qt::LeftButton | Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(w, &drag);
  ASSERT_GE(g_mouse.size(), 2u);
  EXPECT_EQ(g_mouse[g_mouse.size() - 2], "move 0/0 20,30");
  EXPECT_EQ(g_mouse.back(), "move 3/0 21,31");
}

// In a left double click, the second press raises DblClick in place of a MouseDown and a Click,
// and the final release still raises MouseUp. Moves are dropped from the log so that only presses,
// releases and clicks are compared.
TEST_F(FormMouse, LeftDoubleClickGivesNoSecondMouseDown) {
  frmMouse& f = forms::form<frmMouse>();
  showAndWait(f);
  QWidget* w = widgetOf(f.picBoard);
  doubleClick(w, Qt::LeftButton, QPoint(5, 5));
  std::vector<std::string> moves_removed;
  for (auto& e : g_mouse)
    if (e.rfind("move", 0) != 0) moves_removed.push_back(e);
  EXPECT_EQ(moves_removed, (std::vector<std::string>{"down 1/0 5,5", "up 1/0 5,5", "click", "dblclick", "up 1/0 5,5"}));
}

// A right double click gives two plain down and up pairs, with no Click and no DblClick.
TEST_F(FormMouse, RightDoubleClickIsTwoPlainPresses) {
  frmMouse& f = forms::form<frmMouse>();
  showAndWait(f);
  doubleClick(widgetOf(f.picBoard), Qt::RightButton, QPoint(5, 5));
  std::vector<std::string> moves_removed;
  for (auto& e : g_mouse)
    if (e.rfind("move", 0) != 0) moves_removed.push_back(e);
  EXPECT_EQ(moves_removed, (std::vector<std::string>{"down 2/0 5,5", "up 2/0 5,5", "down 2/0 5,5", "up 2/0 5,5"}));
}

// A press on the label raises no form MouseDown. A press at 300,200 on the bare client area raises
// one, with pixel coordinates.
TEST_F(FormMouse, APressOnALabelIsNoFormMouseDownButOneOnTheBareAreaIs) {
  frmMouse& f = forms::form<frmMouse>();
  showAndWait(f);
  QTest::mouseClick(widgetOf(f.lblText), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_TRUE(g_mouse.empty());
  QTest::mouseClick(clientOf(f), Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  EXPECT_EQ(g_mouse, (std::vector<std::string>{"form down 1/0 300,200"}));
}

// The button reports the move relative to itself and scaled: 10,4 in pixels reads as 150,60, which
// is 15 units per pixel in this setup.
TEST_F(FormMouse, ButtonsReportTheMouseInTwips) {
  frmMouse& f = forms::form<frmMouse>();
  showAndWait(f);
  QTest::mouseMove(widgetOf(f.cmdTool), QPoint(10, 4));
  ASSERT_FALSE(g_mouse.empty());
  EXPECT_EQ(g_mouse.back(), "button move 0/0 150,60");
}

}  // namespace
