// Controls: for each kind, a code change to a new value, to the same value and a user action,
// with the events they raise and their order; and the rows where Qt's own behaviour differs.
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetrics>
#include <QImage>
#include <QInputMethodEvent>
#include <QInputDialog>
#include <QComboBox>
#include <QDropEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>

#include <functional>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/picturebox.h"
#include "forms_test_support.h"

namespace {

using namespace formstest;

std::vector<std::string> g_ev;

struct frmControls : forms::Form {
  forms::CheckBox chkUseLogic{this};
  forms::ControlArray<forms::OptionButton> optFormat{this};
  forms::PictureBox picPage{this};
  forms::ControlArray<forms::OptionButton> optOnPage{&picPage};
  forms::TextBox txtName{this};
  forms::TextBox txtSolutions{this};
  forms::ComboBox cmbFileTypes{this};
  forms::ComboBox cmbList{this};
  forms::HScrollBar hsbVolume{this};
  forms::Label lblCaption{this};
  forms::Timer tmrTick{this};
  frmControls() {
    move(0, 0, 9000, 6000);
    chkUseLogic.move(0, 0, 100, 20);
    chkUseLogic.onClick = [this] { g_ev.push_back("chk click " + std::to_string(chkUseLogic.value())); };
    optFormat.load(0, 2);
    for (int i : optFormat.indexes()) optFormat(i).move(0, float(30 + 20 * i), 100, 20);
    optFormat.connect(&forms::OptionButton::onClick, [](int Index) { g_ev.push_back("opt click " + std::to_string(Index)); });
    picPage.move(300, 0, 200, 100);
    optOnPage.load(0, 1);
    txtName.move(110, 0, 150, 24);
    txtName.onChange = [] { g_ev.push_back("txt change"); };
    txtSolutions.setMultiLine(true);
    txtSolutions.setScrollBars(3);
    txtSolutions.move(110, 30, 150, 80);
    txtSolutions.onChange = [] { g_ev.push_back("multi change"); };
    cmbFileTypes.move(110, 120, 150, 24);
    cmbFileTypes.onClick = [this] { g_ev.push_back("cmb click " + std::to_string(cmbFileTypes.listIndex())); };
    cmbFileTypes.onChange = [this] { g_ev.push_back("cmb change " + cmbFileTypes.text()); };
    cmbList.setStyle(2);
    cmbList.move(110, 150, 150, 24);
    cmbList.onClick = [this] { g_ev.push_back("list click " + std::to_string(cmbList.listIndex())); };
    hsbVolume.move(0, 200, 255, 17);
    hsbVolume.setMax(255);
    hsbVolume.setLargeChange(16);
    hsbVolume.onChange = [this] { g_ev.push_back("hsb change " + std::to_string(hsbVolume.value())); };
    hsbVolume.onScroll = [this] { g_ev.push_back("hsb scroll " + std::to_string(hsbVolume.value())); };
    lblCaption.move(300, 150, 100, 20);
  }
};

class Controls : public FormsTest {
 protected:
  void SetUp() override { g_ev.clear(); }
  std::vector<std::string> take() {
    std::vector<std::string> out;
    out.swap(g_ev);
    return out;
  }
};

using Log = std::vector<std::string>;

TEST_F(Controls, CheckBoxClickOnEveryRealChangeByCodeOrUser) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  f.chkUseLogic.setValue(1);
  EXPECT_EQ(take(), (Log{"chk click 1"}));
  f.chkUseLogic.setValue(1);
  EXPECT_EQ(take(), Log{});
  QTest::mouseClick(widgetOf(f.chkUseLogic), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  EXPECT_EQ(take(), (Log{"chk click 0"}));
  f.chkUseLogic.setFocus();
  QTest::keyClick(widgetOf(f.chkUseLogic), Qt::Key_Space);
  EXPECT_EQ(take(), (Log{"chk click 1"}));
  EXPECT_THROW(f.chkUseLogic.setValue(3), forms::RuntimeError);
}

TEST_F(Controls, OptionArrayClickOnlyForTheOptionThatComesOn) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  f.optFormat(1).setValue(true);
  EXPECT_EQ(take(), (Log{"opt click 1"}));
  f.optFormat(1).setValue(true);
  EXPECT_EQ(take(), Log{});
  QTest::mouseClick(widgetOf(f.optFormat(2)), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  EXPECT_EQ(take(), (Log{"opt click 2"}));
  EXPECT_FALSE(f.optFormat(1).value());
  QTest::mouseClick(widgetOf(f.optFormat(2)), Qt::LeftButton, Qt::NoModifier, QPoint(5, 10));
  EXPECT_EQ(take(), Log{});
  EXPECT_TRUE(f.optFormat(2).value());
  // Another container has its own group.
  f.optOnPage(0).setValue(true);
  EXPECT_TRUE(f.optFormat(2).value());
  EXPECT_THROW(f.optFormat(7), forms::RuntimeError);
}

// A group of four option buttons in a frame, with a text box between them in the tab order
// and a frame of its own next to it.
struct frmOptionGroup : forms::Form {
  forms::Frame fraGames{this};
  forms::ControlArray<forms::OptionButton> optGame{&fraGames};
  forms::TextBox txtPages{this};
  forms::Frame fraOther{this};
  forms::ControlArray<forms::OptionButton> optOther{&fraOther};
  frmOptionGroup() {
    move(0, 0, 6000, 4500);
    fraGames.move(0, 0, 150, 120);
    optGame.load(0, 1);
    txtPages.move(160, 0, 100, 24);
    optGame.load(2, 3);
    for (int i : optGame.indexes()) optGame(i).move(5, float(15 + 25 * i), 130, 20);
    fraOther.move(160, 40, 150, 80);
    optOther.load(0, 1);
    for (int i : optOther.indexes()) optOther(i).move(5, float(15 + 25 * i), 130, 20);
    optOther(0).setValue(true);
    auto note = [](const char* what) {
      return [what](int i) { g_ev.push_back(std::string(what) + " " + std::to_string(i)); };
    };
    optGame.connect(&forms::OptionButton::onClick, note("click"));
    optGame.connect(&forms::OptionButton::onGotFocus, note("got"));
    optGame.connect(&forms::OptionButton::onLostFocus, note("lost"));
    optOther.connect(&forms::OptionButton::onClick, note("other click"));
    txtPages.onGotFocus = [] { g_ev.push_back("txt got"); };
  }
};

TEST_F(Controls, ArrowKeysMoveWithinTheOptionGroupAndSwitchOnTheButtonTheyReach) {
  enum Setup {
    Plain,
    Disabled,  // the button named by `other` is disabled
    Hidden,    // ... hidden
    TabFirst,  // ... comes right after button 0 in the tab order
    Alone      // every button but the start is disabled
  };
  // clang-format off
  struct Case {
    const char* what;
    int start;
    Qt::Key key;
    Setup setup;
    int other;
    int reached;
  } cases[] = {
      {"Down to the next", 0, Qt::Key_Down, Plain, -1, 1},
      {"Right to the next", 1, Qt::Key_Right, Plain, -1, 2},
      {"Up to the previous", 2, Qt::Key_Up, Plain, -1, 1},
      {"Left to the previous", 1, Qt::Key_Left, Plain, -1, 0},
      {"Down from the last round to the first", 3, Qt::Key_Down, Plain, -1, 0},
      {"Right from the last round to the first", 3, Qt::Key_Right, Plain, -1, 0},
      {"Up from the first round to the last", 0, Qt::Key_Up, Plain, -1, 3},
      {"Left from the first round to the last", 0, Qt::Key_Left, Plain, -1, 3},
      {"Down past a disabled button", 0, Qt::Key_Down, Disabled, 1, 2},
      {"Down past a hidden button", 0, Qt::Key_Down, Hidden, 1, 2},
      {"Up round the end past a disabled button", 0, Qt::Key_Up, Disabled, 3, 2},
      {"Down in the tab order", 0, Qt::Key_Down, TabFirst, 3, 3},
      {"Down with no other button to go to", 2, Qt::Key_Down, Alone, -1, 2},
  };
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    frmOptionGroup& f = forms::form<frmOptionGroup>();
    if (c.setup == Disabled) f.optGame(c.other).setEnabled(false);
    if (c.setup == Hidden) f.optGame(c.other).setVisible(false);
    if (c.setup == TabFirst) f.optGame(c.other).setTabIndex(f.optGame(0).tabIndex());
    if (c.setup == Alone)
      for (int i : f.optGame.indexes())
        if (i != c.start) f.optGame(i).setEnabled(false);
    showAndWait(f);
    f.optGame(c.start).setValue(true);
    f.optGame(c.start).setFocus();
    QCoreApplication::processEvents();
    take();
    QTest::keyClick(widgetOf(f.optGame(c.start)), c.key);
    QCoreApplication::processEvents();
    const std::string from = std::to_string(c.start), to = std::to_string(c.reached);
    const Log moved{"lost " + from, "got " + to, "click " + to};
    const Log expected = c.reached == c.start ? Log{} : moved;
    EXPECT_EQ(take(), expected);
    EXPECT_EQ(f.activeControl(), &f.optGame(c.reached));
    for (int i : f.optGame.indexes()) EXPECT_EQ(f.optGame(i).value(), i == c.reached) << i;
    EXPECT_TRUE(f.optOther(0).value()) << "the other frame's group stays as it was";
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
}

TEST_F(Controls, TextBoxChangeOnlyOnARealChange) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  f.txtName.setText("abc");
  EXPECT_EQ(take(), (Log{"txt change"}));
  f.txtName.setText("abc");
  EXPECT_EQ(take(), Log{});
  f.txtName.setFocus();
  QTest::keyClick(widgetOf(f.txtName), Qt::Key_End);
  QTest::keyClick(widgetOf(f.txtName), Qt::Key_D);
  EXPECT_EQ(take(), (Log{"txt change"}));
  EXPECT_EQ(f.txtName.text(), "abcd");
}

