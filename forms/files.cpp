// Record files, text files and file-system calls over QFile, QDir and the system calls.
#include "forms/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>

#include "forms/runtime_error.h"
#include "forms/surface_internal.h"
#include "forms/testing/testing.h"

namespace forms {

namespace {

// Records beyond this size are refused (63), so an absurd record number cannot exhaust memory.
constexpr int64_t kMaxFileBytes = int64_t(1) << 30;

[[noreturn]] void raise(int32_t number) { throw RuntimeError::of(number); }

QString q(const std::string& s) { return toQString(s); }

// A path holding a NUL names nothing: the system calls would stop at the NUL and act on the
// part before it. The predicates answer false for it, the other calls refuse it with the error
// of a bad name (75).
bool holdsNul(const std::string& path) { return path.find('\0') != std::string::npos; }
QString checkedPath(const std::string& path) {
  if (holdsNul(path)) raise(75);
  return q(path);
}

// The error for a file that could not be opened for reading.
[[noreturn]] void raiseReadError(const QString& path) {
  QFileInfo info(path);
  if (!info.exists()) raise(53);
  if (info.isFile() && !info.isReadable()) raise(70);
  raise(75);
}

QByteArray readAll(const QString& path) {
  QFileInfo info(path);
  if (!info.exists()) raise(53);
  if (!info.isFile()) raise(75);
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) raiseReadError(path);
  QByteArray data = f.readAll();
  if (f.error() != QFileDevice::NoError) raise(57);
  return data;
}

// The file a save (record or text file) replaces: the path itself when nothing or a regular
// file stands there, or the regular file a symbolic link leads to (the link stays). Anything
// else under the name (a folder, a FIFO, a device, a socket, a link to one of them, a dangling
// link) is refused with 75, so a save never replaces or creates what the name merely points at.
QString writeTarget(const QString& path) {
  const QByteArray native = QFile::encodeName(path);
  struct stat own {};
  if (::lstat(native.constData(), &own) != 0) return path;  // nothing there yet
  if (S_ISREG(own.st_mode)) return path;
  if (!S_ISLNK(own.st_mode)) raise(75);
  struct stat target {};
  if (::stat(native.constData(), &target) != 0 || !S_ISREG(target.st_mode)) raise(75);
  const QString resolved = QFileInfo(path).canonicalFilePath();
  if (resolved.isEmpty()) raise(75);
  return resolved;
}

// A failure a test asked for at the next atomic write.
struct WriteFailure {
  bool armed = false;
  testing::WriteStep step = testing::WriteStep::Open;
  int error = 0;
};
WriteFailure& pendingFailure() {
  static WriteFailure f;
  return f;
}
// Takes the pending failure when it is for this step.
bool failsAt(testing::WriteStep step, int& error) {
  WriteFailure& f = pendingFailure();
  if (!f.armed || f.step != step) return false;
  f.armed = false;
  error = f.error;
  return true;
}
// The errno of a step done by a system call (0 when it succeeds), or the failure a test asked
// for at that step. The call is made either way, so a close still frees its descriptor.
template <class Call>
int errorOfStep(testing::WriteStep step, Call call) {
  int error = 0;
  if (call() != 0) error = errno != 0 ? errno : EIO;
  int injected = 0;
  return failsAt(step, injected) ? injected : error;
}

// The errors of an atomic write's three steps, from the errno of the failing call.
[[noreturn]] void raiseOpenError(int err, const QString& folder) {
  if (err == EACCES || err == EPERM || err == EROFS || !QFileInfo(folder).isWritable()) raise(70);
  raise(75);
}
[[noreturn]] void raiseWriteError(int err) {
  if (err == ENOSPC || err == EDQUOT) raise(61);
  raise(57);
}
[[noreturn]] void raiseRenameError(int err) {
  if (err == ENOSPC || err == EDQUOT) raise(61);
  if (err == EACCES || err == EPERM || err == EROFS) raise(70);
  raise(75);
}

// The permission bits of an existing file, from the file itself. (Qt's permissions mix in the
// caller's own access, which for root always includes write.)
std::optional<mode_t> modeOfFile(const QString& name) {
  struct stat st {};
  if (::stat(QFile::encodeName(name).constData(), &st) != 0) return std::nullopt;
  return st.st_mode & 0777;
}

// A temporary file being written, removed unless it was renamed.
struct TemporaryFile {
  int fd = -1;
  QByteArray name;
  ~TemporaryFile() {
    if (fd >= 0) ::close(fd);
    if (!name.isEmpty()) ::unlink(name.constData());
  }
};

// The core of every write: the bytes go to a new temporary file in the folder, which is synced
// and renamed over the entry `target` (the entry itself: a link standing there is replaced, not
// followed). Its hidden name is of fixed length, so it fits wherever the target's name fits,
// however long that is. The file gets the mode given, else that of a new file (0666 less the
// umask). On any failure the temporary file goes and the target is untouched.
void replaceThroughTemporary(const QString& folder, const QByteArray& target, const char* data,
                             qint64 size, std::optional<mode_t> mode) {
  int injected = 0;
  if (failsAt(testing::WriteStep::Open, injected)) {
    if (injected == EACCES || injected == EPERM || injected == EROFS) raise(70);
    raise(75);
  }
  TemporaryFile f;
  const QByteArray prefix = QFile::encodeName(folder) + "/.kestrovan-tmp.";
  static const char kLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  for (int attempt = 0; f.fd < 0; ++attempt) {
    QByteArray name = prefix;
    for (int i = 0; i < 6; ++i) name += kLetters[QRandomGenerator::global()->bounded(62)];
    // Until the mode is set, a file that will take another's is for the owner alone.
    f.fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode ? 0600 : 0666);
    if (f.fd >= 0) {
      f.name = name;
    } else if (errno != EEXIST || attempt == 100) {
      raiseOpenError(errno, folder);
    }
  }
  if (mode && ::fchmod(f.fd, *mode) != 0) raise(75);
  const bool failWrite = failsAt(testing::WriteStep::Write, injected);
  const qint64 toWrite = failWrite ? size / 2 : size;
  for (qint64 done = 0; done < toWrite;) {
    const ssize_t n = ::write(f.fd, data + done, size_t(toWrite - done));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) raiseWriteError(n < 0 ? errno : ENOSPC);
    done += n;
  }
  if (failWrite) raiseWriteError(injected);
  // A file system that writes back late (a network one) may report a failed write only at the
  // fsync or at the close: either is the write's failure, and the old file stays.
  if (const int err = errorOfStep(testing::WriteStep::Sync, [&] { return ::fsync(f.fd); }))
    raiseWriteError(err);
  const int fd = std::exchange(f.fd, -1);
  if (const int err = errorOfStep(testing::WriteStep::Close, [fd] { return ::close(fd); }))
    raiseWriteError(err);
  if (failsAt(testing::WriteStep::Rename, injected)) raiseRenameError(injected);
  if (::rename(f.name.constData(), target.constData()) != 0) raiseRenameError(errno);
  f.name.clear();  // it is the target now
}

