// The program's own file dialog: a folder list and a drive list, a file list filtered by a
// type pattern, a name box that scrolls the list to the first name it matches, and the
// buttons OK, Help and Close. The caller sets the caption ("Open Game", "Save Game As" or
// "Save Solution(s) As Text File"), fills the type list, picks a type and the help context,
// shows it modally and reads MessageResult (1 OK, 2 otherwise), SelectedFileName and, for
// "Save Game As", GameFileName.
#pragma once

#include <cstdint>
#include <string>

#include "forms/controls.h"
#include "forms/filelists.h"
#include "forms/form.h"
#include "forms/runtime_error.h"

namespace CNST {

// The name box's text when the dialog last closed ("" at start).
extern std::string LastFileName;

// Back to the state before the first use of the dialog.
void ResetFileDialogState();

}  // namespace CNST

class frmFile : public forms::Form {
 public:
  frmFile();

  // In tab order: each label stands just before the control its access key reaches.
  forms::Label Label1{this};
  forms::TextBox txtFileName{this};
  forms::FileListBox filFiles{this};
  forms::Label Label2{this};
  forms::ComboBox cmbFileTypes{this};
  forms::Label Label4{this};
  forms::DirListBox dirDirectory{this};
  forms::Label Label3{this};
  forms::DriveListBox drvDrive{this};
  forms::CommandButton cmdOK{this};
  forms::CommandButton cmdHelp{this};
  forms::CommandButton cmdCancel{this};

  // The folder list's path ending in "/", and the extension OK gives a name without one.
  std::string FolderPath;
  std::string DefaultExtension;

  // --- Form events ---
  void Form_Load() override;
  void Form_Activate() override;
  void Form_Paint() override;
  void Form_Resize() override;
  void Form_Unload(int& Cancel) override;

  // --- Control events ---
  void dirDirectory_Change();
  void dirDirectory_OpenFailed(const forms::RuntimeError& Error);
  void drvDrive_Change();
  void cmbFileTypes_Click();
  void cmbFileTypes_Change();
  void txtFileName_Change();
  void txtFileName_GotFocus();
  void filFiles_Click();
  void filFiles_DblClick();
  void filFiles_KeyDown(int16_t& KeyCode, int Shift);
  void cmdOK_Click();
  void cmdHelp_Click();
  void cmdCancel_Click();

 private:
  void WireEvents();
  void DeleteSelectedFile();
  // Puts a name into the name box whole, however long: the box limits only what is typed or
  // pasted, so a long name taken from the list can still be opened or saved over.
  void ShowFileName(const std::string& name);
  bool restoringDrive_ = false;
};