TEST_F(Controls, TextBoxMaxLengthZeroMeansNoneAndCodeTextIsCut) {
  frmControls& f = forms::form<frmControls>();
  EXPECT_EQ(f.txtName.maxLength(), 0);
  std::string longText(40000, 'x');
  f.txtName.setText(longText);
  EXPECT_EQ(f.txtName.text().size(), 40000u);
  f.txtName.setMaxLength(2);
  f.txtName.setText("12345");
  EXPECT_EQ(f.txtName.text(), "12");
  showAndWait(f);
  f.txtName.setFocus();
  QTest::keyClick(widgetOf(f.txtName), Qt::Key_9);
  EXPECT_EQ(f.txtName.text(), "12");
}

TEST_F(Controls, TextBoxSelectionProperties) {
  frmControls& f = forms::form<frmControls>();
  f.txtName.setText("hello world");
  f.txtName.setSelStart(6);
  f.txtName.setSelLength(5);
  EXPECT_EQ(f.txtName.selStart(), 6);
  EXPECT_EQ(f.txtName.selLength(), 5);
  EXPECT_EQ(f.txtName.selText(), "world");
  take();
  f.txtName.setSelText("there");
  EXPECT_EQ(f.txtName.text(), "hello there");
  EXPECT_EQ(take(), (Log{"txt change"}));
}

TEST_F(Controls, MultiLineTextKeepsCrLfAndChangesOnlyOnARealChange) {
  frmControls& f = forms::form<frmControls>();
  f.txtSolutions.setText("123\r\n456\r\n");
  EXPECT_EQ(f.txtSolutions.text(), "123\r\n456\r\n");
  EXPECT_EQ(take(), (Log{"multi change"}));
  f.txtSolutions.setText("123\r\n456\r\n");
  EXPECT_EQ(take(), Log{});
  // Positions count CR LF as two characters.
  f.txtSolutions.setSelStart(5);
  f.txtSolutions.setSelLength(3);
  EXPECT_EQ(f.txtSolutions.selText(), "456");
  EXPECT_EQ(f.txtSolutions.selStart(), 5);
}

// A right click through the window at a point of a box opens the box's own menu; its Paste is
// clicked when it can be. *offered tells whether it could.
void pasteByContextMenu(QWindow* window, QPoint at, bool* offered) {
  bool menuShown = false;
  QTimer poll;
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    poll.stop();
    menuShown = true;
    for (QAction* a : menu->actions())
      if (a->text().startsWith(QStringLiteral("&Paste"))) {
        *offered = a->isEnabled();
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
      }
    if (menu->isVisible()) menu->close();
  });
  poll.start(5);
  QTest::mouseClick(window, Qt::RightButton, {}, at);
  ASSERT_TRUE(QTest::qWaitFor([&] { return menuShown; }, kWaitLimitMs));
}

