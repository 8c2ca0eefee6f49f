// The program's own file dialog.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "forms/controls.h"
#include "forms/form.h"

// stand-in until the real file dialog exists: the controls its callers set, and a modal show
// that returns at once with the answer a test queued (Close when none is queued).
class frmFile : public forms::Form {
 public:
  frmFile();
  forms::ComboBox cmbFileTypes{this};
  forms::CommandButton cmdHelp{this};
  forms::Timer tmrAnswer{this};

  void Form_Load() override;
  void tmrAnswer_Timer();

  // The answers of the next shows: a path answers OK with it, an empty one Close.
  static std::deque<std::string>& QueuedAnswers();
  // What the last show was set up with.
  struct Setup {
    std::string caption;
    std::vector<std::string> fileTypes;
    int listIndex = -1;
    int32_t helpContext = 0, helpButtonContext = 0;
  };
  static std::vector<Setup>& Shows();
};
