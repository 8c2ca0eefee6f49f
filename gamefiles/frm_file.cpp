#include "gamefiles/frm_file.h"

#include "mainwindow/game_flow.h"

frmFile::frmFile() {
  setCaption("Open Game");
  setBorderStyle(3);
  move(0, 0, 6000, 4000);
  tmrAnswer.setInterval(1);
  tmrAnswer.setEnabled(false);
  tmrAnswer.onTimer = [this] { tmrAnswer_Timer(); };
}

void frmFile::Form_Load() {
  CNST::MessageResult = CNST::AnswerCancel;
  tmrAnswer.setEnabled(true);
}

// The modal loop is running: the queued answer is applied as the real OK or Close would, and
// the dialog unloads.
void frmFile::tmrAnswer_Timer() {
  tmrAnswer.setEnabled(false);
  Setup s;
  s.caption = caption();
  for (int i = 0; i < cmbFileTypes.listCount(); ++i) s.fileTypes.push_back(cmbFileTypes.list(i));
  s.listIndex = cmbFileTypes.listIndex();
  s.helpContext = helpContextID();
  s.helpButtonContext = cmdHelp.helpContextID();
  Shows().push_back(s);
  std::string answer;
  if (!QueuedAnswers().empty()) {
    answer = QueuedAnswers().front();
    QueuedAnswers().pop_front();
  }
  if (!answer.empty()) {
    CNST::SelectedFileName = answer;
    if (caption() == "Save Game As") CNST::GameFileName = answer;
    CNST::MessageResult = CNST::AnswerOk;
  }
  Unload();
}

std::deque<std::string>& frmFile::QueuedAnswers() {
  static std::deque<std::string> answers;
  return answers;
}

std::vector<frmFile::Setup>& frmFile::Shows() {
  static std::vector<Setup> shows;
  return shows;
}
