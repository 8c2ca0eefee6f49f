// frmFile: the window in which the user picks or types the folder to install into.
#pragma once

#include <string>

#include "forms/controls.h"
#include "forms/filelists.h"
#include "forms/form.h"
#include "forms/picturebox.h"
#include "forms/runtime_error.h"

namespace MORVCNST {

class frmFile : public forms::Form {
 public:
  frmFile();

  forms::Label Label3{this};
  forms::DriveListBox drvDrive{this};
  forms::Label Label4{this};
  forms::DirListBox dirDirectory{this};
  forms::Label Label1{this};
  forms::TextBox txtInstallFolder{this};
  forms::CommandButton cmdOK{this};
  forms::CommandButton cmdCancel{this};
  forms::PictureBox picInstructions{this};
  forms::Label Label7{&picInstructions};
  forms::Label lblDefaultFolderEntered{&picInstructions};

  // True while the load runs: folder-list events leave the text box alone.
  bool Loading = false;
  // The typed folder that Install checks.
  std::string FolderName;

  void Form_Load() override;
  void Form_KeyDown(int16_t& KeyCode, int Shift) override;
  void Form_Paint() override;
  void Form_Resize() override;

  void dirDirectory_Change();
  void dirDirectory_OpenFailed(const forms::RuntimeError& Error);
  void drvDrive_Change();
  void cmdOK_Click();
  void cmdCancel_Click();
  void txtInstallFolder_GotFocus();
};

// The typed folder with a leading "~" or "~/" made the home folder.
std::string ExpandHome(const std::string& folder);

}  // namespace MORVCNST
