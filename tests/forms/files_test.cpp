// Record files, text files, patterns and the file-system calls.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "forms/files.h"
#include "forms/runtime_error.h"
#include "forms/testing/testing.h"
#include "support/read_only_folder.h"
#include "support/unreadable_folder.h"

namespace {

using forms::Record;
using forms::RecordFile;

// Answers an empty vector when the file cannot be opened.
std::vector<uint8_t> bytesOf(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QByteArray d = f.readAll();
  return std::vector<uint8_t>(d.begin(), d.end());
}

// Truncates any existing file. A failed assert only returns from this helper, and the test goes
// on.
void writeBytes(const std::string& path, const std::string& bytes) {
  QFile f(QString::fromStdString(path));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes.data(), qint64(bytes.size()));
}

template <typename F>
int errorOf(F&& f) {
  try {
    f();
  } catch (const forms::RuntimeError& e) {
    return e.number;
  }
  return 0;
}

// Makes a folder read-only for the duration; as root, file access also drops the privilege
// that passes modes.
using testsupport::ReadOnlyFolder;

class FilesTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.isValid()); }
  // Joins a name under the temporary folder, which is removed with the fixture.
  std::string path(const std::string& name) const {
    return QDir(dir_.path()).filePath(QString::fromStdString(name)).toStdString();
  }
  QTemporaryDir dir_;
};

TEST(RecordFields, GoldenLittleEndianBytes) {
  // Fields sit at explicit byte offsets with no padding: the double starts at 4, and booleans take
  // 4 bytes each, True being all bits set.
  Record r(40);
  r.setInt32(0, -1);
  r.setDouble(4, 1234.5);
  r.setInt32(12, 0x01020304);
  r.setBool(16, true);
  r.setBool(20, false);
  r.setText(24, 8, "Kes");
  const std::vector<uint8_t> expected = {
      0xFF, 0xFF, 0xFF, 0xFF,                          // -1
      0x00, 0x00, 0x00, 0x00, 0x00, 0x4A, 0x93, 0x40,  // 1234.5
      0x04, 0x03, 0x02, 0x01,                          // &H01020304
      0xFF, 0xFF, 0xFF, 0xFF,                          // True
      0x00, 0x00, 0x00, 0x00,                          // False
      'K', 'e', 's', ' ', ' ', ' ', ' ', ' ',          // blank-padded text
      0, 0, 0, 0, 0, 0, 0, 0};
  // Bytes 32 to 39 were never written and stay zero.
  EXPECT_EQ(r.bytes(), expected);
  EXPECT_EQ(r.getInt32(0), -1);
  EXPECT_EQ(r.getDouble(4), 1234.5);
  EXPECT_TRUE(r.getBool(16));
  EXPECT_FALSE(r.getBool(20));
  EXPECT_EQ(r.getText(24, 8), "Kes     ");
  // Width 2 writes only "Ke" over the earlier "Kes", so the "s" at offset 26 stays from before.
  r.setText(24, 2, "Kestrovan");       // cut to the width
  EXPECT_EQ(r.getText(24, 3), "Kes");  // the byte after the field is untouched
}

TEST(RecordFields, NegativeZeroAndNanKeepTheirBitPatterns) {
  Record r(16);
  // Little-endian puts the sign bit in byte 7, so -0.0 sets only that bit and reads back with its
  // sign kept.
  r.setDouble(0, -0.0);
  EXPECT_EQ(r.bytes()[7], 0x80);
  EXPECT_TRUE(std::signbit(r.getDouble(0)));
  // The top two bytes of the second double set an all-ones exponent and a nonzero fraction, which
  // IEEE 754 reads as a NaN.
  r.bytes()[8 + 7] = 0x7F;
  r.bytes()[8 + 6] = 0xF8;
  EXPECT_TRUE(std::isnan(r.getDouble(8)));
}

TEST(RecordFields, FieldsOutsideTheRecordRaise) {
  Record r(8);
  // In an 8-byte record, an int at 6 needs bytes 6 to 9 and a double at 1 needs bytes 1 to 8. Both
  // pass the end, as do a negative offset and a 9-byte text.
  EXPECT_EQ(errorOf([&] { r.setInt32(6, 1); }), 5);
  EXPECT_EQ(errorOf([&] { r.getDouble(1); }), 5);
  EXPECT_EQ(errorOf([&] { r.getInt32(-1); }), 5);
  EXPECT_EQ(errorOf([&] { r.getText(0, 9); }), 5);
}

TEST_F(FilesTest, RecordsAreNumberedFromOne) {
  const std::string p = path("config.sdu");
  RecordFile f = RecordFile::create(p, 4);
  Record r(4);
  r.setInt32(0, 220);
  // Record n starts at byte (n - 1) x 4. Writing record 3 fills the skipped record 2 with zeros,
  // giving 12 bytes once committed.
  f.put(1, r);
  r.setInt32(0, 7);
  f.put(3, r);
  f.commit();
  EXPECT_EQ(bytesOf(p), (std::vector<uint8_t>{220, 0, 0, 0, 0, 0, 0, 0, 7, 0, 0, 0}));
  RecordFile g = RecordFile::openForUpdate(p, 4);
  // 12 bytes / 4 = 3 records.
  EXPECT_EQ(g.recordCount(), 3);
  EXPECT_EQ(g.get(1).getInt32(0), 220);
  EXPECT_EQ(g.get(2).getInt32(0), 0);
  EXPECT_EQ(g.get(3).getInt32(0), 7);
}

