// Drive, folder and file lists over QComboBox and QListWidget, with the folder listing of
// the file calls.
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QListWidget>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStorageInfo>

#include <dirent.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>
#include <optional>

#include "forms/files.h"
#include "forms/filelists.h"
#include "forms/forms_p.h"
#include "forms/testing/testing.h"

namespace forms {

using namespace detail;

namespace {

constexpr int kRowHeight = 15;

// Drives a test offers instead of the mounted volumes.
std::vector<std::string>& testMountPoints() {
  static std::vector<std::string> m;
  return m;
}

bool driveReady(const std::string& drive) {
  if (!testMountPoints().empty()) return folderExists(drive);
  return QStorageInfo(toQString(drive)).isReady();
}

std::vector<std::string> mountPoints() {
  if (!testMountPoints().empty()) return testMountPoints();
  std::vector<std::string> out;
  for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
    if (!s.isValid() || !s.isReady()) continue;
    out.push_back(toStdString(s.rootPath()));
  }
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

bool underMount(const std::string& path, const std::string& mount) {
  if (mount == "/") return !path.empty() && path[0] == '/';
  return path == mount || (path.size() > mount.size() && path.compare(0, mount.size(), mount) == 0 &&
                           path[mount.size()] == '/');
}

// The longest mount point that holds the path, or "".
std::string driveOf(const std::string& path) {
  std::string best;
  for (const std::string& m : mountPoints())
    if (underMount(path, m) && m.size() > best.size()) best = m;
  return best;
}

// The folder last shown on each drive.
std::map<std::string, std::string>& lastFolderOnDrive() {
  static std::map<std::string, std::string> m;
  return m;
}

// The process's working folder. When it has gone, the system no longer names it, and the
// path it had is read from /proc (without the " (deleted)" the kernel adds); "/" when even
// that fails.
std::string workingFolder() {
  const std::string cwd = cleanPath(toStdString(QDir::currentPath()));
  if (!cwd.empty() && cwd[0] == '/') return cwd;
  char link[PATH_MAX + 1];
  const ssize_t n = ::readlink("/proc/self/cwd", link, PATH_MAX);
  if (n <= 0 || link[0] != '/') return "/";
  std::string path(link, size_t(n));
  const std::string deleted = " (deleted)";
  if (path.ends_with(deleted)) path.resize(path.size() - deleted.size());
  return cleanPath(path);
}

std::string parentOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == 0 || slash == std::string::npos ? "/" : path.substr(0, slash);
}

// Whether the folder's entries can be read.
bool canList(const std::string& folder) {
  DIR* d = ::opendir(folder.c_str());
  if (!d) return false;
  ::closedir(d);
  return true;
}

void uniformRows(QListWidget* w) {
  w->setUniformItemSizes(true);
  for (int i = 0; i < w->count(); ++i) w->item(i)->setSizeHint(QSize(0, kRowHeight));
}

// The file list's widget. Qt makes the first row current when a list with no current row gets
// the focus other than by the mouse (Tab, code, activation), which would raise Click and fill
// the name box of a file dialog: the file list gets the focus with nothing selected, and only
// an arrow key or a click chooses a file.
class FileListWidget : public QListWidget {
 public:
  using QListWidget::QListWidget;

 protected:
  void focusInEvent(QFocusEvent* e) override {
    const bool none = currentRow() < 0;
    QSignalBlocker b(this);
    QListWidget::focusInEvent(e);
    if (none && currentRow() >= 0) setCurrentRow(-1);
  }
};

}  // namespace

// ---- DriveListBox ------------------------------------------------------------------------

struct DriveListBox::Impl {
  QComboBox* w = nullptr;
  std::vector<std::string> drives;
  int index = -1;
};

DriveListBox::DriveListBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Drive;
  d_->w = new QComboBox(parentWidgetOf(parent));
  d_->w->setFocusPolicy(Qt::StrongFocus);
  attachWidget(d_->w);
  d_->drives = mountPoints();
  {
    QSignalBlocker b(d_->w);
    for (const std::string& m : d_->drives) d_->w->addItem(toQString(m));
  }
  std::string home = driveOf(toStdString(QDir::homePath()));
  auto it = std::find(d_->drives.begin(), d_->drives.end(), home);
  d_->index = it != d_->drives.end() ? int(it - d_->drives.begin()) : (d_->drives.empty() ? -1 : 0);
  {
    QSignalBlocker b(d_->w);
    d_->w->setCurrentIndex(d_->index);
  }
  QObject::connect(d_->w, &QComboBox::currentIndexChanged, d_->w, [this](int i) {
    if (i == d_->index) return;
    d_->index = i;
    fire(onChange);
  });
}
DriveListBox::~DriveListBox() = default;

