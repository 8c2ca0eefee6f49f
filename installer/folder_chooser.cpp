// The install-folder chooser: drive and folder lists, the typed folder, and the checks that
// make or accept it.
#include "installer/folder_chooser.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "forms/application.h"
#include "forms/files.h"
#include "forms/runtime_error.h"
#include "installer/installer_state.h"
#include "installer/message_box.h"

namespace MORVCNST {

namespace {

// Used as the line break inside message texts.
constexpr char CR = '\r';

// Rounds to the nearest whole value; in the default rounding mode a tie such as 240.5 goes to the
// even 240.
int32_t Px(float v) { return int32_t(std::nearbyint(v)); }

// The mount point the drive list shows for a path: its longest listed prefix.
std::string DriveOfPath(const forms::DriveListBox& drives, const std::string& path) {
  std::string best;
  for (int i = 0; i < drives.listCount(); ++i) {
    const std::string d = drives.list(i);
    // "/" matches every path, and the appended "/" stops "/mnt" from matching "/mntx". With drives
    // "/" and "/media/usb", the path "/media/usb/a" gives "/media/usb"; an empty list gives "".
    const bool prefix = d == "/" || path == d || path.rfind(d + "/", 0) == 0;
    if (prefix && d.size() > best.size()) best = d;
  }
  return best;
}

void ShowFolderMessage(const std::string& text, const std::string& title) {
  // Fills the shared message fields that ShowMessage reads, then shows the message.
  MessageText = text;
  MessageTitle = title;
  MessageFlags = 0x201;
  MessageHelpContext = 0;
  ShowMessage(1);
}

}  // namespace

std::string ExpandHome(const std::string& folder) {
  if (folder == "~") return HomeFolder();
  if (folder.rfind("~/", 0) == 0) {
    const std::string home = HomeFolder();
    // "~/games" with home "/home/u" gives "/home/u/games"; a home of "/" gives "/games" rather
    // than "//games". "~user" is returned unchanged.
    return (home == "/" ? "" : home) + folder.substr(1);
  }
  return folder;
}

frmFile::frmFile() {
  setCaption("Select folder to install Kestrovan");
  setBackColor(0xC0C0C0);
  setFontName("Arial");
  setFontSize(9);
  setFontBold(true);
  setBorderStyle(2);
  setControlBox(false);
  setMinButton(false);
  setMaxButton(false);
  // With key preview, Form_KeyDown sees the Alt shortcuts before the focused control does.
  setKeyPreview(true);
  setClientSize(7332, 5448);

  auto label = [](forms::Label& l, const char* text, float x, float y, float w, float h) {
    l.placeTwips(x, y, w, h);
    l.setCaption(text);
    l.setBackStyle(0);
    l.setFontName("Arial");
    l.setFontSize(9);
    l.setFontBold(true);
  };
  label(Label3, "Dri&ve:", 240, 105, 2415, 255);
  drvDrive.placeTwips(240, 360, 4095, 345);
  label(Label4, "&Folder:", 240, 945, 2415, 255);
  dirDirectory.placeTwips(240, 1200, 4095, 3150);
  label(Label1, "Install to folder:", 240, 4545, 2415, 255);
  txtInstallFolder.placeTwips(240, 4800, 6855, 360);
  txtInstallFolder.setText(DefaultInstallFolder());
  cmdOK.placeTwips(4680, 360, 2412, 375);
  cmdOK.setCaption("&Install");
  // As the default and cancel buttons, Enter runs Install and Escape runs Cancel.
  cmdOK.setDefault(true);
  cmdCancel.placeTwips(4680, 960, 2412, 375);
  cmdCancel.setCaption("&Cancel");
  cmdCancel.setCancel(true);
  picInstructions.placeTwips(4680, 1680, 2415, 2655);
  picInstructions.setBorderStyle(0);
  picInstructions.setBackColor(0xFF0000);
  label(Label7, "Please choose a folder in which to install Kestrovan.", 120, 120, 2055, 735);
  label(lblDefaultFolderEntered,
        "The default folder ~/Kestrovan may already be entered below but you may choose "
        "another or enter a new one if you like.",
        120, 1080, 2055, 1455);
  for (forms::Label* l : {&Label7, &lblDefaultFolderEntered}) {
    l->setForeColor(0xFFFFFF);
    l->setAlignment(2);
    l->setWordWrap(true);
  }
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &cmdOK, &cmdCancel, &txtInstallFolder, &drvDrive, &dirDirectory}) {
    c->setFontName("Arial");
    c->setFontSize(9);
    c->setFontBold(true);
  }

  drvDrive.onChange = [this] { drvDrive_Change(); };
  dirDirectory.onChange = [this] { dirDirectory_Change(); };
  // A click and a change in the folder list both copy its path into the text box.
  dirDirectory.onClick = [this] { dirDirectory_Change(); };
  dirDirectory.onOpenFailed = [this](const forms::RuntimeError& Error) { dirDirectory_OpenFailed(Error); };
  cmdOK.onClick = [this] { cmdOK_Click(); };
  cmdCancel.onClick = [this] { cmdCancel_Click(); };
  txtInstallFolder.onGotFocus = [this] { txtInstallFolder_GotFocus(); };
}