// A paste into the multi-line box by Ctrl+V, by the context menu's Paste or by a middle click.
// A clipboard that brings no text (as X11 has it at a fresh login: data with no format at all)
// leaves the box as it was; a text is inserted at the cursor, its CR LF line ends kept.
TEST_F(Controls, AMultiLinePasteOfNoTextLeavesTheBoxAndATextIsInserted) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  // clang-format off
  struct Clip {
    const char* name;
    std::function<QMimeData*()> data;  // nullptr: the clipboard cleared
    std::string inserted;              // "" nothing
  } clips[] = {
      {"data with no format", [] { return new QMimeData; }, ""},
      {"a cleared clipboard", nullptr, ""},
      {"an empty text", [] { auto* d = new QMimeData; d->setText(QString()); return d; }, ""},
      {"an image", [] { auto* d = new QMimeData; d->setImageData(QImage(2, 2, QImage::Format_RGB32)); return d; }, ""},
      {"a text", [] { auto* d = new QMimeData; d->setText(QStringLiteral("12\r\n34")); return d; }, "12\r\n34"},
  };
  // clang-format on
  enum class Way {
    CtrlV,
    ContextMenu,
    MiddleClick
  };
  const std::pair<Way, const char*> ways[] = {
      {Way::CtrlV, "Ctrl+V"}, {Way::ContextMenu, "the context menu's Paste"}, {Way::MiddleClick, "a middle click"}};
  const std::string kept = "kept\r\nlines";
  for (const Clip& clip : clips) {
    for (auto [way, wayName] : ways) {
      SCOPED_TRACE(std::string(clip.name) + " pasted by " + wayName);
      frmControls& f = forms::form<frmControls>();
      showAndWait(f);
      f.txtSolutions.setText(kept);
      f.txtSolutions.setFocus();
      f.txtSolutions.setSelStart(int32_t(kept.size()));
      QCoreApplication::processEvents();
      for (QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
        if (mode == QClipboard::Selection && !clipboard->supportsSelection()) continue;
        if (clip.data)
          clipboard->setMimeData(clip.data(), mode);
        else
          clipboard->clear(mode);
      }
      take();
      bool pasteOffered = false;
      auto* area = static_cast<QAbstractScrollArea*>(widgetOf(f.txtSolutions));
      switch (way) {
        case Way::CtrlV: forms::testing::keyPress(f.txtSolutions, 'V', forms::vbCtrlMask); break;
        case Way::ContextMenu: {
          QWindow* window = windowOf(f)->windowHandle();
          const QPoint at = window->mapFromGlobal(area->viewport()->mapToGlobal(QPoint(10, 10)));
          pasteByContextMenu(window, at, &pasteOffered);
          EXPECT_EQ(pasteOffered, !clip.inserted.empty());
          break;
        }
        case Way::MiddleClick: forms::testing::click(f.txtSolutions, 10, 10, 4); break;
      }
      QCoreApplication::processEvents();
      // A middle click pastes the selection, where the platform has one, at the point clicked.
      const bool pastes = !clip.inserted.empty() && (way != Way::MiddleClick || clipboard->supportsSelection());
      if (!pastes) {
        EXPECT_EQ(f.txtSolutions.text(), kept);
        EXPECT_EQ(take(), Log{});
      } else if (way == Way::MiddleClick) {
        EXPECT_NE(f.txtSolutions.text().find(clip.inserted), std::string::npos) << f.txtSolutions.text();
        EXPECT_EQ(take(), (Log{"multi change"}));
      } else {
        EXPECT_EQ(f.txtSolutions.text(), kept + clip.inserted);
        EXPECT_EQ(take(), (Log{"multi change"}));
      }
      forms::testing::resetForms();
      QCoreApplication::processEvents();
    }
  }
  clipboard->clear();
}

// How a person puts a text into a one-line edit: Ctrl+V through the window, the edit's own
// context menu's Paste, a middle click (the selection, where the platform has one), a drop at
// the end of its text, or an input method committing it.
enum class PasteWay {
  CtrlV,
  ContextMenu,
  MiddleClick,
  Drop,
  InputMethod
};
const char* nameOf(PasteWay way) {
  switch (way) {
    case PasteWay::CtrlV: return "Ctrl+V";
    case PasteWay::ContextMenu: return "the context menu's Paste";
    case PasteWay::MiddleClick: return "a middle click";
    case PasteWay::Drop: return "a drop";
    case PasteWay::InputMethod: return "an input method's commit";
  }
  return "";
}

// The last `selected` characters of the edit are selected first: a paste or a commit replaces
// them (a drop and a middle click put the text at their point).
void pasteInto(QLineEdit* edit, PasteWay way, const QString& text, int selected = 0) {
  QClipboard* clipboard = QGuiApplication::clipboard();
  clipboard->setText(text, QClipboard::Clipboard);
  if (clipboard->supportsSelection()) clipboard->setText(text, QClipboard::Selection);
  edit->setFocus();
  edit->end(false);
  edit->cursorBackward(true, selected);
  QCoreApplication::processEvents();
  QWindow* window = edit->window()->windowHandle();
  const QPoint end(edit->width() - 3, edit->height() / 2);
  const QPoint inWindow = window->mapFromGlobal(edit->mapToGlobal(end));
  switch (way) {
    case PasteWay::CtrlV: QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier); break;
    case PasteWay::ContextMenu: {
      bool offered = false;
      pasteByContextMenu(window, inWindow, &offered);
      break;
    }
    case PasteWay::MiddleClick: QTest::mouseClick(window, Qt::MiddleButton, {}, inWindow); break;
    case PasteWay::Drop: EXPECT_TRUE(dropText(edit, end, text)); break;
    case PasteWay::InputMethod: {
      QInputMethodEvent commit;
      commit.setCommitString(text);
      QApplication::sendEvent(edit, &commit);
      break;
    }
  }
  QCoreApplication::processEvents();
}