std::string DriveListBox::drive() const {
  return d_->index >= 0 && d_->index < int(d_->drives.size()) ? d_->drives[size_t(d_->index)] : std::string();
}

void DriveListBox::setDrive(const std::string& path) {
  std::string p = cleanPath(path);
  std::string drive = p.empty() ? std::string() : driveOf(p);
  auto it = std::find(d_->drives.begin(), d_->drives.end(), drive);
  if (drive.empty() || it == d_->drives.end() || !driveReady(drive)) raise(68);
  int i = int(it - d_->drives.begin());
  if (i == d_->index) return;
  d_->index = i;
  {
    QSignalBlocker b(d_->w);
    d_->w->setCurrentIndex(i);
  }
  fire(onChange);
}

int DriveListBox::listCount() const { return int(d_->drives.size()); }
std::string DriveListBox::list(int index) const {
  return index >= 0 && index < int(d_->drives.size()) ? d_->drives[size_t(index)] : std::string();
}
int DriveListBox::listIndex() const { return d_->index; }

// ---- DirListBox -------------------------------------------------------------------------

struct DirListBox::Impl {
  DirListBox* self = nullptr;
  QListWidget* w = nullptr;
  std::string path;
  std::vector<std::string> ancestors;   // from the root down to the open folder
  std::vector<std::string> subfolders;  // full paths
  void fill() {
    QSignalBlocker b(w);
    w->clear();
    ancestors.clear();
    subfolders.clear();
    std::string p = path;
    for (;;) {
      ancestors.insert(ancestors.begin(), p);
      if (p == "/" || p.empty()) break;
      p = parentOf(p);
    }
    int depth = 0;
    for (const std::string& a : ancestors) {
      std::string name = a == "/" ? "/" : a.substr(a.find_last_of('/') + 1);
      auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + toQString(name), w);
      (void)item;
      ++depth;
    }
    // An open folder that cannot be listed (it has gone) shows its ancestors alone.
    std::vector<std::string> names;
    std::optional<RuntimeError> failed;
    try {
      names = listFolders(path);
    } catch (const RuntimeError& e) {
      failed = e;
    }
    for (const std::string& name : names) {
      subfolders.push_back(path == "/" ? "/" + name : path + "/" + name);
      new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + toQString(name), w);
    }
    uniformRows(w);
    w->setCurrentRow(int(ancestors.size()) - 1);
    if (failed) throw *failed;
  }
  // Row of the widget for a list index (-1 the open folder, 0.. the subfolders).
  int rowOf(int index) const { return int(ancestors.size()) - 1 + (index + 1); }
  int indexOf(int row) const { return row - int(ancestors.size()); }
  std::string pathAtRow(int row) const {
    if (row < 0) return {};
    if (row < int(ancestors.size())) return ancestors[size_t(row)];
    size_t s = size_t(row) - ancestors.size();
    return s < subfolders.size() ? subfolders[s] : std::string();
  }
  // The user's open (a double click, Enter). An entry that has gone since the list was filled,
  // or that is no folder, leaves the open folder as it is: the list is filled again, so the
  // entry drops out, and the window hears of the error.
  void open(int row) {
    std::string p = pathAtRow(row);
    if (p.empty() || p == path) return;
    try {
      self->setPath(p);
    } catch (const RuntimeError& e) {
      try {
        fill();
      } catch (const RuntimeError&) {
        // The open folder has gone as well: the list shows its ancestors.
      }
      if (self->onOpenFailed)
        fire(self->onOpenFailed, e);
      else
        reportUntrapped(e);
    }
  }
};

DirListBox::DirListBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::Dir;
  impl().hasDblClick = true;
  d_->self = this;
  d_->w = new QListWidget(parentWidgetOf(parent));
  d_->w->setFocusPolicy(Qt::StrongFocus);
  attachWidget(d_->w);
  // The list starts at the working folder, or at its nearest ancestor that can be listed
  // when it cannot (it has gone, or the user may not enter it): building never raises.
  std::string start = workingFolder();
  while (start != "/" && !canList(start)) start = parentOf(start);
  d_->path = start;
  try {
    d_->fill();
  } catch (const RuntimeError&) {
    // Gone since: the list shows its ancestors.
  }
  QObject::connect(d_->w, &QListWidget::currentRowChanged, d_->w, [this](int) { fire(onClick); });
  QObject::connect(d_->w, &QListWidget::itemDoubleClicked, d_->w, [this](QListWidgetItem* item) {
    call([&] { d_->open(d_->w->row(item)); });
  });
  impl().takesKey = [this](int16_t key) {
    if (key != 13) return false;
    d_->open(d_->w->currentRow());
    return true;
  };
}
DirListBox::~DirListBox() = default;

