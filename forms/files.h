// Files: fixed-length record files, text files and the file-system calls. Every write goes to
// a temporary file in the same folder that is renamed over the old one, so a failure (raised
// as 61, 70 or 75) leaves the old file byte-identical.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace forms {

// One fixed-length record with little-endian fields at byte offsets. A field that does not
// fit in the record raises 5.
class Record {
 public:
  explicit Record(int32_t length = 0);

  int32_t length() const { return int32_t(bytes_.size()); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }
  std::vector<uint8_t>& bytes() { return bytes_; }

  int32_t getInt32(int32_t offset) const;
  void setInt32(int32_t offset, int32_t value);
  int16_t getInt16(int32_t offset) const;
  void setInt16(int32_t offset, int16_t value);
  // binary64, by bit pattern.
  double getDouble(int32_t offset) const;
  void setDouble(int32_t offset, double value);
  // Booleans as 32-bit -1 / 0; any non-zero value reads as true.
  bool getBool(int32_t offset) const;
  void setBool(int32_t offset, bool value);
  // Fixed-width text: the bytes as stored (blank padding included); set cuts or pads with
  // blanks.
  std::string getText(int32_t offset, int32_t width) const;
  void setText(int32_t offset, int32_t width, const std::string& text);

 private:
  void check(int32_t offset, int32_t size) const;
  std::vector<uint8_t> bytes_;
};

// A file of fixed-length records numbered from 1, record n at (n - 1) * length. The file is
// held in memory; commit() writes it atomically.
class RecordFile {
 public:
  // Starts empty (the old file is replaced at commit).
  static RecordFile create(const std::string& path, int32_t recordLength);
  // Keeps the existing bytes (none when the file is missing); raises 75 (70 when denied)
  // when it cannot be read.
  static RecordFile openForUpdate(const std::string& path, int32_t recordLength);

  const std::string& path() const { return path_; }
  int32_t recordLength() const { return recordLength_; }
  int64_t length() const { return int64_t(data_.size()); }
  // Records in the file, a partial last one included.
  int32_t recordCount() const;

  // Record n, zero-filled past the end of the file; n < 1 raises 63.
  Record get(int32_t n) const;
  // Writes record n, growing the file with zeros; n < 1 raises 63. A record of another
  // length raises 5.
  void put(int32_t n, const Record& record);
  // Writes the file atomically; 61 (disk full), 70 (denied), 75 (other failures), 76 (no
  // folder).
  void commit();

 private:
  RecordFile(std::string path, int32_t recordLength);
  std::string path_;
  int32_t recordLength_;
  std::vector<uint8_t> data_;
};

// --- Text files: bytes, no line-end translation ---
// The whole file; 53 when missing, 75 (70 when denied) when unreadable.
std::string readTextFile(const std::string& path);
// Writes the bytes atomically (errors as RecordFile::commit).
void writeTextFile(const std::string& path, const std::string& bytes);
// Reads a file in blocks of 64 KiB, handing each to the sink until the end of the file or
// until the sink returns false; errors as readTextFile, 57 when a read fails part-way.
void readFileBlocks(const std::string& path,
                    const std::function<bool(const uint8_t* data, size_t size)>& sink);

// --- File-system calls ---
// An existing ordinary file (not a folder).
bool fileExists(const std::string& path);
bool folderExists(const std::string& path);
// Size in bytes; 53 for a missing file in an existing folder, 76 when the folder is
// missing, 75 for a folder, 70 when a folder on the way may not be entered.
int64_t fileLen(const std::string& path);
// "~/" becomes the home folder; then no "." or ".." parts and no doubled "/".
std::string cleanPath(const std::string& path);
// The absolute path with every symlink resolved, "" when the path does not exist.
std::string canonicalPath(const std::string& path);
// Deletes a file; 53 when missing, 70 when it cannot be deleted.
void kill(const std::string& path);
// Copies a file, replacing the target name (a read-only file too, in a writable folder); keeps
// the permissions and adds the owner's write bit. A symbolic link at the target is replaced by
// the copy, never followed: what it points at stays as it is. 53 when the source is missing,
// 70 when the target name is the source's file, 75 when a folder or a special file stands
// there; else errors as RecordFile::commit.
void fileCopy(const std::string& source, const std::string& target);
// Makes one folder level; 76 when the parent is missing, 70 when it may not be written or
// entered, 75 when the name exists or it fails otherwise.
void mkDir(const std::string& path);
// Checks that a folder can be listed and entered: 76 when no folder stands there, 70 when it
// or a folder on the way may not be read or entered.
void checkFolderReadable(const std::string& path);
// Makes sure a folder of its own stands at the path, to copy files into: a folder stays; a
// symbolic link there (to a folder, a file or nothing) is removed and a folder made in its
// place, so nothing goes where it pointed; nothing there makes one (as mkDir). 75 when a file
// or a special file stands there.
void ensureOwnFolder(const std::string& path);

// File-list patterns: case-insensitive "*" and "?" wildcards; ";" separates patterns;
// "*.*", "*" and "" match every name.
bool matchesPattern(const std::string& name, const std::string& pattern);
// Orders names as the file lists do: ignoring case (exact order between equals).
bool nameLess(const std::string& a, const std::string& b);
// The ordinary, non-hidden files of a folder that match the pattern, by name ignoring case;
// 76 when the folder is missing.
std::vector<std::string> listFiles(const std::string& folder, const std::string& pattern);
// The non-hidden subfolders of a folder, by name ignoring case; 76 when it is missing.
std::vector<std::string> listFolders(const std::string& folder);

}  // namespace forms