// A one-line box (a text box, a combo box's edit field, the input box) takes a paste, a drop or
// an input method's commit only up to the first NUL or line break of its text, whichever that
// is, as a classic one-line edit does: the text read is the text shown, and a name never ends
// at a NUL the box shows as nothing. A middle click pastes only where the platform has a
// selection (not offscreen). In a text box one short of its limit, a paste or a commit that
// replaces a selection of two gets what fits in its place: three characters.
TEST_F(Controls, AOneLineBoxTakesAPasteOrADropUpToItsFirstNulOrLineBreak) {
  enum class Box {
    Text,
    NearlyFull,
    Combo,
    Input
  };
  const std::pair<Box, const char*> boxes[] = {
      {Box::Text, "a text box"},
      {Box::NearlyFull, "a nearly full text box, its selection replaced"},
      {Box::Combo, "a combo box"},
      {Box::Input, "the input box"},
  };
  // clang-format off
  const struct {
    const char* name;
    std::string text;
    const char* taken;
  } clips[] = {
      {"CR", "two\rlines", "two"}, {"LF", "two\nlines", "two"}, {"CR LF", "two\r\nlines", "two"},
      {"a break first", "\r\nlines", ""}, {"no break", "one line", "one line"},
      {"NUL", std::string("nul12\0tail", 10), "nul12"}, {"a NUL first", std::string("\0tail", 5), ""},
      {"a NUL before a break", std::string("a\0b\nc", 5), "a"},
  };
  // clang-format on
  const bool selection = QGuiApplication::clipboard()->supportsSelection();
  for (auto [box, boxName] : boxes) {
    for (PasteWay way : {PasteWay::CtrlV, PasteWay::ContextMenu, PasteWay::MiddleClick, PasteWay::Drop,
                         PasteWay::InputMethod}) {
      // A drop and a middle click replace no selection.
      const bool replaces = way != PasteWay::Drop && way != PasteWay::MiddleClick;
      if (box == Box::NearlyFull && !replaces) continue;
      for (const auto& clip : clips) {
        SCOPED_TRACE(std::string(boxName) + ", " + nameOf(way) + ", " + clip.name);
        std::string taken = way == PasteWay::MiddleClick && !selection ? "" : clip.taken;
        if (box == Box::NearlyFull) {
          if (taken.empty()) continue;  // only the texts that bring something in its place
          taken = taken.substr(0, 3);
        }
        const std::string expected = "ab" + taken;
        frmControls& f = forms::form<frmControls>();
        showAndWait(f);
        std::string read, shown;
        switch (box) {
          case Box::Text: {
            f.txtName.setText("ab");
            take();
            auto* edit = static_cast<QLineEdit*>(widgetOf(f.txtName));
            pasteInto(edit, way, QString::fromStdString(clip.text));
            read = f.txtName.text();
            shown = edit->displayText().toStdString();
            EXPECT_EQ(take(), taken.empty() ? Log{} : Log{"txt change"});
            break;
          }
          case Box::NearlyFull: {
            f.txtName.setText("abXY");
            f.txtName.setMaxLength(5);
            take();
            auto* edit = static_cast<QLineEdit*>(widgetOf(f.txtName));
            pasteInto(edit, way, QString::fromStdString(clip.text), 2);
            read = f.txtName.text();
            shown = edit->displayText().toStdString();
            EXPECT_EQ(take(), Log{"txt change"});
            break;
          }
          case Box::Combo: {
            f.cmbFileTypes.setText("ab");
            take();
            QLineEdit* edit = static_cast<QComboBox*>(widgetOf(f.cmbFileTypes))->lineEdit();
            pasteInto(edit, way, QString::fromStdString(clip.text));
            read = f.cmbFileTypes.text();
            shown = edit->displayText().toStdString();
            EXPECT_EQ(take(), taken.empty() ? Log{} : Log{"cmb change " + expected});
            break;
          }
          case Box::Input: {
            // Whatever stands, the box is closed: a failing step must not leave it waiting.
            bool acted = false;
            forms::testing::Ticker poll(5, [&] {
              QWidget* modal = QApplication::activeModalWidget();
              if (acted || modal == nullptr || !forms::testing::waitingForInput()) return;
              acted = true;
              auto* dialog = qobject_cast<QInputDialog*>(modal);
              QLineEdit* edit = dialog ? dialog->findChild<QLineEdit*>() : nullptr;
              if (edit == nullptr) {
                ADD_FAILURE() << "no input box with a line to paste into";
                modal->close();
                return;
              }
              pasteInto(edit, way, QString::fromStdString(clip.text));
              shown = edit->displayText().toStdString();
              QTest::keyClick(dialog->windowHandle(), Qt::Key_Return);
            });
            read = forms::InputBox("Enter desired text:", std::nullopt, "ab");
            EXPECT_TRUE(acted) << "the input box never waited for input";
            break;
          }
        }
        EXPECT_EQ(read, expected);
        EXPECT_EQ(shown, expected);
        forms::testing::resetForms();
        QCoreApplication::processEvents();
      }
    }
  }
  QGuiApplication::clipboard()->clear();
}

// The limit counts what is typed or pasted: typing stops at it and a paste is cut to what fits
// at the cursor. Text put there while the box had no limit stays whole under a new one; it can
// be shortened or replaced, but not lengthened.
TEST_F(Controls, ATextBoxLimitStopsTypingAndPastingButKeepsALongerTextPutByCode) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  auto* edit = static_cast<QLineEdit*>(widgetOf(f.txtName));
  QWindow* window = windowOf(f)->windowHandle();
  f.txtName.setMaxLength(5);
  f.txtName.setFocus();
  for (char c : std::string("abcdefg")) QTest::keyClick(window, c);
  EXPECT_EQ(f.txtName.text(), "abcde");
  f.txtName.setText("ab");
  f.txtName.setSelStart(1);
  QGuiApplication::clipboard()->setText("12345");
  QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.txtName.text(), "a123b") << "the paste, cut to fit at the cursor";
  EXPECT_EQ(f.txtName.selStart(), 4);

  f.txtName.setMaxLength(0);
  f.txtName.setText("long name");
  f.txtName.setMaxLength(5);
  EXPECT_EQ(f.txtName.text(), "long name") << "a new limit keeps the text";
  take();
  f.txtName.setSelStart(9);
  QTest::keyClick(window, Qt::Key_X);
  QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.txtName.text(), "long name") << "nothing added beyond the limit";
  EXPECT_EQ(take(), Log{});
  f.txtName.setSelStart(4);
  f.txtName.setSelLength(1);
  QTest::keyClick(window, Qt::Key_X);
  EXPECT_EQ(f.txtName.text(), "longname") << "a character replaced loses it, nothing comes";
  EXPECT_EQ(f.txtName.selStart(), 4);
  QTest::keyClick(window, Qt::Key_Backspace);
  EXPECT_EQ(f.txtName.text(), "lonname");
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.txtName.text(), "12345") << "all of it replaced by a paste cut to the limit";
  EXPECT_EQ(edit->displayText().toStdString(), "12345");
  QGuiApplication::clipboard()->clear();
}