TEST_F(FilesTest, ShortReadsAreZeroFilledAndRecordZeroRaises) {
  const std::string p = path("short.sdu");
  writeBytes(p, std::string("\x01\x02\x03\x04\x05\x06", 6));
  RecordFile f = RecordFile::openForUpdate(p, 4);
  // Six bytes make two records of four: a partial last record still counts.
  EXPECT_EQ(f.recordCount(), 2);
  // The partial record's missing bytes read as zero, as does record 11, which lies wholly past the
  // end.
  EXPECT_EQ(f.get(2).bytes(), (std::vector<uint8_t>{5, 6, 0, 0}));
  EXPECT_EQ(f.get(11).getInt32(0), 0);
  EXPECT_EQ(errorOf([&] { f.get(0); }), 63);
  EXPECT_EQ(errorOf([&] { f.get(-5); }), 63);
  EXPECT_EQ(errorOf([&] { f.put(0, Record(4)); }), 63);
  // A record of the wrong length raises 5, not 63.
  EXPECT_EQ(errorOf([&] { f.put(1, Record(5)); }), 5);
  // The offset of this record would be near 8e9 bytes, and it is refused with the same number as
  // record 0.
  EXPECT_EQ(errorOf([&] { f.put(2000000000, Record(4)); }), 63);
  // Opening a missing file for update does not raise; it reads as empty.
  RecordFile missing = RecordFile::openForUpdate(path("none.sdu"), 40);
  EXPECT_EQ(missing.length(), 0);
  EXPECT_EQ(missing.get(1).getInt32(0), 0);
}

TEST_F(FilesTest, UpdateKeepsTheBytesPastTheRecordsWritten) {
  const std::string p = path("stats.sdu");
  std::string old(100, 'x');
  writeBytes(p, old);
  RecordFile f = RecordFile::openForUpdate(p, 40);
  Record r(40);
  r.setInt32(0, 1);
  // Only bytes 0 to 39 are replaced, and the 60 bytes after them survive the commit.
  f.put(1, r);
  f.commit();
  std::vector<uint8_t> b = bytesOf(p);
  ASSERT_EQ(b.size(), 100u);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[39], 0);
  EXPECT_EQ(b[40], 'x');
  EXPECT_EQ(b[99], 'x');
  // create starts empty.
  RecordFile c = RecordFile::create(p, 40);
  c.put(1, r);
  c.commit();
  EXPECT_EQ(bytesOf(p).size(), 40u);
}

TEST_F(FilesTest, CommitIntoAReadOnlyFolderRaisesAndKeepsTheOldFile) {
  const std::string p = path("config.sdu");
  writeBytes(p, "old bytes");
  // create over an existing file writes nothing until commit.
  RecordFile f = RecordFile::create(p, 4);
  f.put(1, Record(4));
  int number = 0;
  {
    // The guard's scope ends before the checks, so the folder is writable again when its entries
    // are listed.
    ReadOnlyFolder guard(dir_.path().toStdString());
    number = errorOf([&] { f.commit(); });
  }
  EXPECT_EQ(number, 70);
  const std::vector<uint8_t> expected = {'o', 'l', 'd', ' ', 'b', 'y', 't', 'e', 's'};
  EXPECT_EQ(bytesOf(p), expected);
  // The old file is the only entry left: no temporary file remains.
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);  // no leftovers
}

TEST_F(FilesTest, AFolderInTheWayIsLeftAloneAndNothingRemains) {
  const std::string p = path("config.sdu");
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("config.sdu")));
  writeBytes(path("config.sdu/inside"), "x");
  RecordFile f = RecordFile::create(p, 40);
  f.put(1, Record(40));
  // A folder standing at the name gets 75 from both kinds of save, and its contents stay.
  EXPECT_EQ(errorOf([&] { f.commit(); }), 75);
  EXPECT_EQ(errorOf([&] { forms::writeTextFile(p, "text"); }), 75);
  EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
            QStringList{QStringLiteral("config.sdu")});
  EXPECT_EQ(forms::readTextFile(path("config.sdu/inside")), "x");
}

// A save (record file, text file) refuses a name that is not a regular file, or a link that
// does not lead to one, and leaves what stands there alone. A link to a regular file is
// written through and stays a link.
TEST_F(FilesTest, AtomicWritesReplaceOnlyRegularFiles) {
  // The FIFO, folder and regular file live in "elsewhere", so the test can confirm that links to
  // them never change them.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("elsewhere/folder")));
  const std::string fifo = path("elsewhere/fifo"), folder = path("elsewhere/folder");
  const std::string regular = path("elsewhere/regular"), missing = path("elsewhere/missing");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  writeBytes(path("source"), "new");
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // what stands at the name
    int error;                                     // 0: written
  } cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 75},
      {"a link to a FIFO", [&](const std::string& p) { ASSERT_EQ(::symlink(fifo.c_str(), p.c_str()), 0); }, 75},
      {"a link to a folder", [&](const std::string& p) { ASSERT_EQ(::symlink(folder.c_str(), p.c_str()), 0); }, 75},
      {"a dangling link", [&](const std::string& p) { ASSERT_EQ(::symlink(missing.c_str(), p.c_str()), 0); }, 75},
      {"a link to a regular file", [&](const std::string& p) { ASSERT_EQ(::symlink(regular.c_str(), p.c_str()), 0); }, 0},
      {"a regular file", [](const std::string& p) { writeBytes(p, "old"); }, 0},
  };
  struct Writer {
    const char* what;
    std::function<void(const std::string&)> write;
  } writers[] = {
      {"record file", [](const std::string& p) {
         RecordFile f = RecordFile::create(p, 3);
         Record r(3);
         r.setText(0, 3, "new");
         f.put(1, r);
         f.commit();
       }},
      {"text file", [](const std::string& p) { forms::writeTextFile(p, "new"); }},
  };
  for (const Writer& w : writers) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(w.what) + " onto " + c.what);
      writeBytes(regular, "old");
      const std::string name = path("config.sdu");
      c.make(name);
      // lstat looks at the name itself, not at a link's target.
      struct stat before {};
      ASSERT_EQ(::lstat(name.c_str(), &before), 0);
      EXPECT_EQ(errorOf([&] { w.write(name); }), c.error);
      struct stat after {};
      ASSERT_EQ(::lstat(name.c_str(), &after), 0);
      EXPECT_EQ(after.st_mode & S_IFMT, before.st_mode & S_IFMT) << "the name keeps its kind";
      // Writing through a link keeps the link's inode, and a refused save must not replace the
      // name.
      if (S_ISLNK(before.st_mode) || c.error) {
        EXPECT_EQ(after.st_ino, before.st_ino) << "a link itself, or a refused name, stays";
      }
      struct stat st {};
      ASSERT_EQ(::lstat(fifo.c_str(), &st), 0);
      EXPECT_TRUE(S_ISFIFO(st.st_mode)) << "the FIFO elsewhere is untouched";
      ASSERT_EQ(::lstat(folder.c_str(), &st), 0);
      EXPECT_TRUE(S_ISDIR(st.st_mode));
      EXPECT_TRUE(QDir(QString::fromStdString(folder)).isEmpty());
      // A save onto a dangling link must not create the file the link points at.
      EXPECT_NE(::lstat(missing.c_str(), &st), 0) << "a dangling link's target is not created";
      const bool throughLink = c.error == 0 && S_ISLNK(before.st_mode);
      EXPECT_EQ(forms::readTextFile(regular), throughLink ? "new" : "old");
      if (c.error == 0) {
        EXPECT_EQ(forms::readTextFile(name), "new");
      }
      // Nothing but the name, the source and the other folder is left in either folder.
      EXPECT_EQ(QDir(dir_.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
                (QStringList{QStringLiteral("config.sdu"), QStringLiteral("elsewhere"), QStringLiteral("source")}));
      EXPECT_EQ(QDir(dir_.path() + "/elsewhere").entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot | QDir::System),
                (QStringList{QStringLiteral("fifo"), QStringLiteral("folder"), QStringLiteral("regular")}));
      // Each case removes the name, so the next make() can put a fresh kind of entry there.
      ASSERT_EQ(::unlink(name.c_str()), 0);
    }
  }
}