// A save (record or text file): the file the name leads to (writeTarget) is replaced, and an
// existing file keeps its permissions.
void writeAtomically(const QString& name, const char* data, qint64 size) {
  const QFileInfo folder(QFileInfo(name).absolutePath());
  if (!folder.exists() || !folder.isDir()) raise(76);
  const QFileInfo info(writeTarget(name));
  if (info.exists() && !info.isWritable()) raise(70);
  const std::optional<mode_t> mode = info.exists() ? modeOfFile(info.absoluteFilePath()) : std::nullopt;
  replaceThroughTemporary(info.absolutePath(), QFile::encodeName(info.absoluteFilePath()), data,
                          size, mode);
}

// Atomic replacement of the name itself, for a copy. A symbolic link standing there is
// replaced, so what it points at is never opened, written or created; a folder or a special
// file under the name is refused with 75 and left alone. A read-only old file is replaced too.
void replaceAtomically(const QString& name, const QByteArray& data, mode_t mode) {
  const QFileInfo info(name);
  const QString folder = info.absolutePath();
  if (!QFileInfo(folder).isDir()) raise(76);
  const QByteArray native = QFile::encodeName(info.absoluteFilePath());
  struct stat own {};
  if (::lstat(native.constData(), &own) == 0 && !S_ISREG(own.st_mode) && !S_ISLNK(own.st_mode))
    raise(75);
  replaceThroughTemporary(folder, native, data.constData(), data.size(), mode);
}

// The error of a path that could not be looked up or opened: 76 when a part of it is missing
// or no folder, 70 when a folder on the way may not be read or entered.
[[noreturn]] void raiseLookupError(int err) {
  if (err == ENOENT || err == ENOTDIR) raise(76);
  if (err == EACCES || err == EPERM) raise(70);
  raise(75);
}