// A paste is one undo step, whatever route it comes by, and no paste clears the history: the
// box undoes and redoes as a plain QLineEdit does (with the same limit), step by step.
TEST_F(Controls, APasteIntoAOneLineBoxIsOneUndoStepAsInAPlainLineEdit) {
  enum Act {
    Type,
    Paste,
    MenuPaste,
    Undo,
    Redo,
    SelectLeft,
    Backspace,
    SelectAll
  };
  struct Step {
    Act act;
    const char* text = "";  // typed or pasted
  };
  // clang-format off
  const struct {
    const char* name;
    int limit;
    std::vector<Step> steps;
  } cases[] = {
      {"typed, pasted, undone", 0, {{Type, "abc"}, {Paste, "XYZ"}, {Undo}, {Undo}, {Redo}, {Redo}}},
      {"typed after a paste", 0, {{Type, "abc"}, {Paste, "XYZ"}, {Type, "q"}, {Undo}, {Undo}, {Undo}}},
      {"pasted over a selection", 0, {{Type, "abc"}, {SelectLeft}, {Paste, "XYZ"}, {Undo}, {Undo}}},
      {"pasted into an emptied box", 0, {{Type, "a"}, {Backspace}, {Paste, "XY"}, {Undo}, {Undo}, {Undo}}},
      {"pasted into a box emptied by a selection", 0,
       {{Type, "ab"}, {SelectAll}, {Backspace}, {Paste, "XY"}, {Undo}, {Undo}, {Undo}}},
      {"pasted first", 0, {{Paste, "XYZ"}, {Undo}, {Redo}, {Type, "q"}, {Undo}}},
      {"two pastes", 0, {{Paste, "ab"}, {Paste, "cd"}, {Undo}, {Undo}, {Redo}}},
      {"the menu's Paste", 0, {{Type, "abc"}, {MenuPaste, "XYZ"}, {Undo}, {Undo}}},
      {"a paste cut to the limit", 5, {{Type, "abc"}, {Paste, "XYZ"}, {Undo}, {Undo}, {Redo}, {Redo}}},
      {"a paste that finds no room", 3, {{Type, "abc"}, {Paste, "XYZ"}, {Undo}, {Redo}}},
  };
  // clang-format on
  QClipboard* clipboard = QGuiApplication::clipboard();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    frmControls& f = forms::form<frmControls>();
    showAndWait(f);
    f.txtName.setMaxLength(c.limit);
    auto* edit = static_cast<QLineEdit*>(widgetOf(f.txtName));
    QLineEdit plain;
    if (c.limit > 0) plain.setMaxLength(c.limit);
    // The box's text and caret after each step, and those of the plain edit.
    std::vector<std::pair<std::string, int>> steps, plainSteps;
    for (QLineEdit* e : {edit, &plain}) {
      e->setFocus();
      for (const Step& step : c.steps) {
        const QString text = QString::fromUtf8(step.text);
        switch (step.act) {
          case Type: QTest::keyClicks(e, text); break;
          case Paste:
            clipboard->setText(text);
            QTest::keyClick(e, Qt::Key_V, Qt::ControlModifier);
            break;
          case MenuPaste: {
            clipboard->setText(text);
            if (e == &plain) {
              plain.paste();  // what the plain edit's menu does
            } else {
              bool offered = false;
              QWindow* window = windowOf(f)->windowHandle();
              pasteByContextMenu(window, window->mapFromGlobal(e->mapToGlobal(QPoint(5, 5))), &offered);
              EXPECT_TRUE(offered);
            }
            break;
          }
          case Undo: QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier); break;
          case Redo: QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); break;
          case SelectLeft: QTest::keyClick(e, Qt::Key_Left, Qt::ShiftModifier); break;
          case Backspace: QTest::keyClick(e, Qt::Key_Backspace); break;
          case SelectAll: QTest::keyClick(e, Qt::Key_A, Qt::ControlModifier); break;
        }
        QCoreApplication::processEvents();
        if (e == edit) {
          steps.push_back({edit->text().toStdString(), edit->cursorPosition()});
        } else {
          const size_t i = plainSteps.size();
          plainSteps.push_back({plain.text().toStdString(), plain.cursorPosition()});
          ASSERT_LT(i, steps.size());
          EXPECT_EQ(steps[i], plainSteps[i]) << "after step " << i + 1;
        }
      }
    }
    EXPECT_EQ(f.txtName.text(), plain.text().toStdString());
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
  clipboard->clear();
}

// An insert at the caret never touches the text after it, also in a box holding more than its
// limit (a name from a list), and an edit with room left is not cut at all.
TEST_F(Controls, ABoxLimitCutsOnlyWhatIsInsertedAtTheCaret) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  auto* edit = static_cast<QLineEdit*>(widgetOf(f.txtName));
  QWindow* window = windowOf(f)->windowHandle();
  QClipboard* clipboard = QGuiApplication::clipboard();
  f.txtName.setText(std::string(70, 'n'));
  f.txtName.setMaxLength(10);
  f.txtName.setFocus();
  QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
  for (char c : std::string("game.sdk")) QTest::keyClick(window, c);
  EXPECT_EQ(f.txtName.text(), "game.sdk");
  f.txtName.setSelStart(4);
  clipboard->setText(QStringLiteral(".old"));
  QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(f.txtName.text(), "game.o.sdk");
  EXPECT_EQ(f.txtName.selStart(), 6);
  QTest::keyClick(window, Qt::Key_X);
  EXPECT_EQ(f.txtName.text(), "game.o.sdk") << "typing at the limit adds nothing";

  // With room left, typing, a paste, a drop and a commit go in whole.
  f.txtName.setText("ab");
  f.txtName.setSelStart(1);
  for (char c : std::string("12")) QTest::keyClick(window, c);
  clipboard->setText(QStringLiteral("34"));
  QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
  QInputMethodEvent commit;
  commit.setCommitString(QStringLiteral("5"));
  QApplication::sendEvent(edit, &commit);
  EXPECT_EQ(f.txtName.text(), "a12345b");
  EXPECT_EQ(f.txtName.selStart(), 6);
  // An input method's commit is cut to what fits, as a paste is.
  f.txtName.setMaxLength(9);
  QInputMethodEvent longer;
  longer.setCommitString(QStringLiteral("6789"));
  QApplication::sendEvent(edit, &longer);
  EXPECT_EQ(f.txtName.text(), "a1234567b");
  // The selection a commit replaces makes room, as it does for a paste: a box one short of its
  // limit takes in place of three characters the four that fit.
  f.txtName.setMaxLength(10);
  for (bool paste : {true, false}) {
    SCOPED_TRACE(paste ? "a paste" : "an input method's commit");
    f.txtName.setText("a1234567b");
    f.txtName.setSelStart(2);
    f.txtName.setSelLength(3);
    if (paste) {
      clipboard->setText(QStringLiteral("WXYZ!"));
      QTest::keyClick(window, Qt::Key_V, Qt::ControlModifier);
    } else {
      QInputMethodEvent replacing;
      replacing.setCommitString(QStringLiteral("WXYZ!"));
      QApplication::sendEvent(edit, &replacing);
    }
    EXPECT_EQ(f.txtName.text(), "a1WXYZ567b");
    EXPECT_EQ(f.txtName.selStart(), 6);
  }
  clipboard->clear();
}

// SelText replaces the selection with what fits the limit and never cuts the text around it;
// a box that code filled beyond its limit takes it whole.
TEST_F(Controls, SelTextInAOneLineBoxKeepsTheTextAroundIt) {
  // clang-format off
  const struct {
    const char* text;
    int limit, start, length;
    const char* inserted;
    const char* result;
  } rows[] = {
      {"long name", 5, 0, 0, "X", "Xlong name"},
      {"long name", 5, 4, 1, "XY", "longXYname"},
      {"abc", 5, 0, 0, "WXYZ", "WXabc"},
      {"abcde", 5, 1, 3, "12345", "a123e"},
      {"abcde", 5, 5, 0, "f", "abcde"},
      {"abc", 0, 1, 1, "1234567", "a1234567c"},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(std::string(r.text) + " / " + r.inserted);
    frmControls& f = forms::form<frmControls>();
    f.txtName.setMaxLength(0);
    f.txtName.setText(r.text);
    f.txtName.setMaxLength(r.limit);
    f.txtName.setSelStart(r.start);
    f.txtName.setSelLength(r.length);
    f.txtName.setSelText(r.inserted);
    EXPECT_EQ(f.txtName.text(), r.result);
    forms::testing::resetForms();
  }
}