// Everything below a folder, as "name kind [bytes or link target]" lines (a FIFO is not read).
std::vector<std::string> treeOf(const std::string& folder) {
  std::vector<std::string> out;
  const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
  const QStringList names = QDir(QString::fromStdString(folder)).entryList(all);
  for (const QString& n : names) {
    const std::string p = folder + "/" + n.toStdString();
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) continue;
    std::string line = n.toStdString() + " " + std::to_string(st.st_mode);
    if (S_ISLNK(st.st_mode))
      line += " -> " + QFile::symLinkTarget(QString::fromStdString(p)).toStdString();
    if (S_ISREG(st.st_mode)) line += " " + forms::readTextFile(p);
    out.push_back(line);
    if (S_ISDIR(st.st_mode))
      for (const std::string& inner : treeOf(p)) out.push_back(n.toStdString() + "/" + inner);
  }
  return out;
}

// A copy replaces the name in the target folder: a link standing there gives way to the new
// file, and what it pointed at (elsewhere, or the source itself) stays byte for byte. A folder
// or a FIFO under the name is refused and left alone.
TEST_F(FilesTest, ACopyReplacesALinkAtTheTargetNeverWhatItPointsAt) {
  // Everything in "elsewhere" is snapshotted once and compared after each copy.
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("elsewhere/folder")));
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("target")));
  const std::string elsewhere = path("elsewhere"), fifo = path("elsewhere/fifo");
  const std::string folder = path("elsewhere/folder"), regular = path("elsewhere/regular");
  const std::string missing = path("elsewhere/missing"), source = path("source");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  writeBytes(folder + "/inside", "inside");
  writeBytes(regular, "victim");
  ASSERT_EQ(::chmod(regular.c_str(), 0600), 0);
  writeBytes(source, "new bytes");
  // Source mode 0500 lets the copy's mode be checked: 0500 plus owner write gives 0700.
  ASSERT_EQ(::chmod(source.c_str(), 0500), 0);
  const auto link = [](const std::string& to) {
    return [to](const std::string& p) { ASSERT_EQ(::symlink(to.c_str(), p.c_str()), 0); };
  };
  const auto readOnly = [](const std::string& p) {
    writeBytes(p, "old");
    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // what stands at the name
    int error;                                     // 0: copied
  } cases[] = {
      {"nothing", [](const std::string&) {}, 0},
      {"a regular file", [](const std::string& p) { writeBytes(p, "old, and longer"); }, 0},
      {"a read-only file", readOnly, 0},
      {"a link to a regular file elsewhere", link(regular), 0},
      {"a relative link to a regular file elsewhere", link("../elsewhere/regular"), 0},
      {"a dangling link", link(missing), 0},
      {"a link to a folder", link(folder), 0},
      {"a link to a FIFO", link(fifo), 0},
      {"a link to the source", link(source), 0},
      {"a folder", [](const std::string& p) { ASSERT_EQ(::mkdir(p.c_str(), 0755), 0); }, 75},
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 75},
  };
  // Names as long as a folder entry may be (255 bytes on most file systems) are copied too.
  const long longest = ::pathconf(path("target").c_str(), _PC_NAME_MAX);
  std::vector<std::string> names = {"kestrovan22"};
  for (const size_t length : {248, 254, 255})
    if (longest < 0 || length <= size_t(longest))
      names.push_back(std::string(length - 4, 'k') + ".alr");
  const std::vector<std::string> outside = treeOf(elsewhere);
  for (const std::string& own : names) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.what) + ", a name of " + std::to_string(own.size()) + " bytes");
      const std::string name = path("target/" + own);
      c.make(name);
      struct stat before {};
      const bool existed = ::lstat(name.c_str(), &before) == 0;
      EXPECT_EQ(errorOf([&] { forms::fileCopy(source, name); }), c.error);
      struct stat after {};
      ASSERT_EQ(::lstat(name.c_str(), &after), 0);
      if (c.error == 0) {
        ASSERT_TRUE(S_ISREG(after.st_mode)) << "the name holds a file of its own";
        // Whatever stood before, even a read-only file or a link, the new file takes the source's
        // mode plus owner write.
        EXPECT_EQ(after.st_mode & 0777, 0700u);
        EXPECT_EQ(forms::readTextFile(name), "new bytes");
      } else {
        ASSERT_TRUE(existed);
        EXPECT_EQ(after.st_ino, before.st_ino) << "a refused name stays";
        EXPECT_EQ(after.st_mode, before.st_mode);
      }
      EXPECT_EQ(treeOf(elsewhere), outside) << "nothing elsewhere is touched";
      EXPECT_EQ(forms::readTextFile(source), "new bytes");
      struct stat src {};
      ASSERT_EQ(::lstat(source.c_str(), &src), 0);
      EXPECT_TRUE(S_ISREG(src.st_mode));
      EXPECT_EQ(src.st_mode & 0777, 0500u);
      // No temporary file is left beside the name.
      const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
      EXPECT_EQ(QDir(QString::fromStdString(path("target"))).entryList(all),
                QStringList{QString::fromStdString(own)});
      // Removing the copy empties "target" for the next case.
      ASSERT_EQ(::remove(name.c_str()), 0);
    }
  }
  // A name longer than the folder takes is refused, and no temporary file is left.
  if (longest > 0) {
    // One byte over the limit is refused with 75 and leaves "target" empty.
    const std::string tooLong = path("target/" + std::string(size_t(longest) + 1, 'k'));
    EXPECT_EQ(errorOf([&] { forms::fileCopy(source, tooLong); }), 75);
    const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    EXPECT_TRUE(QDir(QString::fromStdString(path("target"))).isEmpty(all));
  }
}