QString caseFolded(const std::string& s) { return q(s).toCaseFolded(); }

// "*" and "?" wildcard match, iterative with backtracking to the last star.
bool wildcardMatch(const QString& name, const QString& pattern) {
  qsizetype n = 0, p = 0, starP = -1, starN = 0;
  while (n < name.size()) {
    if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
      ++n;
      ++p;
    } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
      starP = p++;
      starN = n;
    } else if (starP >= 0) {
      p = starP + 1;
      n = ++starN;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
  return p == pattern.size();
}

std::vector<std::string> sortedNames(const QFileInfoList& entries) {
  // The order of nameLess, with each name folded once.
  struct Keyed {
    QString folded;
    std::string name;
  };
  std::vector<Keyed> keyed;
  keyed.reserve(size_t(entries.size()));
  for (const QFileInfo& e : entries) keyed.push_back({e.fileName().toCaseFolded(), toStdString(e.fileName())});
  std::sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
    const int c = a.folded.compare(b.folded);
    return c != 0 ? c < 0 : a.name < b.name;
  });
  std::vector<std::string> names;
  names.reserve(keyed.size());
  for (Keyed& k : keyed) names.push_back(std::move(k.name));
  return names;
}

QDir existingFolder(const std::string& folder) {
  QFileInfo info(checkedPath(folder));
  if (!info.exists() || !info.isDir()) raise(76);
  return QDir(info.absoluteFilePath());
}

}  // namespace

// --- Record ---

Record::Record(int32_t length) : bytes_(size_t(std::max(length, 0)), 0) {}

void Record::check(int32_t offset, int32_t size) const {
  if (offset < 0 || size < 0 || int64_t(offset) + size > int64_t(bytes_.size())) raise(5);
}

int32_t Record::getInt32(int32_t offset) const {
  check(offset, 4);
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | bytes_[size_t(offset + i)];
  return int32_t(v);
}

void Record::setInt32(int32_t offset, int32_t value) {
  check(offset, 4);
  const uint32_t v = uint32_t(value);
  for (int i = 0; i < 4; ++i) bytes_[size_t(offset + i)] = uint8_t(v >> (8 * i));
}

int16_t Record::getInt16(int32_t offset) const {
  check(offset, 2);
  return int16_t(uint16_t(bytes_[size_t(offset)] | (bytes_[size_t(offset + 1)] << 8)));
}

void Record::setInt16(int32_t offset, int16_t value) {
  check(offset, 2);
  const uint16_t v = uint16_t(value);
  bytes_[size_t(offset)] = uint8_t(v);
  bytes_[size_t(offset + 1)] = uint8_t(v >> 8);
}

