/*
 * A modal file chooser. The constructor lays out, styles and tab-orders the controls, and
 * WireEvents routes their events. Form_Load places the window, opens the folder list at the
 * remembered folder, and restores the last typed name. A folder change cascades through
 * dirDirectory_Change into the file list, typing scrolls that list, and clicking copies a name
 * into the box. OK builds a full path, checks it according to the caption, sets MessageResult and
 * unloads. Form_Unload saves the geometry, the typed name and the folder into shared globals for
 * the next opening, and failures are recorded in LastErrorText through forms::Trap.
 */
#include "gamefiles/frm_file.h"

#include <cmath>

#include "engine/cells.h"
#include "engine/technique.h"
#include "forms/dialogs.h"
#include "forms/files.h"
#include "forms/help.h"
#include "forms/runtime_error.h"
#include "gamefiles/game_file.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"

namespace CNST {

// Form_Unload writes this and Form_Load puts it back in the name box, so it survives between
// openings.
std::string LastFileName;

void ResetFileDialogState() { LastFileName.clear(); }

}  // namespace CNST

namespace {

using namespace CNST;

// What the player may type or paste into the name box.
constexpr int32_t FileNameMaxLength = 60;

// Trims spaces only, not tabs; a name made only of spaces becomes "".
std::string Trimmed(const std::string& s) {
  size_t begin = 0, end = s.size();
  while (begin < end && s[begin] == ' ') ++begin;
  while (end > begin && s[end - 1] == ' ') --end;
  return s.substr(begin, end - begin);
}

std::string WithSlash(const std::string& folder) {
  // "" becomes "/" and "/a/" stays as it is, so appending a file name always gives one separator.
  return !folder.empty() && folder.back() == '/' ? folder : folder + "/";
}

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// Whether `name` starts with `prefix`, ignoring the case of ASCII letters.
bool StartsWithIgnoringCase(const std::string& name, const std::string& prefix) {
  // An empty prefix matches every name, but txtFileName_Change returns before it can pass one.
  if (prefix.size() > name.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (AsciiLower(name[i]) != AsciiLower(prefix[i])) return false;
  return true;
}

// The folder the dialog opens in: LastFolder, or its nearest existing ancestor when it has
// gone, else the program folder.
std::string OpeningFolder() {
  std::string folder = forms::cleanPath(LastFolder);
  // Walks up one level at a time: a missing "/a/b/c" tries "/a/b", then "/a", then "/". Past "/"
  // the folder becomes "", which ends the loop. A relative path skips the loop and falls to the
  // check below.
  while (!folder.empty() && folder[0] == '/' && !forms::folderExists(folder)) {
    const size_t slash = folder.find_last_of('/');
    folder = slash == 0 ? (folder == "/" ? "" : "/") : folder.substr(0, slash);
  }
  if (folder.empty() || !forms::folderExists(folder)) folder = forms::cleanPath(AppFolder);
  return folder;
}

void StyleControl(forms::Control& c) {
  c.setFontName("Arial");
  c.setFontSize(9);
  c.setFontBold(true);
}

}  // namespace

frmFile::frmFile() {
  setCaption("Files");
  setBackColor(0xC0C0C0);
  setBorderStyle(2);
  setMinButton(false);
  setMaxButton(false);
  // This is only the first size; Form_Load moves the window to its stored place.
  move(0, 0, 7332, 3816);

  Label4.setCaption("&Folders:");
  Label4.placeTwips(240, 105, 2415, 255);
  dirDirectory.placeTwips(240, 360, 2415, 2385);
  Label3.setCaption("Dri&ve:");
  Label3.placeTwips(240, 2985, 2415, 255);
  drvDrive.placeTwips(240, 3240, 2415, 345);
  Label1.setCaption("File &Name:");
  Label1.placeTwips(3000, 105, 2415, 255);
  txtFileName.placeTwips(3000, 360, 2415, 360);
  txtFileName.setMaxLength(FileNameMaxLength);
  filFiles.placeTwips(3000, 840, 2415, 1968);
  Label2.setCaption("List Files of &Type");
  Label2.placeTwips(3000, 3000, 2415, 255);
  cmbFileTypes.setStyle(0);
  cmbFileTypes.placeTwips(3000, 3240, 2415, 345);
  cmdOK.setCaption("&OK");
  cmdOK.setDefault(true);
  cmdOK.placeTwips(5760, 360, 1335, 375);
  cmdHelp.setCaption("&Help");
  cmdHelp.placeTwips(5760, 840, 1335, 375);
  cmdCancel.setCaption("&Close");
  cmdCancel.setCancel(true);
  cmdCancel.placeTwips(5760, 1320, 1335, 375);

  for (forms::Label* l : {&Label1, &Label2, &Label3, &Label4}) l->setBackStyle(0);
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &Label1, &txtFileName, &filFiles, &Label2, &cmbFileTypes, &Label4, &dirDirectory,
           &Label3, &drvDrive, &cmdOK, &cmdHelp, &cmdCancel})
    StyleControl(*c);
  int16_t tab = 0;
  for (forms::Control* c : std::initializer_list<forms::Control*>{
           &Label1, &txtFileName, &filFiles, &Label2, &cmbFileTypes, &Label4, &dirDirectory,
           &Label3, &drvDrive, &cmdOK, &cmdHelp, &cmdCancel})
    c->setTabIndex(tab++);
  // Events are wired after the layout, so setting the controls up raises none of them.
  WireEvents();
}