TEST_F(FilesTest, CommitIntoAMissingFolderRaisesPathNotFound) {
  RecordFile f = RecordFile::create(path("no/such/file.sdu"), 4);
  EXPECT_EQ(errorOf([&] { f.commit(); }), 76);
}

TEST_F(FilesTest, TextFilesAreBytes) {
  // The text holds CR LF, a lone CR, UTF-8 bytes and double quotes, all of which must come back
  // unchanged.
  const std::string text = "+-1.2\r\n| \xC3\xA9t\xC3\xA9 \"quoted\"\rlast";
  for (const char* name : {"plain.txt", "with blank 'and' \"quotes\".txt", "\xC3\xA9t\xC3\xA9.txt"}) {
    const std::string p = path(name);
    forms::writeTextFile(p, text);
    EXPECT_EQ(forms::readTextFile(p), text) << name;
    // The length is the byte count: each UTF-8 letter counts as two bytes here.
    EXPECT_EQ(forms::fileLen(p), int64_t(text.size()));
  }
  EXPECT_EQ(errorOf([&] { forms::readTextFile(path("missing.txt")); }), 53);
  // A folder read as a file gets 75, while a missing name gets 53.
  EXPECT_EQ(errorOf([&] { forms::readTextFile(dir_.path().toStdString()); }), 75);
}

TEST_F(FilesTest, FileCallsOnMissingFiles) {
  EXPECT_FALSE(forms::fileExists(path("nope")));
  // fileExists answers false for a folder and for an empty name, without raising.
  EXPECT_FALSE(forms::fileExists(dir_.path().toStdString()));  // a folder is no file
  EXPECT_FALSE(forms::fileExists(""));
  EXPECT_EQ(errorOf([&] { forms::fileLen(path("nope")); }), 53);
  EXPECT_EQ(errorOf([&] { forms::kill(path("nope")); }), 53);
  EXPECT_EQ(errorOf([&] { forms::fileCopy(path("nope"), path("copy")); }), 53);
  writeBytes(path("gone"), "x");
  forms::kill(path("gone"));
  EXPECT_FALSE(forms::fileExists(path("gone")));
}

// A path holding a NUL is a bad name to every file call: the calls that raise give 75, the
// questions answer no, and nothing happens to what the part before the NUL names.
TEST_F(FilesTest, APathHoldingANulIsABadNameAndThePartBeforeItIsLeftAlone) {
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("folder")));
  writeBytes(path("file"), "old");
  writeBytes(path("folder/inside"), "inside");
  // A std::string may hold a NUL. The calls must refuse it instead of acting on the shorter name
  // that ends there, which names a real file, folder or free name.
  const std::string nul(1, '\0');
  const std::string file = path("file") + nul + "tail";      // the part before it is a file
  const std::string folder = path("folder") + nul + "tail";  // ... a folder
  const std::string fresh = path("fresh") + nul + "tail";    // ... nothing yet
  const std::string inFolder = path("folder") + nul + "/inside";
  const std::string source = path("folder/inside");
  const auto commit = [](const std::string& p) {
    RecordFile f = RecordFile::create(p, 3);
    f.put(1, Record(3));
    f.commit();
  };
  // A sink that takes every block, for the readFileBlocks row.
  const auto none = [](const uint8_t*, size_t) { return true; };
  const struct {
    const char* what;
    std::function<void()> call;
  } calls[] = {
      {"readTextFile", [&] { forms::readTextFile(file); }},
      {"readTextFile in the folder", [&] { forms::readTextFile(inFolder); }},
      {"readFileBlocks", [&] { forms::readFileBlocks(file, none); }},
      {"openForUpdate", [&] { RecordFile::openForUpdate(file, 3); }},
      {"commit over a file", [&] { commit(file); }},
      {"commit to a new name", [&] { commit(fresh); }},
      {"writeTextFile over a file", [&] { forms::writeTextFile(file, "new"); }},
      {"writeTextFile to a new name", [&] { forms::writeTextFile(fresh, "new"); }},
      {"writeTextFile in the folder", [&] { forms::writeTextFile(inFolder, "new"); }},
      {"fileLen", [&] { forms::fileLen(file); }},
      {"kill", [&] { forms::kill(file); }},
      {"fileCopy from", [&] { forms::fileCopy(file, path("copy")); }},
      {"fileCopy over a file", [&] { forms::fileCopy(source, file); }},
      {"fileCopy to a new name", [&] { forms::fileCopy(source, fresh); }},
      {"mkDir", [&] { forms::mkDir(fresh); }},
      {"mkDir below the folder", [&] { forms::mkDir(folder + "/below"); }},
      {"ensureOwnFolder", [&] { forms::ensureOwnFolder(fresh); }},
      {"checkFolderReadable", [&] { forms::checkFolderReadable(folder); }},
      {"listFiles", [&] { forms::listFiles(folder, "*.*"); }},
      {"listFolders", [&] { forms::listFolders(folder); }},
  };
  const std::vector<std::string> before = treeOf(dir_.path().toStdString());
  for (const auto& c : calls) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf(c.call), 75);
    // The whole tree is compared after each call, so a call that made, changed or removed anything
    // fails.
    EXPECT_EQ(treeOf(dir_.path().toStdString()), before);
  }
  EXPECT_FALSE(forms::fileExists(file));
  EXPECT_FALSE(forms::folderExists(folder));
  EXPECT_FALSE(forms::folderExists(path("folder") + nul));
  // canonicalPath answers empty, as it does for a missing name.
  EXPECT_EQ(forms::canonicalPath(file), "");
  EXPECT_EQ(treeOf(dir_.path().toStdString()), before);
}

