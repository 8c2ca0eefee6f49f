// Drive, folder and file lists. A drive is a mount point; a path's drive is its longest
// mount-point prefix.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "forms/control.h"
#include "forms/runtime_error.h"

namespace forms {

// The mounted, ready file systems; Drive is the mount point shown. Change on every change.
class DriveListBox : public Control {
 public:
  explicit DriveListBox(Container* parent);
  ~DriveListBox() override;
  std::string drive() const;
  // Takes the drive of a path; a drive that is not mounted or not ready raises 68.
  void setDrive(const std::string& path);
  int listCount() const;
  std::string list(int index) const;
  int listIndex() const;

  std::function<void()> onChange;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// The open folder, shown as its ancestors and then its subfolders. A single click only
// selects (Click); a double click or Enter opens the folder (Change). When the folder opened
// that way has gone or is no folder, the list shows its open folder again as it is now and
// raises OpenFailed with the error (with no handler set, the error counts as untrapped).
// It starts at the working folder, or at the nearest ancestor that can be listed.
class DirListBox : public Control {
 public:
  explicit DirListBox(Container* parent);
  ~DirListBox() override;
  std::string path() const;
  // Opens that folder, also one that is a drive's mount point ("/" shows "/"). A missing
  // folder raises 76.
  void setPath(const std::string& path);
  // What choosing a drive opens: the folder last shown on that drive (a mount point, as a
  // drive list gives it), else the mount point itself. A missing folder raises 76.
  void setDrive(const std::string& drive);
  // The subfolders: 0..listCount()-1; List(-1) is the open folder, -2 its parent, ...
  int listCount() const;
  std::string list(int index) const;
  // The selected row in the same numbering (-1: the open folder).
  int listIndex() const;
  void setListIndex(int index);
  void refresh();

  std::function<void()> onChange;
  std::function<void(const RuntimeError& Error)> onOpenFailed;

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

// The files of a folder that match a pattern (";" lists, case-insensitive, "*.*" all),
// without hidden files, by name ignoring case. Rows are 15 pixels high. It starts at the
// working folder, empty when that cannot be listed.
class FileListBox : public Control {
 public:
  explicit FileListBox(Container* parent);
  ~FileListBox() override;
  std::string path() const;
  void setPath(const std::string& path);  // 76 when missing
  std::string pattern() const;
  void setPattern(const std::string& pattern);
  void refresh();
  int listCount() const;
  std::string list(int index) const;
  int listIndex() const;
  void setListIndex(int index);  // -1..listCount()-1, else 380
  // The selected file's name, "" when none.
  std::string fileName() const;
  int topIndex() const;
  void setTopIndex(int index);

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace forms