// Setting a box's limit, lock, alignment or scroll bars keeps its caret, its selection and its
// undo history, in a one-line and in a multi-line box.
TEST_F(Controls, SettingALimitLockOrAlignmentKeepsTheCaretAndTheSelection) {
  const std::pair<const char*, std::function<void(forms::TextBox&)>> setters[] = {
      {"a limit below the text", [](forms::TextBox& b) { b.setMaxLength(5); }},
      {"a limit above the text", [](forms::TextBox& b) { b.setMaxLength(60); }},
      {"no limit", [](forms::TextBox& b) { b.setMaxLength(0); }},
      {"the same limit again", [](forms::TextBox& b) { b.setMaxLength(b.maxLength()); }},
      {"the lock", [](forms::TextBox& b) { b.setLocked(true); }},
      {"the alignment", [](forms::TextBox& b) { b.setAlignment(2); }},
      {"the scroll bars", [](forms::TextBox& b) { b.setScrollBars(2); }},
  };
  for (bool multi : {false, true}) {
    for (const auto& [name, set] : setters) {
      for (auto [start, length] : {std::pair{3, 0}, std::pair{3, 4}}) {
        SCOPED_TRACE(std::string(multi ? "multi-line, " : "one-line, ") + name + ", selection " +
                     std::to_string(length));
        frmControls& f = forms::form<frmControls>();
        showAndWait(f);
        forms::TextBox& box = multi ? f.txtSolutions : f.txtName;
        box.setMaxLength(0);
        box.setText("a long name");
        box.setFocus();
        QWidget* w = widgetOf(box);
        QTest::keyClick(w, Qt::Key_End);
        QTest::keyClicks(w, QStringLiteral("!"));
        box.setSelStart(start);
        box.setSelLength(length);
        set(box);
        EXPECT_EQ(box.selStart(), start);
        EXPECT_EQ(box.selLength(), length);
        if (!multi) {
          box.setLocked(false);
          QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
          EXPECT_EQ(box.text(), "a long name") << "the typing is still undone";
        }
        forms::testing::resetForms();
        QCoreApplication::processEvents();
      }
    }
  }
}