TEST_F(FilesTest, CopyReplacesTheTargetAndRefusesItself) {
  writeBytes(path("a.alr"), "new sound");
  writeBytes(path("b.alr"), "old sound, longer");
  ::chmod(path("a.alr").c_str(), 0500);
  forms::fileCopy(path("a.alr"), path("b.alr"));
  EXPECT_EQ(forms::readTextFile(path("b.alr")), "new sound");
  struct stat st {};
  ASSERT_EQ(::stat(path("b.alr").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);  // executable bit kept, owner write added
  // Copying a file onto itself is refused with 70, also when the target is spelled with "./", and
  // the source stays whole.
  EXPECT_EQ(errorOf([&] { forms::fileCopy(path("a.alr"), path("a.alr")); }), 70);
  EXPECT_EQ(errorOf([&] { forms::fileCopy(path("a.alr"), path("./a.alr")); }), 70);
  EXPECT_EQ(forms::readTextFile(path("a.alr")), "new sound");
  // A target in a missing folder raises 76.
  EXPECT_EQ(errorOf([&] { forms::fileCopy(path("a.alr"), path("no/b.alr")); }), 76);
}

TEST_F(FilesTest, FileCopyReplacesAReadOnlyTarget) {
  writeBytes(path("src"), "fresh");
  writeBytes(path("dst"), "stale");
  ASSERT_EQ(::chmod(path("dst").c_str(), 0444), 0);
  forms::fileCopy(path("src"), path("dst"));
  EXPECT_EQ(forms::readTextFile(path("dst")), "fresh");
}

// The installer's help folder is made a folder of its own, whether or not its path ends in
// "/": a link there gives way to a new folder, and what it pointed at stays as it was.
TEST_F(FilesTest, EnsureOwnFolderReplacesALinkWithAFolder) {
  ASSERT_TRUE(QDir(dir_.path()).mkpath(QStringLiteral("elsewhere/folder")));
  const std::string elsewhere = path("elsewhere"), folder = path("elsewhere/folder");
  writeBytes(folder + "/inside", "inside");
  writeBytes(path("elsewhere/regular"), "regular");
  const auto link = [](const std::string& to) {
    return [to](const std::string& p) { ASSERT_EQ(::symlink(to.c_str(), p.c_str()), 0); };
  };
  // A real folder at the name is kept, with its contents; every kind of link is replaced by a new,
  // empty folder.
  const auto ownFolder = [](const std::string& p) {
    ASSERT_EQ(::mkdir(p.c_str(), 0755), 0);
    writeBytes(p + "/kept", "kept");
  };
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;  // what stands at the name
    int error;                                     // 0: a folder of its own stands there
    std::vector<std::string> inside;               // what the name holds afterwards
  } cases[] = {
      {"nothing", [](const std::string&) {}, 0, {}},
      {"a folder", ownFolder, 0, {"kept"}},
      {"a link to a folder", link(folder), 0, {}},
      {"a link to a file", link(path("elsewhere/regular")), 0, {}},
      {"a dangling link", link(path("elsewhere/missing")), 0, {}},
      {"a file", [](const std::string& p) { writeBytes(p, "file"); }, 75, {}},
  };
  const std::vector<std::string> outside = treeOf(elsewhere);
  for (const char* ending : {"", "/"}) {
    for (const Case& c : cases) {
      // Each case is run twice: with the plain name and with a trailing "/".
      SCOPED_TRACE(std::string(c.what) + (*ending ? ", the path ending in \"/\"" : ""));
      const std::string name = path("help");
      c.make(name);
      EXPECT_EQ(errorOf([&] { forms::ensureOwnFolder(name + ending); }), c.error);
      struct stat after {};
      ASSERT_EQ(::lstat(name.c_str(), &after), 0) << "something stands at the name";
      if (c.error == 0) {
        EXPECT_TRUE(S_ISDIR(after.st_mode)) << "a folder of its own";
        std::vector<std::string> inside;
        const auto all = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
        for (const QString& n : QDir(QString::fromStdString(name)).entryList(all))
          inside.push_back(n.toStdString());
        EXPECT_EQ(inside, c.inside);
      } else {
        EXPECT_TRUE(S_ISREG(after.st_mode)) << "a refused file stays";
        EXPECT_EQ(forms::readTextFile(name), "file");
      }
      EXPECT_EQ(treeOf(elsewhere), outside) << "nothing elsewhere is touched";
      // The name is removed before the next case, recursively when it is a folder.
      ASSERT_TRUE(S_ISDIR(after.st_mode) ? QDir(QString::fromStdString(name)).removeRecursively()
                                         : ::unlink(name.c_str()) == 0);
    }
  }
}

TEST_F(FilesTest, MkDirMakesOneLevel) {
  forms::mkDir(path("Kestrovan"));
  EXPECT_TRUE(forms::folderExists(path("Kestrovan")));
  // Making a folder that exists raises 75, and a missing parent raises 76 without being created.
  EXPECT_EQ(errorOf([&] { forms::mkDir(path("Kestrovan")); }), 75);
  EXPECT_EQ(errorOf([&] { forms::mkDir(path("a/b")); }), 76);
  EXPECT_FALSE(forms::folderExists(path("a")));
}