void frmFile::WireEvents() {
  dirDirectory.onChange = [this] { dirDirectory_Change(); };
  dirDirectory.onOpenFailed = [this](const forms::RuntimeError& Error) { dirDirectory_OpenFailed(Error); };
  drvDrive.onChange = [this] { drvDrive_Change(); };
  cmbFileTypes.onClick = [this] { cmbFileTypes_Click(); };
  cmbFileTypes.onChange = [this] { cmbFileTypes_Change(); };
  txtFileName.onChange = [this] { txtFileName_Change(); };
  txtFileName.onGotFocus = [this] { txtFileName_GotFocus(); };
  filFiles.onClick = [this] { filFiles_Click(); };
  filFiles.onDblClick = [this] { filFiles_DblClick(); };
  filFiles.onKeyDown = [this](int16_t& KeyCode, int Shift) { filFiles_KeyDown(KeyCode, Shift); };
  cmdOK.onClick = [this] { cmdOK_Click(); };
  cmdHelp.onClick = [this] { cmdHelp_Click(); };
  cmdCancel.onClick = [this] { cmdCancel_Click(); };
}

void frmFile::Form_Load() {
  // Uses the geometry that Form_Unload saved on the last closing.
  PlaceForm(*this, FileFormLeft, FileFormTop, FileFormWidth, FileFormHeight);
  const std::string folder = OpeningFolder();
  // Each trap call records a failure under this label and returns whether its step succeeded.
  // Because the steps are trapped separately, a failing drive still lets the folder be tried.
  forms::Trap trap(LastErrorText, "Form File Load");
  trap([&] { drvDrive.setDrive(folder); });
  trap([&] {
    const std::string before = dirDirectory.path();
    dirDirectory.setPath(folder);
    // The lists start at the working folder: opening that same folder raises no Change.
    if (dirDirectory.path() == before) dirDirectory_Change();
  });
  ShowFileName(LastFileName);
  // Starts as Cancel, so any way of closing except OK reports Cancel.
  MessageResult = AnswerCancel;
}

// Runs the scroll-to-match again for the name that Form_Load put back.
void frmFile::Form_Activate() { txtFileName_Change(); }

void frmFile::Form_Paint() {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&filFiles, &txtFileName, &drvDrive,
                                                                  &dirDirectory, &cmbFileTypes})
    DrawForm3DFrame(*this, 0, 2, int32_t(std::nearbyint(c->left())), int32_t(std::nearbyint(c->width())),
                    int32_t(std::nearbyint(c->top())), int32_t(std::nearbyint(c->height())));
}