// A drop that a one-line box cuts (at a NUL or line break, or at its limit) is a copy, so the
// box it came from keeps its text; a drop the box takes whole stays what the source proposed.
TEST_F(Controls, ADropAOneLineBoxCutsIsACopy) {
  // clang-format off
  const struct {
    const char* name;
    const char* text;
    int limit;
    const char* taken;
    Qt::DropAction action;
  } rows[] = {
      {"taken whole", "12", 0, "ab12", Qt::MoveAction},
      {"taken whole up to the limit", "12", 4, "ab12", Qt::MoveAction},
      {"cut at a line break", "12\r\n34", 0, "ab12", Qt::CopyAction},
      {"cut at the limit", "1234", 3, "ab1", Qt::CopyAction},
      {"two lines cut at the limit", "1234\r\n56", 2, "ab", Qt::CopyAction},
  };
  // clang-format on
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    frmControls& f = forms::form<frmControls>();
    showAndWait(f);
    f.txtName.setText("ab");
    f.txtName.setMaxLength(r.limit);
    auto* edit = static_cast<QLineEdit*>(widgetOf(f.txtName));
    // As a drag from the multi-line box comes: a move proposed, a copy allowed. (Offscreen the
    // platform proposes a copy unless Shift is held.)
    QMimeData data;
    data.setText(QString::fromUtf8(r.text));
    const QPoint end(edit->width() - 3, edit->height() / 2);
    const Qt::DropActions actions = Qt::CopyAction | Qt::MoveAction;
    QDragEnterEvent enter(end, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(edit, &enter);
    QDragMoveEvent move(end, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    QApplication::sendEvent(edit, &move);
    QDropEvent drop(end, actions, &data, Qt::LeftButton, Qt::ShiftModifier);
    ASSERT_EQ(drop.proposedAction(), Qt::MoveAction);
    QApplication::sendEvent(edit, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(drop.dropAction(), r.action);
    EXPECT_EQ(f.txtName.text(), r.taken);
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
}

// A combo box sees its own key events for Ctrl+V before the paste: a KeyDown that takes the
// key keeps the paste from happening.
TEST_F(Controls, AComboBoxsKeyEventsComeBeforeItsPaste) {
  for (bool swallow : {false, true}) {
    SCOPED_TRACE(swallow ? "KeyDown takes Ctrl+V" : "KeyDown lets it pass");
    frmControls& f = forms::form<frmControls>();
    showAndWait(f);
    f.cmbFileTypes.setText("ab");
    f.cmbFileTypes.onKeyDown = [&](int16_t& KeyCode, int Shift) {
      g_ev.push_back("cmb keydown " + std::to_string(KeyCode) + " " + std::to_string(Shift) + " " +
                     f.cmbFileTypes.text());
      if (swallow && KeyCode == 'V') KeyCode = 0;
    };
    f.cmbFileTypes.onKeyPress = [&](int16_t& KeyAscii) {
      g_ev.push_back("cmb keypress " + std::to_string(KeyAscii) + " " + f.cmbFileTypes.text());
    };
    f.cmbFileTypes.setFocus();
    QLineEdit* edit = static_cast<QComboBox*>(widgetOf(f.cmbFileTypes))->lineEdit();
    edit->end(false);
    QCoreApplication::processEvents();
    take();
    QGuiApplication::clipboard()->setText(QStringLiteral("12\n34"));
    QTest::keyClick(windowOf(f)->windowHandle(), Qt::Key_V, Qt::ControlModifier);
    if (swallow) {
      EXPECT_EQ(f.cmbFileTypes.text(), "ab");
      EXPECT_EQ(take(), (Log{"cmb keydown 17 2 ab", "cmb keydown 86 2 ab"}));
    } else {
      EXPECT_EQ(f.cmbFileTypes.text(), "ab12");
      EXPECT_EQ(take(), (Log{"cmb keydown 17 2 ab", "cmb keydown 86 2 ab", "cmb keypress 22 ab",
                             "cmb change ab12"}));
    }
    forms::testing::resetForms();
    QCoreApplication::processEvents();
  }
  QGuiApplication::clipboard()->clear();
}

struct frmFocus : forms::Form {
  forms::TextBox txtMaxLinks{this};
  forms::TextBox txtOther{this};
  frmFocus() {
    move(0, 0, 6000, 3000);
    txtMaxLinks.move(0, 0, 100, 24);
    txtOther.move(0, 40, 100, 24);
    txtMaxLinks.setText("12");
    txtMaxLinks.onGotFocus = [this] {
      txtMaxLinks.setSelStart(0);
      txtMaxLinks.setSelLength(int32_t(txtMaxLinks.text().size()));
    };
  }
};

TEST_F(Controls, ASelectionMadeInGotFocusSurvivesAMouseClickFocus) {
  frmFocus& f = forms::form<frmFocus>();
  showAndWait(f);
  f.txtOther.setFocus();
  QTest::mouseClick(widgetOf(f.txtMaxLinks), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
  EXPECT_EQ(f.txtMaxLinks.selLength(), 2);
  // A later click inside the focused box places the cursor as usual.
  QTest::mouseClick(widgetOf(f.txtMaxLinks), Qt::LeftButton, Qt::NoModifier, QPoint(50, 10));
  EXPECT_EQ(f.txtMaxLinks.selLength(), 0);
}

TEST_F(Controls, ComboStaysAtMinusOneAfterFillingAndRaises380OutOfRange) {
  frmControls& f = forms::form<frmControls>();
  for (const char* t : {"Sudoku files (*.sdk)", "Text files (*.txt)", "All files (*.*)"}) f.cmbFileTypes.addItem(t);
  EXPECT_EQ(f.cmbFileTypes.listIndex(), -1);
  EXPECT_EQ(f.cmbFileTypes.listCount(), 3);
  EXPECT_EQ(take(), Log{});
  f.cmbFileTypes.setListIndex(1);
  EXPECT_EQ(take(), (Log{"cmb click 1"}));
  EXPECT_EQ(f.cmbFileTypes.text(), "Text files (*.txt)");
  f.cmbFileTypes.setListIndex(1);
  EXPECT_EQ(take(), Log{});
  try {
    f.cmbFileTypes.setListIndex(3);
    ADD_FAILURE() << "no error";
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 380);
  }
  EXPECT_EQ(f.cmbFileTypes.listIndex(), 1);
  f.cmbFileTypes.setText("*.alr");
  EXPECT_EQ(take(), (Log{"cmb change *.alr"}));
  f.cmbFileTypes.setText("*.alr");
  EXPECT_EQ(take(), Log{});
}

TEST_F(Controls, ComboUserSelectionClicksAndUserEditsChange) {
  frmControls& f = forms::form<frmControls>();
  f.cmbFileTypes.addItem("a");
  f.cmbFileTypes.addItem("b");
  showAndWait(f);
  f.cmbFileTypes.setFocus();
  QTest::keyClick(widgetOf(f.cmbFileTypes), Qt::Key_Down);
  EXPECT_EQ(take(), (Log{"cmb click 0"}));
  QLineEdit* edit = static_cast<QComboBox*>(widgetOf(f.cmbFileTypes))->lineEdit();
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClick(edit, Qt::Key_X);
  EXPECT_EQ(take(), (Log{"cmb change ax"}));
}

TEST_F(Controls, DropDownListSelectsByTextAndClears) {
  frmControls& f = forms::form<frmControls>();
  f.cmbList.addItem("c:");
  f.cmbList.addItem("/home");
  EXPECT_EQ(f.cmbList.text(), "");
  f.cmbList.setText("/home");
  EXPECT_EQ(take(), (Log{"list click 1"}));
  f.cmbList.removeItem(1);
  EXPECT_EQ(f.cmbList.listIndex(), -1);
  f.cmbList.clear();
  EXPECT_EQ(f.cmbList.listCount(), 0);
  EXPECT_THROW(f.cmbList.setListIndex(0), forms::RuntimeError);
}

TEST_F(Controls, ScrollBarOutOfRangeRaises380KeepsTheValueAndRaisesNothing) {
  frmControls& f = forms::form<frmControls>();
  f.hsbVolume.setValue(125);
  EXPECT_EQ(take(), (Log{"hsb change 125"}));
  f.hsbVolume.setValue(125);
  EXPECT_EQ(take(), Log{});
  for (int bad : {256, -1, 40000}) {
    try {
      f.hsbVolume.setValue(bad);
      ADD_FAILURE() << bad;
    } catch (const forms::RuntimeError& e) {
      EXPECT_EQ(e.number, 380);
    }
  }
  EXPECT_EQ(f.hsbVolume.value(), 125);
  EXPECT_EQ(take(), Log{});
}

TEST_F(Controls, ScrollBarScrollsWhileDraggingAndChangesOnceAtRelease) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  auto* bar = static_cast<QScrollBar*>(widgetOf(f.hsbVolume));
  bar->setSliderDown(true);
  emit bar->sliderPressed();
  bar->setSliderPosition(40);
  EXPECT_EQ(f.hsbVolume.value(), 40);
  bar->setSliderPosition(60);
  bar->setSliderDown(false);
  EXPECT_EQ(take(), (Log{"hsb scroll 40", "hsb scroll 60", "hsb change 60"}));
  // A page step with the track: one Change.
  bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
  EXPECT_EQ(take(), (Log{"hsb change 76"}));
  f.hsbVolume.setFocus();
  QTest::keyClick(bar, Qt::Key_Right);
  EXPECT_EQ(take(), (Log{"hsb change 77"}));
}

TEST_F(Controls, ScrollBarDraggedWithTheMouse) {
  frmControls& f = forms::form<frmControls>();
  showAndWait(f);
  QWidget* bar = widgetOf(f.hsbVolume);
  // The thumb starts at the left end, just after the arrow button.
  QTest::mousePress(bar, Qt::LeftButton, Qt::NoModifier, QPoint(22, 8));
  QTest::mouseMove(bar, QPoint(60, 8));
  QTest::mouseMove(bar, QPoint(100, 8));
  QTest::mouseRelease(bar, Qt::LeftButton, Qt::NoModifier, QPoint(100, 8));
  auto log = take();
  ASSERT_GE(log.size(), 2u);
  EXPECT_EQ(log.back(), "hsb change " + std::to_string(f.hsbVolume.value()));
  for (size_t i = 0; i + 1 < log.size(); ++i) EXPECT_EQ(log[i].rfind("hsb scroll", 0), 0u) << log[i];
}

TEST_F(Controls, LabelMnemonicsAndLineBreaks) {
  frmControls& f = forms::form<frmControls>();
  auto* label = static_cast<QLabel*>(widgetOf(f.lblCaption));
  f.lblCaption.setCaption("Fish && chips\rnext&line");
  // Without a buddy "&&" still shows "&"; CR breaks the line.
  EXPECT_EQ(label->text().toStdString(), "Fish & chips\nnextline");
  EXPECT_EQ(f.lblCaption.caption(), "Fish && chips\rnext&line");
}

TEST_F(Controls, LabelClickAndDblClickFromTheMouse) {
  frmControls& f = forms::form<frmControls>();
  f.lblCaption.setCaption("label");
  f.lblCaption.onClick = [] { g_ev.push_back("lbl click"); };
  f.lblCaption.onDblClick = [] { g_ev.push_back("lbl dblclick"); };
  f.lblCaption.onMouseDown = [](int b, int, float, float) { g_ev.push_back("lbl down " + std::to_string(b)); };
  showAndWait(f);
  QTest::mouseClick(widgetOf(f.lblCaption), Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
  EXPECT_EQ(take(), (Log{"lbl down 1", "lbl click"}));
}

struct frmBuddy : forms::Form {
  forms::Label Label1{this};
  forms::TextBox txtFileName{this};
  frmBuddy() {
    Label1.setCaption("File &Name:");
    Label1.move(0, 0, 80, 20);
    txtFileName.move(90, 0, 100, 24);
  }
};

TEST_F(Controls, LabelAccessKeyMovesTheFocusToTheNextControl) {
  frmBuddy& f = forms::form<frmBuddy>();
  showAndWait(f);
  auto* label = static_cast<QLabel*>(widgetOf(f.Label1));
  EXPECT_EQ(label->buddy(), widgetOf(f.txtFileName));
  QTest::keyClick(windowOf(f), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(f.activeControl(), &f.txtFileName);
}

TEST_F(Controls, TimerWithIntervalZeroNeverTicks) {
  frmControls& f = forms::form<frmControls>();
  int ticks = 0;
  f.tmrTick.onTimer = [&] { ++ticks; };
  f.tmrTick.setInterval(0);
  f.tmrTick.setEnabled(true);
  EXPECT_TRUE(forms::testing::letTicksPass(5));
  EXPECT_EQ(ticks, 0);
  f.tmrTick.setInterval(5);
  EXPECT_TRUE(QTest::qWaitFor([&] { return ticks > 0; }, kWaitLimitMs));
  f.tmrTick.setEnabled(false);
  int now = ticks;
  EXPECT_TRUE(forms::testing::letTicksPass(5));
  EXPECT_EQ(ticks, now);
}

TEST_F(Controls, TimersStopWhenTheirFormUnloads) {
  frmControls& f = forms::form<frmControls>();
  int ticks = 0;
  f.tmrTick.onTimer = [&] { ++ticks; };
  f.tmrTick.setInterval(5);
  forms::unload<frmControls>();
  EXPECT_TRUE(forms::testing::letTicksPass(5));
  EXPECT_EQ(ticks, 0);
}

TEST_F(Controls, PositionsKeepFractionsAndAllowNegativeX) {
  frmControls& f = forms::form<frmControls>();
  f.lblCaption.placeTwips(-45, 480, 1172, 270);
  EXPECT_FLOAT_EQ(f.lblCaption.left(), -3.0f);
  EXPECT_FLOAT_EQ(f.lblCaption.width(), 1172.0f / 15);
  EXPECT_EQ(widgetOf(f.lblCaption)->geometry(), QRect(-3, 32, 78, 18));
}

TEST_F(Controls, ArrayIndexesMayBeSparseAndMissingOnesRaise340) {
  frmControls& f = forms::form<frmControls>();
  forms::ControlArray<forms::CheckBox> chkUse(&f);
  chkUse.load(1, 3);
  chkUse.load(19);
  EXPECT_EQ(chkUse.count(), 4);
  EXPECT_EQ(chkUse.lBound(), 1);
  EXPECT_EQ(chkUse.uBound(), 19);
  EXPECT_EQ(chkUse(19).index(), 19);
  try {
    chkUse(4);
    ADD_FAILURE();
  } catch (const forms::RuntimeError& e) {
    EXPECT_EQ(e.number, 340);
  }
}

}  // namespace

namespace {

using namespace formstest;

struct frmHiddenKeys : forms::Form {
  forms::TextBox txtName{this};
  forms::CommandButton cmdKey{this};
  int clicks = 0;
  frmHiddenKeys() {
    txtName.move(0, 0, 100, 24);
    cmdKey.placeTwips(0, -450, 375, 375);
    cmdKey.setCaption("&N");
    cmdKey.setTakesFocus(false);
    cmdKey.onClick = [this] {
      ++clicks;
      cmdKey.setEnabled(false);
      cmdKey.setEnabled(true);
    };
  }
};

TEST_F(Controls, AButtonThatTakesNoFocusClicksOnItsAccessKeyAndLeavesTheFocusAlone) {
  frmHiddenKeys& f = forms::form<frmHiddenKeys>();
  showAndWait(f);
  f.txtName.setFocus();
  EXPECT_FALSE(f.cmdKey.takesFocus());
  QTest::keyClick(windowOf(f), Qt::Key_N, Qt::AltModifier);
  EXPECT_EQ(f.clicks, 1);
  EXPECT_EQ(f.activeControl(), &f.txtName);
  f.cmdKey.setTakesFocus(true);
  EXPECT_TRUE(f.cmdKey.takesFocus());
}

TEST_F(Controls, TheFormListsItsControlsInTheOrderTheyWereMade) {
  frmHiddenKeys& f = forms::form<frmHiddenKeys>();
  const std::vector<forms::Control*> all = f.controls();
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], &f.txtName);
  EXPECT_EQ(all[1], &f.cmdKey);
}

}  // namespace

// A text box in "Courier New" resolves to a fixed-pitch face (Liberation Mono through the
// font configuration's metric aliases), so text grids line up.
TEST_F(Controls, CourierNewResolvesToAFixedPitchFace) {
  frmControls& f = forms::form<frmControls>();
  f.txtSolutions.setFontName("Courier New");
  f.txtSolutions.setFontSize(8.4);
  const QFontInfo info(widgetOf(f.txtSolutions)->font());
  EXPECT_TRUE(info.fixedPitch()) << info.family().toStdString();
  EXPECT_EQ(QFontMetrics(widgetOf(f.txtSolutions)->font()).horizontalAdvance(QStringLiteral("i")),
            QFontMetrics(widgetOf(f.txtSolutions)->font()).horizontalAdvance(QStringLiteral("W")));
  forms::unload<frmControls>();
}
// A previewing form inside which a key reaches a check box in a frame: the check box ignores
// the letter, and the key climbs through the frame and the client area without reaching the
// form's KeyDown a second time.
struct frmFramedPreview : forms::Form {
  forms::Frame fraBox{this};
  forms::CheckBox chkInside{&fraBox};
  int keyDowns = 0;
  frmFramedPreview() {
    setKeyPreview(true);
    move(0, 0, 4000, 3000);
    fraBox.move(10, 10, 200, 100);
    chkInside.move(10, 20, 150, 24);
  }
  void Form_KeyDown(int16_t& KeyCode, int) override {
    if (KeyCode == 'Q') ++keyDowns;
  }
};

TEST_F(Controls, APreviewedKeyAControlIgnoresReachesTheFormOnce) {
  frmFramedPreview& f = forms::form<frmFramedPreview>();
  showAndWait(f);
  f.chkInside.setFocus();
  QTest::keyClick(widgetOf(f.chkInside), Qt::Key_Q);
  EXPECT_EQ(f.keyDowns, 1);
  forms::unload<frmFramedPreview>();
}