struct PatternCase {
  const char* name;
  const char* pattern;
  bool matches;
};

TEST(FilePatterns, MatchIgnoringCase) {
  // An empty pattern and "*" match everything. Alternatives are split at ";" with blanks trimmed,
  // yet an empty alternative after ";" matches nothing. A pattern must cover the whole name, and
  // case folding reaches beyond ASCII.
  const PatternCase cases[] = {
      {"README", "*.*", true},
      {"README", "*", true},
      {"README", "", true},
      {"Ring 2.ALR", "*.alr", true},
      {"ring 2.alr", "*.ALR", true},
      {"ring 2.alr", "*.win", false},
      {"game.sdk", "*.txt;*.sdk", true},
      {"game.sdk", "*.txt; *.sdk ", true},
      {"game.sdk", "*.txt;", false},
      {"a.txt", "?.txt", true},
      {"ab.txt", "?.txt", false},
      {"snapshot.wav", "snap*.wav", true},
      {"x.alr.bak", "*.alr", false},
      {"\xC3\x89T\xC3\x89.TXT", "\xC3\xA9t\xC3\xA9.*", true},
  };
  for (const PatternCase& c : cases)
    EXPECT_EQ(forms::matchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;
}

TEST_F(FilesTest, ListingLeavesOutHiddenFilesAndFoldersAndSortsIgnoringCase) {
  for (const char* n : {"README", "b.alr", "Ring 2.ALR", "a.ALR", ".hidden.alr", "Zed.win", "c.txt"})
    writeBytes(path(n), "x");
  QDir(dir_.path()).mkdir("folder.alr");
  QDir(dir_.path()).mkdir(".dot");
  QDir(dir_.path()).mkdir("Alpha");
  // Only what reads as a file is listed: a link to a file is, a FIFO, a link to one (reading
  // it would wait for a writer) and a dangling link are not.
  ASSERT_EQ(::mkfifo(path("pipe.alr").c_str(), 0600), 0);
  ASSERT_EQ(::symlink(path("pipe.alr").c_str(), path("piped.alr").c_str()), 0);
  ASSERT_EQ(::symlink(path("b.alr").c_str(), path("linked.alr").c_str()), 0);
  ASSERT_EQ(::symlink(path("missing").c_str(), path("dangling.alr").c_str()), 0);
  // Names sort ignoring case, so "linked.alr" comes before "Ring 2.ALR".
  EXPECT_EQ(forms::listFiles(dir_.path().toStdString(), "*.alr"),
            (std::vector<std::string>{"a.ALR", "b.alr", "linked.alr", "Ring 2.ALR"}));
  EXPECT_EQ(forms::listFiles(dir_.path().toStdString(), "*.*"),
            (std::vector<std::string>{"a.ALR", "b.alr", "c.txt", "linked.alr", "README", "Ring 2.ALR",
                                      "Zed.win"}));
  EXPECT_EQ(forms::listFiles(dir_.path().toStdString(), "*.win;*.txt"),
            (std::vector<std::string>{"c.txt", "Zed.win"}));
  EXPECT_EQ(forms::listFolders(dir_.path().toStdString()),
            (std::vector<std::string>{"Alpha", "folder.alr"}));
  // A missing folder raises 76, not an empty list.
  EXPECT_EQ(errorOf([&] { forms::listFiles(path("missing"), "*.*"); }), 76);
}

TEST(FileNames, OrderIgnoresCaseAndStaysTotal) {
  EXPECT_TRUE(forms::nameLess("apple", "Banana"));
  // Names equal ignoring case fall back to byte order ('B' 0x42 before 'b' 0x62), so the order
  // stays strict and sort never treats distinct names as equal.
  EXPECT_TRUE(forms::nameLess("B", "b"));  // equal ignoring case: exact order
  EXPECT_FALSE(forms::nameLess("b", "B"));
  EXPECT_FALSE(forms::nameLess("a", "a"));
}

}  // namespace

// ---- Paths, block reads and interrupted writes --------------------------------------------

namespace {

// Hidden entries are listed too, so a leftover temporary file would show up.
std::vector<std::string> entriesOf(const QTemporaryDir& dir) {
  std::vector<std::string> out;
  for (const QString& e : QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot))
    out.push_back(e.toStdString());
  return out;
}

}  // namespace