double Record::getDouble(int32_t offset) const {
  check(offset, 8);
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | bytes_[size_t(offset + i)];
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

void Record::setDouble(int32_t offset, double value) {
  check(offset, 8);
  uint64_t v;
  std::memcpy(&v, &value, sizeof v);
  for (int i = 0; i < 8; ++i) bytes_[size_t(offset + i)] = uint8_t(v >> (8 * i));
}

bool Record::getBool(int32_t offset) const { return getInt32(offset) != 0; }
void Record::setBool(int32_t offset, bool value) { setInt32(offset, value ? -1 : 0); }

std::string Record::getText(int32_t offset, int32_t width) const {
  check(offset, width);
  return std::string(reinterpret_cast<const char*>(bytes_.data()) + offset, size_t(width));
}

void Record::setText(int32_t offset, int32_t width, const std::string& text) {
  check(offset, width);
  for (int32_t i = 0; i < width; ++i)
    bytes_[size_t(offset + i)] = size_t(i) < text.size() ? uint8_t(text[size_t(i)]) : uint8_t(' ');
}

// --- RecordFile ---

RecordFile::RecordFile(std::string path, int32_t recordLength)
    : path_(std::move(path)), recordLength_(recordLength) {
  if (recordLength_ <= 0) raise(5);
}

RecordFile RecordFile::create(const std::string& path, int32_t recordLength) {
  return RecordFile(path, recordLength);
}

RecordFile RecordFile::openForUpdate(const std::string& path, int32_t recordLength) {
  RecordFile f(path, recordLength);
  QFileInfo info(checkedPath(path));
  if (info.exists()) {
    if (!info.isFile()) raise(75);
    if (info.size() > kMaxFileBytes) raise(75);
    const QByteArray data = readAll(q(path));
    f.data_.assign(data.begin(), data.end());
  }
  return f;
}

int32_t RecordFile::recordCount() const {
  return int32_t((int64_t(data_.size()) + recordLength_ - 1) / recordLength_);
}

Record RecordFile::get(int32_t n) const {
  if (n < 1) raise(63);
  Record r(recordLength_);
  const int64_t start = int64_t(n - 1) * recordLength_;
  const int64_t size = int64_t(data_.size());
  for (int64_t i = 0; i < recordLength_ && start + i < size; ++i)
    r.bytes()[size_t(i)] = data_[size_t(start + i)];
  return r;
}

void RecordFile::put(int32_t n, const Record& record) {
  if (n < 1) raise(63);
  if (record.length() != recordLength_) raise(5);
  const int64_t start = int64_t(n - 1) * recordLength_;
  if (start + recordLength_ > kMaxFileBytes) raise(63);
  if (int64_t(data_.size()) < start + recordLength_) data_.resize(size_t(start + recordLength_), 0);
  std::copy(record.bytes().begin(), record.bytes().end(), data_.begin() + start);
}

void RecordFile::commit() {
  writeAtomically(checkedPath(path_), reinterpret_cast<const char*>(data_.data()), qint64(data_.size()));
}

// --- Text files ---

std::string readTextFile(const std::string& path) {
  const QByteArray data = readAll(checkedPath(path));
  return std::string(data.constData(), size_t(data.size()));
}

void writeTextFile(const std::string& path, const std::string& bytes) {
  writeAtomically(checkedPath(path), bytes.data(), qint64(bytes.size()));
}

void readFileBlocks(const std::string& path,
                    const std::function<bool(const uint8_t* data, size_t size)>& sink) {
  const QString p = checkedPath(path);
  QFileInfo info(p);
  if (!info.exists()) raise(53);
  if (!info.isFile()) raise(75);
  QFile f(p);
  if (!f.open(QIODevice::ReadOnly)) raiseReadError(p);
  std::vector<uint8_t> block(size_t(64) * 1024);
  for (;;) {
    const qint64 n = f.read(reinterpret_cast<char*>(block.data()), qint64(block.size()));
    if (n < 0) raise(57);
    if (n == 0) {
      if (f.error() != QFileDevice::NoError) raise(57);
      return;
    }
    if (!sink(block.data(), size_t(n))) return;
  }
}

// --- File-system calls ---

bool fileExists(const std::string& path) {
  if (path.empty() || holdsNul(path)) return false;
  return QFileInfo(q(path)).isFile();
}

bool folderExists(const std::string& path) {
  if (path.empty() || holdsNul(path)) return false;
  return QFileInfo(q(path)).isDir();
}

int64_t fileLen(const std::string& path) {
  if (path.empty()) raise(53);
  const QFileInfo info(checkedPath(path));
  struct stat st {};
  if (::stat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0) {
    const int err = errno;
    // A name that cannot be looked up (a folder on the way that may not be entered) is not
    // a missing file.
    if (err == ENOENT) raise(QFileInfo(info.absolutePath()).isDir() ? 53 : 76);
    raiseLookupError(err);
  }
  if (S_ISDIR(st.st_mode)) raise(75);
  if (S_ISREG(st.st_mode)) return int64_t(st.st_size);
  raise(53);
}

std::string cleanPath(const std::string& p) {
  std::string path = p;
  if (path.size() >= 2 && path[0] == '~' && path[1] == '/') path = toStdString(QDir::homePath()) + path.substr(1);
  return toStdString(QDir::cleanPath(q(path)));
}

std::string canonicalPath(const std::string& path) {
  if (path.empty() || holdsNul(path)) return {};
  return toStdString(QFileInfo(q(path)).canonicalFilePath());
}

void kill(const std::string& path) {
  const QString p = checkedPath(path);
  if (!fileExists(path)) raise(53);
  if (!QFile::remove(p)) raise(70);
}

void fileCopy(const std::string& source, const std::string& target) {
  const QString from = checkedPath(source), to = checkedPath(target);
  if (!fileExists(source)) raise(53);
  // Refused when the name in the target folder itself (not what a link there points at) is
  // the source's file, or the source's own name.
  struct stat there {};
  if (::lstat(target.c_str(), &there) == 0) {
    const auto same = [&](const struct stat& s) {
      return s.st_dev == there.st_dev && s.st_ino == there.st_ino;
    };
    struct stat file {};
    struct stat named {};
    if ((::stat(source.c_str(), &file) == 0 && same(file)) ||
        (::lstat(source.c_str(), &named) == 0 && same(named)))
      raise(70);
  }
  const QByteArray data = readAll(from);
  // The source's mode, and the owner may write the copy.
  replaceAtomically(to, data, modeOfFile(from).value_or(0644) | S_IWUSR);
}

void mkDir(const std::string& path) {
  if (path.empty()) raise(75);
  const QFileInfo info(checkedPath(path));
  // A name in a folder that may not be entered is denied (mkdir would only say it exists).
  struct stat own {};
  if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &own) == 0) raise(75);
  if (errno != ENOENT) raiseLookupError(errno);
  struct stat parent {};
  if (::stat(QFile::encodeName(info.absolutePath()).constData(), &parent) != 0) raiseLookupError(errno);
  if (!S_ISDIR(parent.st_mode)) raise(76);
  if (::mkdir(QFile::encodeName(info.absoluteFilePath()).constData(), 0777) != 0)
    raise(errno == EACCES || errno == EPERM || errno == EROFS ? 70 : 75);
}