void frmFile::Form_Resize() {
  const float W = scaleWidth(), H = scaleHeight();
  // The folder and file columns each take half of what remains beside the buttons. For example, W
  // = 500 with a button 89 wide gives (500 - 89 - 60) / 2 = 175.5 each.
  if (W > 290) {
    const float w = (W - cmdOK.width() - 60) * 0.5f;
    dirDirectory.setWidth(w);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&Label4, &Label3, &drvDrive, &filFiles})
      c->setWidth(w);
    txtFileName.setWidth(filFiles.width());
    cmbFileTypes.setWidth(filFiles.width());
    filFiles.setLeft(dirDirectory.left() + dirDirectory.width() + 15);
    for (forms::Control* c : std::initializer_list<forms::Control*>{&txtFileName, &cmbFileTypes, &Label1, &Label2})
      c->setLeft(filFiles.left());
    cmdOK.setLeft(W - cmdOK.width() - 15);
    cmdHelp.setLeft(cmdOK.left());
    cmdCancel.setLeft(cmdOK.left());
  }
  // The drive and type boxes sit 39 units above the bottom, with their labels 17 above them. Each
  // list stretches down to 10 units above its label.
  if (H > 190) {
    drvDrive.setTop(H - 39);
    Label3.setTop(drvDrive.top() - 17);
    cmbFileTypes.setTop(drvDrive.top());
    Label2.setTop(cmbFileTypes.top() - 17);
    dirDirectory.setHeight(Label3.top() - dirDirectory.top() - 10);
    filFiles.setHeight(Label2.top() - filFiles.top() - 10);
  }
  // Repaints so Form_Paint redraws the 3D frames around the moved controls.
  refresh();
}

void frmFile::Form_Unload(int& Cancel) {
  (void)Cancel;
  FileFormLeft = int32_t(std::lround(left()));
  FileFormTop = int32_t(std::lround(top()));
  FileFormWidth = int32_t(std::lround(width()));
  FileFormHeight = int32_t(std::lround(height()));
  LastFileName = txtFileName.text();
  // Saved with a trailing slash, and OpeningFolder cleans it again on the next opening.
  LastFolder = WithSlash(dirDirectory.path());
}

void frmFile::dirDirectory_Change() {
  forms::Trap trap(LastErrorText, "Form File Folder Change");
  trap([&] { filFiles.setPath(dirDirectory.path()); });  // setting the path refreshes the list
  // Updated even when the file list failed to take the path.
  FolderPath = WithSlash(dirDirectory.path());
}

// A folder of the list that has gone, or an entry that is no folder: recorded, without a
// message; the list shows its open folder again and the dialog stays for another try.
void frmFile::dirDirectory_OpenFailed(const forms::RuntimeError& Error) {
  // Records the error with no message box; the folder list itself goes back to its open folder.
  forms::Trap(LastErrorText, "Form File Folder Change").record(Error);
}

void frmFile::drvDrive_Change() {
  // Setting drvDrive back below raises Change again, and this flag stops that second pass from
  // retrying.
  if (restoringDrive_) return;
  forms::Trap trap(LastErrorText, "Form File Drive Change");
  if (!trap([&] { dirDirectory.setDrive(drvDrive.drive()); })) {
    // A drive that is not ready: back to the folder's drive, without a message.
    restoringDrive_ = true;
    forms::Trap silent(LastErrorText, "Form File Drive Change", forms::TrapMode::Silent);
    silent([&] { drvDrive.setDrive(dirDirectory.path()); });
    restoringDrive_ = false;
  }
}