TEST(PathCalls, CleanPathExpandsHomeAndDropsDotParts) {
  const std::string home = QDir::homePath().toStdString();
  const struct {
    const char* in;
    std::string out;
  } rows[] = {
      {"/a/./b//c/", "/a/b/c"},
      {"/a/b/../c", "/a/c"},
      {"~/x.sdk", home + "/x.sdk"},
      {"~x/y", "~x/y"},
      {"/", "/"},
      {"/a/..", "/"},
      {"a/../../b", "../b"},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(forms::cleanPath(row.in), row.out) << row.in;
}

TEST_F(FilesTest, CanonicalPathResolvesLinksAndIsEmptyWhenMissing) {
  writeBytes(path("real.sdk"), "x");
  QDir(dir_.path()).mkdir("sub");
  ASSERT_EQ(::symlink(path("real.sdk").c_str(), path("link.sdk").c_str()), 0);
  const std::string real = forms::canonicalPath(path("real.sdk"));
  EXPECT_FALSE(real.empty());
  // A link and a path with ".." resolve to the same canonical name as the real file.
  EXPECT_EQ(forms::canonicalPath(path("link.sdk")), real);
  EXPECT_EQ(forms::canonicalPath(path("sub/../real.sdk")), real);
  EXPECT_EQ(forms::canonicalPath(path("missing.sdk")), "");
  EXPECT_EQ(forms::canonicalPath(""), "");
}

TEST_F(FilesTest, FileLenTellsAMissingFileFromAMissingFolderAndAFolder) {
  writeBytes(path("five"), "12345");
  QDir(dir_.path()).mkdir("sub");
  EXPECT_EQ(forms::fileLen(path("five")), 5);
  EXPECT_EQ(errorOf([&] { forms::fileLen(path("nope")); }), 53);
  // fileLen separates a missing file (53), a missing folder on the way (76) and a folder in place
  // of the file (75); an empty name counts as a missing file.
  EXPECT_EQ(errorOf([&] { forms::fileLen(path("no/such")); }), 76);
  EXPECT_EQ(errorOf([&] { forms::fileLen(path("sub")); }), 75);
  EXPECT_EQ(errorOf([&] { forms::fileLen(""); }), 53);
}

// A folder that cannot be read or entered: the name of a file in it is denied (70), not
// missing, a folder cannot be made in it, and the folder check refuses it; an open folder
// beside it passes under the same user.
TEST_F(FilesTest, AFolderThatCannotBeReadIsDeniedNotMissing) {
  const std::filesystem::path base = dir_.path().toStdString();
  std::filesystem::create_directories(base / "open");
  writeBytes(path("open/five"), "12345");
  writeBytes(path("a file"), "x");
  // The checks on the open folder show 0 before any lock, so the 70s below come from the lock.
  EXPECT_EQ(errorOf([&] { forms::checkFolderReadable(path("open")); }), 0);
  EXPECT_EQ(errorOf([&] { forms::checkFolderReadable(path("missing")); }), 76);
  EXPECT_EQ(errorOf([&] { forms::checkFolderReadable(path("a file")); }), 76);
  EXPECT_EQ(errorOf([&] { forms::checkFolderReadable(""); }), 76);
  for (const testsupport::UnreadableFolder& row : testsupport::kUnreadableFolders) {
    SCOPED_TRACE(row.what);
    const std::string target = (base / row.target).string();
    {
      // The lock and the file-access guard last only for this block. They are released before the
      // check that no "new" folder was made.
      testsupport::LockedFolder locked(base, row);
      testsupport::UnprivilegedFileAccess as;
      EXPECT_EQ(errorOf([&] { forms::fileLen(target + "/game.sdk"); }), 70);
      EXPECT_EQ(errorOf([&] { forms::checkFolderReadable(target); }), 70);
      EXPECT_EQ(errorOf([&] { forms::mkDir(target + "/new"); }), 70);
      // A folder that stands in a folder that may not be entered is denied too.
      if (std::string(row.target) != row.locked) {
        // This applies only when the locked folder is an ancestor of the target rather than the
        // target itself.
        EXPECT_EQ(errorOf([&] { forms::mkDir(target); }), 70);
      }
      EXPECT_EQ(forms::fileLen(path("open/five")), 5);
      EXPECT_EQ(errorOf([&] { forms::fileLen(path("open/nope")); }), 53);
      EXPECT_EQ(errorOf([&] { forms::checkFolderReadable(path("open")); }), 0);
    }
    EXPECT_FALSE(std::filesystem::exists(target + "/new"));
  }
}

TEST_F(FilesTest, ReadFileBlocksHandsOverBlocksUntilTheSinkStops) {
  std::string big(200000, 'a');
  for (size_t i = 0; i < big.size(); ++i) big[i] = char('a' + i % 26);
  writeBytes(path("big"), big);
  std::string got;
  std::vector<size_t> sizes;
  forms::readFileBlocks(path("big"), [&](const uint8_t* d, size_t n) {
    got.append(reinterpret_cast<const char*>(d), n);
    sizes.push_back(n);
    return true;
  });
  EXPECT_EQ(got, big);
  // 200000 bytes are three full 65536-byte blocks plus 200000 - 196608 = 3392.
  EXPECT_EQ(sizes, (std::vector<size_t>{65536, 65536, 65536, 3392}));
  int calls = 0;
  // The sink answers true on its first call and false on its second, so reading stops after two
  // blocks.
  forms::readFileBlocks(path("big"), [&](const uint8_t*, size_t) { return ++calls < 2; });
  EXPECT_EQ(calls, 2);
  writeBytes(path("empty"), "");
  calls = 0;
  // An empty file never calls the sink.
  forms::readFileBlocks(path("empty"), [&](const uint8_t*, size_t) { return ++calls > 0; });
  EXPECT_EQ(calls, 0);
  auto none = [](const uint8_t*, size_t) { return true; };
  EXPECT_EQ(errorOf([&] { forms::readFileBlocks(path("missing"), none); }), 53);
  EXPECT_EQ(errorOf([&] { forms::readFileBlocks(dir_.path().toStdString(), none); }), 75);
}

// The two kinds of save: a record file and a text file, each writing a text.
struct SaveWriter {
  const char* what;
  std::function<void(const std::string&, const std::string&)> write;
};
// The record file is sized to the text, so one record holds it exactly.
const SaveWriter kSaveWriters[] = {
    {"record file", [](const std::string& p, const std::string& text) {
       RecordFile f = RecordFile::create(p, int32_t(text.size()));
       Record r(int32_t(text.size()));
       r.setText(0, r.length(), text);
       f.put(1, r);
       f.commit();
     }},
    {"text file", [](const std::string& p, const std::string& text) { forms::writeTextFile(p, text); }},
};

// Keeps the permission and special bits. On failure it answers all bits set, which no real mode
// matches.
mode_t modeOf(const std::string& p) {
  struct stat st {};
  return ::stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : mode_t(-1);
}

// A save's temporary file has a short name of its own, so a name as long as the folder takes
// (255 bytes) saves, new and over itself: an existing file keeps its permissions, a new one
// gets those of any new file, and no temporary file stays, also when a step fails.
TEST_F(FilesTest, ANameAsLongAsTheFolderTakesSavesOverItself) {
  // The longest name the folder takes: 255 bytes but on odd file systems.
  const long nameMax = ::pathconf(dir_.path().toLocal8Bit().constData(), _PC_NAME_MAX);
  // A failed pathconf, or a limit above 255, falls back to 255.
  const size_t longest = nameMax > 0 && nameMax < 255 ? size_t(nameMax) : 255;
  // umask can only be read by setting it, so it is set to 0 and restored at once. A new file gets
  // 0666 without the masked bits, e.g. 0644 under 022.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  for (const SaveWriter& w : kSaveWriters) {
    for (size_t length : {size_t(249), size_t(250), longest}) {
      // On a file system with a lower limit, lengths above it are skipped.
      if (length > longest) continue;
      SCOPED_TRACE(std::string(w.what) + ", " + std::to_string(length) + " bytes");
      // The name is length - 4 'n's plus ".sdk", exactly length bytes.
      const std::string file = std::string(length - 4, 'n') + ".sdk", p = path(file);
      ASSERT_EQ(errorOf([&] { w.write(p, "first"); }), 0);
      EXPECT_EQ(forms::readTextFile(p), "first");
      EXPECT_EQ(modeOf(p), 0666 & ~mask);
      EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{file});
      // A saved-over file keeps the mode it had, here 0640, rather than a new file's mode.
      ASSERT_EQ(::chmod(p.c_str(), 0640), 0);
      ASSERT_EQ(errorOf([&] { w.write(p, "second"); }), 0);
      EXPECT_EQ(forms::readTextFile(p), "second");
      EXPECT_EQ(modeOf(p), 0640u);
      EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{file});
      using forms::testing::WriteStep;
      for (WriteStep step : {WriteStep::Open, WriteStep::Write, WriteStep::Sync, WriteStep::Close,
                             WriteStep::Rename}) {
        // Each step of the save fails once in turn. The old contents and the lone entry must
        // survive every one of them.
        forms::testing::failNextWrite(step, EIO);
        EXPECT_NE(errorOf([&] { w.write(p, "third"); }), 0) << int(step);
        EXPECT_EQ(forms::readTextFile(p), "second");
        EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{file});
      }
      ASSERT_EQ(::unlink(p.c_str()), 0);
    }
  }
}