std::string DirListBox::path() const { return d_->path; }

void DirListBox::setPath(const std::string& path) {
  std::string p = cleanPath(path);
  if (p.empty() || p[0] != '/') p = cleanPath(d_->path + "/" + path);
  if (!folderExists(p)) raise(76);
  bool changed = p != d_->path;
  d_->path = p;
  lastFolderOnDrive()[driveOf(p)] = p;
  d_->fill();
  if (changed) fire(onChange);
}

void DirListBox::setDrive(const std::string& drive) {
  std::string p = cleanPath(drive);
  auto it = lastFolderOnDrive().find(p);
  if (it != lastFolderOnDrive().end() && folderExists(it->second)) p = it->second;
  setPath(p);
}

int DirListBox::listCount() const { return int(d_->subfolders.size()); }
std::string DirListBox::list(int index) const {
  if (index >= 0) return index < int(d_->subfolders.size()) ? d_->subfolders[size_t(index)] : std::string();
  int row = int(d_->ancestors.size()) + index;
  return row >= 0 ? d_->ancestors[size_t(row)] : std::string();
}
int DirListBox::listIndex() const { return d_->indexOf(d_->w->currentRow()); }
void DirListBox::setListIndex(int index) {
  int row = d_->rowOf(index);
  if (row < 0 || row >= d_->w->count()) raise(380);
  d_->w->setCurrentRow(row);
}
void DirListBox::refresh() { d_->fill(); }

// ---- FileListBox ------------------------------------------------------------------------

struct FileListBox::Impl {
  FileListBox* self = nullptr;
  QListWidget* w = nullptr;
  std::string path;
  std::string pattern = "*.*";
  std::vector<std::string> names;
  int index = -1;
  void fill() {
    names = folderExists(path) ? listFiles(path, pattern) : std::vector<std::string>();
    QSignalBlocker b(w);
    w->clear();
    for (const std::string& n : names) new QListWidgetItem(toQString(n), w);
    uniformRows(w);
    index = -1;
    w->setCurrentRow(-1);
  }
};

FileListBox::FileListBox(Container* parent) : Control(parent), d_(std::make_unique<Impl>()) {
  impl().kind = Kind::File;
  impl().hasDblClick = true;
  d_->self = this;
  d_->w = new FileListWidget(parentWidgetOf(parent));
  d_->w->setFocusPolicy(Qt::StrongFocus);
  d_->w->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
  attachWidget(d_->w);
  // The working folder's files; none when it cannot be listed (it has gone, also between
  // the check and the listing, or the user may not enter it): building never raises.
  d_->path = workingFolder();
  try {
    d_->fill();
  } catch (const RuntimeError&) {
    // The list stays empty.
  }
  QObject::connect(d_->w, &QListWidget::currentRowChanged, d_->w, [this](int row) {
    if (row == d_->index) return;
    d_->index = row;
    fire(onClick);
  });
}
FileListBox::~FileListBox() = default;

std::string FileListBox::path() const { return d_->path; }
void FileListBox::setPath(const std::string& path) {
  std::string p = cleanPath(path);
  if (p.empty() || p[0] != '/') p = cleanPath(d_->path + "/" + path);
  if (!folderExists(p)) raise(76);
  d_->path = p;
  d_->fill();
}
std::string FileListBox::pattern() const { return d_->pattern; }
void FileListBox::setPattern(const std::string& pattern) {
  d_->pattern = pattern;
  d_->fill();
}
void FileListBox::refresh() { d_->fill(); }
int FileListBox::listCount() const { return int(d_->names.size()); }
std::string FileListBox::list(int index) const {
  return index >= 0 && index < int(d_->names.size()) ? d_->names[size_t(index)] : std::string();
}
int FileListBox::listIndex() const { return d_->index; }
void FileListBox::setListIndex(int index) {
  if (index < -1 || index >= int(d_->names.size())) raise(380);
  if (index == d_->index) return;
  d_->index = index;
  {
    QSignalBlocker b(d_->w);
    d_->w->setCurrentRow(index);
  }
  fire(onClick);
}
std::string FileListBox::fileName() const { return list(d_->index); }
int FileListBox::topIndex() const { return d_->w->verticalScrollBar()->value(); }
void FileListBox::setTopIndex(int index) {
  if (index < 0 || index >= std::max(1, int(d_->names.size()))) raise(380);
  d_->w->verticalScrollBar()->setValue(index);
}

namespace testing {
void setMountPoints(const std::vector<std::string>& mounts) {
  std::vector<std::string>& m = testMountPoints();
  m.clear();
  for (const std::string& p : mounts) m.push_back(cleanPath(p));
}
}  // namespace testing

}  // namespace forms