void frmFile::cmbFileTypes_Click() {
  const int i = cmbFileTypes.listIndex();
  if (i < 0) return;
  const std::string entry = cmbFileTypes.list(i);
  const size_t open = entry.find('(');
  std::string pattern = entry;
  // "Games (*.sdk)" gives "*.sdk". This assumes ")" is the last character, and an entry without
  // "(" is used whole.
  if (open != std::string::npos && entry.size() >= open + 2) pattern = entry.substr(open + 1, entry.size() - open - 2);
  filFiles.setPattern(pattern);
  // Any pattern except exactly "*.txt" defaults to ".sdk".
  DefaultExtension = pattern == "*.txt" ? ".txt" : ".sdk";
}

void frmFile::cmbFileTypes_Change() {
  filFiles.setPattern(cmbFileTypes.text());
  const std::string first = cmbFileTypes.list(0);
  const size_t open = first.find('(');
  // Typed text becomes the pattern, and the extension comes from the first entry. For "Games
  // (*.sdk)", "(" is at 6, so the substring runs from 8 for 13 - 9 = 4 characters, giving ".sdk".
  DefaultExtension = open != std::string::npos && first.size() >= open + 3
                         ? first.substr(open + 2, first.size() - open - 3)
                         : std::string(".sdk");
}

void frmFile::txtFileName_Change() {
  const std::string typed = Trimmed(txtFileName.text());
  forms::Trap silent(LastErrorText, "Form File Name Change", forms::TrapMode::Silent);
  if (typed.empty()) {
    silent([&] { filFiles.setTopIndex(0); });
    return;
  }
  // The first name in list order that starts with the typed text wins, ignoring ASCII case.
  for (int i = 0; i < filFiles.listCount(); ++i) {
    if (!StartsWithIgnoringCase(Trimmed(filFiles.list(i)), typed)) continue;
    const int top = filFiles.topIndex();
    // Rows are taken as 15 units high. With top 10 and 8 rows, entries 10 to 17 are visible, so a
    // match at 20 scrolls to make 20 the top row, while a match at 12 leaves the list alone.
    const int rows = int(filFiles.height() / 15);
    if (i < top || i > top + rows - 1) silent([&] { filFiles.setTopIndex(i); });
    return;
  }
}

void frmFile::txtFileName_GotFocus() {
  txtFileName.setSelStart(0);
  // Selects the whole text, so typing replaces the name.
  txtFileName.setSelLength(int32_t(txtFileName.text().size()));
}

void frmFile::ShowFileName(const std::string& name) {
  txtFileName.setMaxLength(0);
  txtFileName.setText(name);
  txtFileName.setMaxLength(FileNameMaxLength);
}

void frmFile::filFiles_Click() { ShowFileName(filFiles.fileName()); }

void frmFile::filFiles_DblClick() {
  ShowFileName(filFiles.fileName());
  cmdOK_Click();
}

void frmFile::filFiles_KeyDown(int16_t& KeyCode, int Shift) {
  (void)Shift;
  if (KeyCode != 46) return;  // only Delete; the arrows keep moving the selection
  // Clearing the code swallows the key so the list does not act on it too.
  KeyCode = 0;
  if (filFiles.listIndex() >= 0) DeleteSelectedFile();
}

void frmFile::DeleteSelectedFile() {
  // The file list's own path is taken, since its folder is where the selected name lives.
  FolderPath = WithSlash(filFiles.path());
  const std::string name = filFiles.fileName();
  MessageText = "Are you sure you want to delete:\r" + DoubleAmpersands(name);
  // vbDefaultButton2 makes No the default, so Enter does not delete.
  if (forms::MsgBox(MessageText, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2) != forms::vbYes)
    return;
  const std::string target = FolderPath + name;
  // Compared as canonical paths, so a link or a ".." spelling of the game's file still counts.
  const std::string canonical = forms::canonicalPath(target);
  // A path that cannot be resolved gives "" and never counts as the open game.
  const bool currentGame = !canonical.empty() && canonical == forms::canonicalPath(GameFileName);
  forms::Trap trap(LastErrorText, "Form File Delete");
  if (trap([&] { forms::kill(target); })) {
    // The open game's file is gone, so the game is marked as modified.
    if (currentGame) GameModified = true;
    txtFileName.setText("");
  } else {
    MessageText = "Unable to delete:\r" + DoubleAmpersands(name);
    forms::MsgBox(MessageText, forms::vbOKOnly | forms::vbExclamation);
  }
  forms::Trap silent(LastErrorText, "Form File Delete", forms::TrapMode::Silent);
  // Refreshes whether or not the delete succeeded, so the list shows what is on disk.
  silent([&] { filFiles.refresh(); });
}

