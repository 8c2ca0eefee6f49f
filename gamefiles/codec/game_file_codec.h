// The game file's bytes: the binary game file of 1,034 records of 40 bytes, the text grid, and
// the free-text reading of any other file. Pure functions on bytes; the file procedures in
// gamefiles/game_file.h read and write through them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace CNST {

inline constexpr int32_t GameFileRecordLength = 40;
inline constexpr int32_t GameFileRecords = 1034;
inline constexpr int32_t GameFileBytes = GameFileRecordLength * GameFileRecords;  // 41,360
// Slots 0..101 are stored: the start position, the undo steps and the snapshot.
inline constexpr int GameFileSlots = 102;
// The title written, and the two titles read as a binary game file.
inline constexpr const char* GameFileTitle = "Kestrovan game file v1.0";
inline constexpr const char* LegacyGameFileTitle = "Kestro Van game file v1.0";
// The largest solve time a file may hold, in seconds.
inline constexpr double MaxGameFileSolveTime = 2147483647.0;

// Byte offsets of the stored words (column-major, as the board is indexed).
constexpr size_t CellOffset(int x, int y) { return size_t(120 + 40 * x + 4 * y); }
constexpr size_t SlotOffset(int s, int x, int y) { return size_t(560 + 400 * s + 40 * x + 4 * y); }

// Everything a binary game file keeps.
struct GameFileState {
  int32_t GameNumber = 0;
  bool NoStatistics = false;
  double SolveTime = 0;
  int32_t Cells[10][10] = {};
  int32_t HistoryCount = 0;
  int32_t UndoPosition = 0;
  bool SnapshotEnabled = false;
  int32_t GridHistory[GameFileSlots][10][10] = {};
};

// Whether the first record holds one of the two titles (blanks trimmed, exact case). A file
// shorter than one record has no header.
bool HasGameFileHeader(const uint8_t* bytes, size_t size);

// The state of a binary game file, or nothing when it fails a check: the header, the exact
// length, HistoryCount 0..100, UndoPosition 0..HistoryCount, a zero border (column 0 and
// row 0) in the board and in every slot, and a finite SolveTime within 0..2,147,483,647.
std::optional<GameFileState> DecodeGameFile(const uint8_t* bytes, size_t size);

// The 41,360 bytes of a game; unused fields are zero.
std::vector<uint8_t> EncodeGameFile(const GameFileState& state);

// The boxed text grid of a board: 13 lines ending in CR LF, cells as their candidate digits
// ("0" for none), columns as wide as the fullest cell.
std::string EncodeTextGrid(const int32_t cells[10][10]);

// One pass of the free-text reading, fed block by block. Pass 1 takes "0" and "." as empty
// cells and each run of "1".."9" as one cell; pass 2 takes every "0".."9" and "." as one cell.
class FreeTextScan {
 public:
  explicit FreeTextScan(int pass);
  // Reads the next bytes; false once the pass has ended (then no more are wanted).
  bool feed(const uint8_t* data, size_t size);
  bool done() const { return done_; }
  int pass() const { return pass_; }
  // The cells reached so far, 0..81.
  int cellsFound() const { return found_; }
  // The board read; words outside columns and rows 1..9 are zero.
  const int32_t (&cells() const)[10][10] { return cells_; }

 private:
  int pass_;
  bool done_ = false;
  int found_ = 0;
  int col_ = 0, row_ = 1;
  bool prevDigit_ = false;
  int32_t cells_[10][10] = {};
};

// A board read from free text, and the pass that read it.
struct FreeTextBoard {
  int32_t Cells[10][10] = {};
  int pass = 0;
};
// The free-text reading of a whole text: pass 1, then pass 2 when pass 1 found fewer than 81
// cells; nothing when neither finds 81.
std::optional<FreeTextBoard> ReadFreeText(const uint8_t* bytes, size_t size);
inline std::optional<FreeTextBoard> ReadFreeText(const std::string& text) {
  return ReadFreeText(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

// Sorts a file as it is read: the first record decides. A file with the header keeps at most
// GameFileBytes + 1 bytes (enough to tell a padded file); any other file goes through pass 1
// of the free-text reading as it streams past, so nothing large is held.
class GameFileStream {
 public:
  // The next bytes of the file; false once no more are wanted.
  bool feed(const uint8_t* data, size_t size);
  // The end of the file was reached.
  void finish();
  bool binary() const { return decided_ && binary_; }
  const std::vector<uint8_t>& binaryBytes() const { return bytes_; }
  // Pass 1 over the file (for a file without the header).
  const FreeTextScan& firstPass() const { return pass1_; }

 private:
  void decide();
  bool decided_ = false;
  bool binary_ = false;
  std::vector<uint8_t> bytes_;
  FreeTextScan pass1_{1};
};

// What a load of these bytes gives: a binary game, a free-text board, or nothing.
struct GameFileContent {
  std::optional<GameFileState> game;
  std::optional<FreeTextBoard> board;
  bool binary = false;  // the header was found
};
GameFileContent ReadGameFileBytes(const uint8_t* bytes, size_t size);

}  // namespace CNST