void frmFile::Form_Load() {
  // While this is set, dirDirectory_Change ignores the path changes that the load itself causes.
  Loading = true;
  const std::string home = HomeFolder();
  const std::string folder = DefaultInstallFolder();
  // A failing step puts both lists on the installer's folder, and the load goes on.
  auto step = [&](auto&& statement) {
    try {
      statement();
    } catch (const forms::RuntimeError&) {
      try {
        drvDrive.setDrive(SourceFolder);
      } catch (const forms::RuntimeError&) {
      }
      try {
        dirDirectory.setPath(SourceFolder);
      } catch (const forms::RuntimeError&) {
      }
    }
  };
  step([&] { PositionForm(*this); });
  step([&] { drvDrive.setDrive(home); });
  bool homeDrive = true;
  // If this comparison throws, homeDrive stays true and the default folder is tried anyway.
  step([&] { homeDrive = drvDrive.drive() == DriveOfPath(drvDrive, home); });
  if (homeDrive) {
    step([&] { dirDirectory.setPath(folder); });
    step([&] {
      // When the default folder could not be opened, the list's path differs from it, and the list
      // falls back to the home folder.
      if (dirDirectory.path() != folder) dirDirectory.setPath(home);
    });
  } else {
    step([&] { dirDirectory.setPath(SourceFolder); });
  }
  // This starts as the same answer Cancel gives, so closing the window any way other than a
  // successful Install reads as a cancel.
  MessageResult = 2;
  Loading = false;
}

void frmFile::dirDirectory_Change() {
  if (Loading) return;
  txtInstallFolder.setText(dirDirectory.path());
}

// A folder of the list that has gone, or an entry that is no folder: recorded, without a
// message; the list shows its open folder again and the text box keeps its folder.
void frmFile::dirDirectory_OpenFailed(const forms::RuntimeError& Error) {
  forms::Trap(LastErrorText, "Form File Folder Change", forms::TrapMode::Set).record(Error);
}

void frmFile::drvDrive_Change() {
  forms::Trap trap(LastErrorText, "Form File Drive Change", forms::TrapMode::Set);
  // On success the folder list follows the new drive; otherwise the error is shown.
  if (trap([&] { dirDirectory.setDrive(drvDrive.drive()); })) return;
  MessageText = "Drive not ready or not available.";
  MessageTitle = "Error";
  MessageFlags = 0x101;
  MessageHelpContext = 0;
  ShowMessage(1);
  try {
    // Puts the drive list back on the drive of the folder list's open folder so the two agree; a
    // failure here is ignored.
    drvDrive.setDrive(dirDirectory.path());
  } catch (const forms::RuntimeError&) {
  }
}

