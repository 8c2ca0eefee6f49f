// Message and input boxes, through a seam that tests replace (forms::testing::ScriptedDialogs).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace forms {

// Buttons.
constexpr int vbOKOnly = 0;
constexpr int vbOKCancel = 1;
constexpr int vbYesNoCancel = 3;
constexpr int vbYesNo = 4;
// Icons.
constexpr int vbCritical = 16;
constexpr int vbQuestion = 32;
constexpr int vbExclamation = 48;
constexpr int vbInformation = 64;
// Default button.
constexpr int vbDefaultButton1 = 0;
constexpr int vbDefaultButton2 = 256;
constexpr int vbDefaultButton3 = 512;
// Answers.
constexpr int vbOK = 1;
constexpr int vbCancel = 2;
constexpr int vbYes = 6;
constexpr int vbNo = 7;

// The box implementation. The default one shows Qt boxes; tests install a scripted one.
class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual int msgBox(const std::string& prompt, int flags,
                     const std::optional<std::string>& title) = 0;
  // The text, or "" on Cancel.
  virtual std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                               const std::string& defaultText) = 0;
};

// Installs a box implementation; nullptr puts the real boxes back. Returns the previous one.
Dialogs* setDialogs(Dialogs* dialogs);
Dialogs& dialogs();

// A message box over the active form, application-modal: no other window takes input while
// it is up. Answers 1 OK, 2 Cancel, 6 Yes, 7 No. No title shows the program's title; "" an
// empty title. CR, CR LF and LF break lines; "&&" shows "&"; the text is plain. Esc or the
// close box answers 1 (OK only), 2 (with Cancel) or 7 (Yes/No).
int MsgBox(const std::string& prompt, int flags = vbOKOnly,
           const std::optional<std::string>& title = std::nullopt);
// An input box with OK and Cancel, application-modal as the message box; "" on Cancel.
std::string InputBox(const std::string& prompt, const std::optional<std::string>& title = std::nullopt,
                     const std::string& defaultText = {});

// What the real message box shows for a call (tests read it without showing a box).
struct MsgBoxLook {
  std::string text;            // as shown: line breaks as LF, "&&" collapsed
  std::string title;           // window title
  int buttons[3] = {0, 0, 0};  // answers of the buttons left to right (0: none)
  int buttonCount = 0;
  int defaultAnswer = 0;  // the answer Enter gives
  int escapeAnswer = 0;   // the answer Esc or the close box gives
  int icon = 0;           // 0, 16, 32, 48 or 64
};
MsgBoxLook msgBoxLook(const std::string& prompt, int flags, const std::optional<std::string>& title);

}  // namespace forms