// A read-only file keeps its mode when it is saved over: root may replace it, and the new
// file is read-only too; anyone else is refused, and the old file stays as it was.
TEST_F(FilesTest, ASaveOverAReadOnlyFileKeepsItsModeOrIsRefused) {
  const bool root = ::geteuid() == 0;
  for (const SaveWriter& w : kSaveWriters) {
    SCOPED_TRACE(w.what);
    const std::string p = path("read-only.sdk");
    ASSERT_EQ(errorOf([&] { w.write(p, "first"); }), 0);
    ASSERT_EQ(::chmod(p.c_str(), 0444), 0);
    // As root the save replaces the file and keeps 0444. Anyone else gets 70 and the old contents
    // stay.
    EXPECT_EQ(errorOf([&] { w.write(p, "second"); }), root ? 0 : 70);
    EXPECT_EQ(forms::readTextFile(p), root ? "second" : "first");
    EXPECT_EQ(modeOf(p), 0444u);
    EXPECT_EQ(entriesOf(dir_), std::vector<std::string>{"read-only.sdk"});
    ASSERT_EQ(::unlink(p.c_str()), 0);
  }
  // A copy of a read-only file takes its mode, and its owner may write it.
  writeBytes(path("source"), "copied");
  ASSERT_EQ(::chmod(path("source").c_str(), 0444), 0);
  forms::fileCopy(path("source"), path("copy"));
  // The copy takes the source's 0444 plus owner write: 0644.
  EXPECT_EQ(modeOf(path("copy")), 0644u);
}

TEST_F(FilesTest, AnInjectedWriteFailureLeavesTheOldFileAndNoTemporaryFile) {
  using forms::testing::WriteStep;
  const struct {
    WriteStep step;
    int error;
    int number;
  } rows[] = {
      {WriteStep::Open, EACCES, 70},
      {WriteStep::Open, EIO, 75},
      {WriteStep::Write, ENOSPC, 61},
      {WriteStep::Write, EIO, 57},
      // A file system that writes back late (a network one) reports the failed write at the
      // fsync, or only at the close.
      {WriteStep::Sync, EIO, 57},
      {WriteStep::Sync, ENOSPC, 61},
      {WriteStep::Close, EIO, 57},
      {WriteStep::Close, EDQUOT, 61},
      {WriteStep::Rename, EIO, 75},
      {WriteStep::Rename, EACCES, 70},
      {WriteStep::Rename, ENOSPC, 61},
  };
  ASSERT_TRUE(QDir(dir_.path()).mkdir(QStringLiteral("src")));
  writeBytes(path("src/new.sdk"), std::string(1000, 'n'));
  const struct {
    const char* what;
    std::function<void()> write;
  } writers[] = {
      {"text file", [&] { forms::writeTextFile(path("game.sdk"), std::string(1000, 'n')); }},
      {"copy", [&] { forms::fileCopy(path("src/new.sdk"), path("game.sdk")); }},
  };
  for (const auto& writer : writers) {
    for (const auto& row : rows) {
      SCOPED_TRACE(writer.what);
      writeBytes(path("game.sdk"), "old bytes");
      forms::testing::failNextWrite(row.step, row.error);
      EXPECT_EQ(errorOf(writer.write), row.number) << int(row.step) << " " << row.error;
      EXPECT_EQ(forms::readTextFile(path("game.sdk")), "old bytes");
      EXPECT_EQ(entriesOf(dir_), (std::vector<std::string>{"game.sdk", "src"}));
      // Only the next write fails.
      forms::writeTextFile(path("game.sdk"), "new");
      EXPECT_EQ(forms::readTextFile(path("game.sdk")), "new");
    }
  }
  forms::testing::failNextWrite(WriteStep::Write, EIO);
  // A failed save to a new name leaves no file behind.
  EXPECT_EQ(errorOf([&] { forms::writeTextFile(path("fresh.sdk"), "abc"); }), 57);
  EXPECT_FALSE(forms::fileExists(path("fresh.sdk")));
  // Disarms any failure still armed, so it cannot reach later tests.
  forms::testing::clearWriteFailure();
}