void checkFolderReadable(const std::string& path) {
  if (path.empty()) raise(76);
  const QByteArray native = QFile::encodeName(QFileInfo(checkedPath(path)).absoluteFilePath());
  struct stat st {};
  if (::stat(native.constData(), &st) != 0) raiseLookupError(errno);
  if (!S_ISDIR(st.st_mode)) raise(76);
  DIR* dir = ::opendir(native.constData());
  if (dir == nullptr) raiseLookupError(errno);
  ::closedir(dir);
  // Looking up "." inside takes the right to enter the folder.
  if (::stat((native + "/.").constData(), &st) != 0) raiseLookupError(errno);
}

void ensureOwnFolder(const std::string& path) {
  if (path.empty()) raise(75);
  // No trailing "/", for the check and for the folder made: lstat would follow a link under
  // the name, and the folder would be looked for under itself.
  const QString name = QDir::cleanPath(QFileInfo(checkedPath(path)).absoluteFilePath());
  const QByteArray native = QFile::encodeName(name);
  struct stat own {};
  if (::lstat(native.constData(), &own) == 0) {
    if (S_ISDIR(own.st_mode)) return;
    if (!S_ISLNK(own.st_mode)) raise(75);
    if (::unlink(native.constData()) != 0)
      raise(errno == EACCES || errno == EPERM || errno == EROFS ? 70 : 75);
  }
  mkDir(toStdString(name));
}

bool matchesPattern(const std::string& name, const std::string& pattern) {
  const QString folded = caseFolded(name);
  const QStringList parts = caseFolded(pattern).split(QLatin1Char(';'));
  bool any = false;
  for (const QString& raw : parts) {
    const QString p = raw.trimmed();
    if (p.isEmpty()) continue;
    any = true;
    if (p == QLatin1String("*.*") || p == QLatin1String("*")) return true;
    if (wildcardMatch(folded, p)) return true;
  }
  return !any;  // an empty pattern lists everything
}

bool nameLess(const std::string& a, const std::string& b) {
  const int c = caseFolded(a).compare(caseFolded(b));
  if (c != 0) return c < 0;
  return a < b;
}

std::vector<std::string> listFiles(const std::string& folder, const std::string& pattern) {
  QDir dir = existingFolder(folder);
  QFileInfoList matching;
  // QDir lists a link to a FIFO or a device among the files too: only what reads as a file.
  for (const QFileInfo& e : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot))
    if (e.isFile() && matchesPattern(toStdString(e.fileName()), pattern)) matching.push_back(e);
  return sortedNames(matching);
}

std::vector<std::string> listFolders(const std::string& folder) {
  QDir dir = existingFolder(folder);
  // QDir lists a link to a FIFO or a device among the folders too: only what opens as a folder.
  QFileInfoList folders;
  for (const QFileInfo& e : dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot))
    if (e.isDir()) folders.push_back(e);
  return sortedNames(folders);
}

namespace testing {

void failNextWrite(WriteStep step, int error) { pendingFailure() = {true, step, error}; }
void clearWriteFailure() { pendingFailure() = {}; }

}  // namespace testing

}  // namespace forms