void frmFile::cmdOK_Click() {
  forms::Trap trap(LastErrorText, "cmdOK frmFile", forms::TrapMode::Append);
  bool refused = false, missing = false, accepted = false;
  // Any error thrown inside ends the whole check and is reported as a folder that cannot be made;
  // the three flags tell the other outcomes apart, and the messages below are checked in that
  // order.
  const bool ok = trap([&] {
    // 1.-2. The text box takes the focus; the typed folder without surrounding blanks.
    txtInstallFolder.setFocus();
    std::string name = txtInstallFolder.text();
    const size_t first = name.find_first_not_of(' ');
    // "  ~/games  " becomes "~/games"; a text of only blanks becomes empty.
    name = first == std::string::npos ? "" : name.substr(first, name.find_last_not_of(' ') - first + 1);
    FolderName = name;
    // 3. Nothing typed.
    if (FolderName.empty()) {
      missing = true;
      return;
    }
    FolderName = ExpandHome(FolderName);
    // 4. A trailing "/".
    if (FolderName.back() != '/') FolderName += '/';
    // 5. The folder, made one level deep when it is missing; a name that is not a whole
    // path cannot be made, and a folder that cannot be listed or entered is refused.
    if (FolderName.front() != '/') throw forms::RuntimeError::of(76);
    if (!forms::folderExists(FolderName)) {
      std::string bare = FolderName;
      while (bare.size() > 1 && bare.back() == '/') bare.pop_back();
      forms::mkDir(bare);
    }
    forms::checkFolderReadable(FolderName);
    // Installing into the installer's own folder would copy each file onto itself.
    std::error_code ec;
    // The error-code form does not throw; if either folder cannot be checked it returns false, and
    // the folder is accepted.
    if (!SourceFolder.empty() && std::filesystem::equivalent(FolderName, SourceFolder, ec)) {
      refused = true;
      return;
    }
    accepted = true;
  });
  if (!ok) {
    ShowFolderMessage(std::string("Unable to create the folder entered.") + CR + "Please choose another.",
                      "Folder error");
    return;
  }
  if (missing) {
    ShowFolderMessage("Please select or enter a folder name.", "Missing folder name");
    return;
  }
  if (refused) {
    ShowFolderMessage(std::string("This is the folder the installer runs from.") + CR +
                          "Please choose another.",
                      "Folder error");
    return;
  }
  if (accepted) {
    // 6. The answer.
    MessageResult = 1;
    // The stored folder always ends in "/".
    InstallFolder = FolderName;
    Unload();
  }
}

void frmFile::cmdCancel_Click() {
  MessageResult = 2;
  Unload();
}

void frmFile::txtInstallFolder_GotFocus() {
  txtInstallFolder.setSelStart(0);
  // Selecting the whole text means typing replaces the folder rather than adding to it.
  txtInstallFolder.setSelLength(int32_t(txtInstallFolder.text().size()));
}

void frmFile::Form_KeyDown(int16_t& KeyCode, int Shift) {
  // Shift must equal the Alt mask exactly, so Alt with Shift or Ctrl is ignored.
  if (Shift != forms::vbAltMask) return;
  forms::Control* target = nullptr;
  if (KeyCode == 'D') target = &dirDirectory;
  else if (KeyCode == 'V') target = &drvDrive;
  else if (KeyCode == 'N') target = &txtInstallFolder;
  if (target == nullptr) return;
  forms::DoEvents();
  // Pending events run first and may unload the window, so focus moves only if this same window is
  // still loaded.
  if (!forms::loaded<frmFile>() || &forms::form<frmFile>() != this) return;
  target->setFocus();
  // A KeyCode of 0 keeps the key from reaching the focused control.
  KeyCode = 0;
}

void frmFile::Form_Paint() {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&txtInstallFolder, &drvDrive, &dirDirectory})
    DrawSunkenFrame(*this, 2, Px(c->left()), Px(c->width()), Px(c->top()), Px(c->height()));
}

void frmFile::Form_Resize() {
  // Below these sizes the layout is left as built. Above them, the buttons and the instruction
  // panel are right-aligned 15 units from the edge, and the folder list and drive list widen up to
  // 15 units short of the panel.
  if (scaleWidth() > 490) {
    cmdOK.setLeft(float(scaleWidth() - cmdOK.width() - 15));
    cmdCancel.setLeft(cmdOK.left());
    picInstructions.setLeft(float(scaleWidth() - picInstructions.width() - 15));
    dirDirectory.setWidth(picInstructions.left() - dirDirectory.left() - 15);
    Label4.setWidth(dirDirectory.width());
    Label3.setWidth(dirDirectory.width());
    drvDrive.setWidth(dirDirectory.width());
    txtInstallFolder.setWidth(float(scaleWidth() - txtInstallFolder.left() - 15));
  }
  if (scaleHeight() > 360) {
    txtInstallFolder.setTop(float(scaleHeight() - txtInstallFolder.height() - 15));
    Label1.setTop(txtInstallFolder.top() - 17);
    // The folder list grows down to 10 units above the label that sits 17 units over the text box.
    dirDirectory.setHeight(Label1.top() - dirDirectory.top() - 10);
  }
  refresh();
}

}  // namespace MORVCNST