void frmFile::cmdOK_Click() {
  // Focus returns to the name box, so it stays there when a message sends the player back.
  txtFileName.setFocus();
  SelectedFileName = Trimmed(txtFileName.text());
  if (SelectedFileName.empty()) {
    forms::MsgBox("Please enter a file name.", forms::vbOKOnly, std::string("Missing Filename"));
    return;
  }
  // An absolute name stands as typed; any other gets the list's folder in front.
  const bool absolute = SelectedFileName[0] == '/' || SelectedFileName.rfind("~/", 0) == 0;
  if (!absolute) SelectedFileName = WithSlash(filFiles.path()) + SelectedFileName;
  // Only the name part is checked for a dot, so a dot in a folder name does not count. For
  // example, "games.old/puzzle" becomes "games.old/puzzle.sdk".
  if (FileNameOfPath(SelectedFileName).find('.') == std::string::npos) SelectedFileName += DefaultExtension;
  // Cleaned last, so ".." stays a folder instead of becoming a name with an extension.
  SelectedFileName = forms::cleanPath(SelectedFileName);

  const std::string job = caption();
  forms::Trap trap(LastErrorText, "Form File Command OK");
  int32_t error = 0;
  const bool ok = trap([&] {
    try {
      if (job == "Open Game") {
        // Used only for its throw. A missing file raises error 53, which becomes "File not found"
        // below.
        forms::fileLen(SelectedFileName);
      } else if (job == "Save Game As" || job == "Save Solution(s) As Text File") {
        bool exists = true;
        try {
          forms::fileLen(SelectedFileName);
        } catch (const forms::RuntimeError& e) {
          // Error 53 means the file is new. Any other error is thrown on as a failure.
          if (e.number != 53) throw;
          exists = false;  // a new file
        }
        if (exists) {
          MessageText = DoubleAmpersands(SelectedFileName) + "\ralready exists.\r\rDo you want to overwrite it?";
          if (forms::MsgBox(MessageText, forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                            std::string("Overwrite?")) != forms::vbYes) {
            // Returns normally, so the trap reports success; -1 is checked after the message
            // handling.
            error = -1;
            return;
          }
        }
        // Only "Save Game As" changes GameFileName here, and "Open Game" leaves it to the caller.
        if (job == "Save Game As") GameFileName = SelectedFileName;
      }
    } catch (const forms::RuntimeError& e) {
      error = e.number;
      // Rethrown so the trap records the error and returns false, with the number kept for the
      // message.
      throw;
    }
  });
  if (!ok) {
    // Error 53 gets its own text, and every other failure gets the generic one.
    MessageText = std::string(error == 53 ? "File not found" : "Path, file, or device error.") +
                  "\r\rCheck path and file name";
    forms::MsgBox(MessageText, forms::vbOKOnly);
    return;
  }
  if (error == -1) return;  // not overwritten: the dialog stays open
  MessageResult = AnswerOk;
  Unload();
}

void frmFile::cmdHelp_Click() {
  const std::string helpFile = AppFolder + "Kestrovan.chm";
  // A non-zero context opens that topic, and otherwise the help file opens at its default topic.
  if (cmdHelp.helpContextID() != 0)
    forms::HtmlHelp(this, helpFile, forms::HelpContext, cmdHelp.helpContextID());
  else
    forms::HtmlHelp(this, helpFile, forms::HelpDisplayTopic, 0);
  txtFileName.setFocus();
}

void frmFile::cmdCancel_Click() {
  // The dialog reports Cancel and leaves SelectedFileName as it was.
  MessageResult = AnswerCancel;
  Unload();
}
