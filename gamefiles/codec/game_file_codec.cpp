/*
 * Converts between a game and its binary file: little-endian words and doubles at fixed offsets, a
 * blank-padded title, the board and 102 history slots. Decoding gives nothing when any check
 * fails. GameFileStream lets the first record's title decide whether a file is kept whole as
 * binary or streamed through pass 1 of the free-text scan; ReadGameFileBytes drives it over a
 * whole buffer.
 */
#include "gamefiles/codec/game_file_codec.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/cells.h"

namespace CNST {

namespace {

// Joins four bytes, least significant first; casting to uint32_t before shifting keeps a high top
// byte from overflowing a signed int.
int32_t GetInt32(const uint8_t* b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

void PutInt32(std::vector<uint8_t>& b, size_t at, int32_t value) {
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(value) >> (8 * i));
}

// Builds the bits from byte 7 down so byte 0 ends lowest, then memcpy moves them into the double
// unchanged.
double GetDouble(const uint8_t* b, size_t at) {
  uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | b[at + size_t(i)];
  double d;
  std::memcpy(&d, &v, sizeof d);
  return d;
}

void PutDouble(std::vector<uint8_t>& b, size_t at, double value) {
  uint64_t v;
  std::memcpy(&v, &value, sizeof v);
  for (int i = 0; i < 8; ++i) b[at + size_t(i)] = uint8_t(v >> (8 * i));
}

// The title field of a header record at `at`: 32 characters padded with blanks.
void PutTitle(std::vector<uint8_t>& b, size_t at) {
  const size_t n = std::strlen(GameFileTitle);
  for (size_t i = 0; i < 32; ++i) b[at + 8 + i] = i < n ? uint8_t(GameFileTitle[i]) : uint8_t(' ');
}

bool BorderIsZero(const int32_t words[10][10]) {
  for (int i = 0; i < 10; ++i)
    if (words[0][i] != 0 || words[i][0] != 0) return false;
  return true;
}

}  // namespace

bool HasGameFileHeader(const uint8_t* bytes, size_t size) {
  if (bytes == nullptr || size < size_t(GameFileRecordLength)) return false;
  // Trims blanks off both ends of bytes 8..39, the title field, so the padding PutTitle writes
  // compares equal to the bare title.
  size_t begin = 8, end = 40;
  while (begin < end && bytes[begin] == ' ') ++begin;
  while (end > begin && bytes[end - 1] == ' ') --end;
  const std::string title(reinterpret_cast<const char*>(bytes) + begin, end - begin);
  return title == LegacyGameFileTitle || title == GameFileTitle;
}

std::optional<GameFileState> DecodeGameFile(const uint8_t* bytes, size_t size) {
  if (size != size_t(GameFileBytes) || !HasGameFileHeader(bytes, size)) return std::nullopt;
  GameFileState s;
  s.GameNumber = GetInt32(bytes, 40);
  s.NoStatistics = GetInt32(bytes, 44) != 0;
  s.SolveTime = GetDouble(bytes, 80);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) s.Cells[x][y] = GetInt32(bytes, CellOffset(x, y));
  s.HistoryCount = GetInt32(bytes, 524);
  s.UndoPosition = GetInt32(bytes, 528);
  s.SnapshotEnabled = GetInt32(bytes, 532) != 0;
  for (int k = 0; k < GameFileSlots; ++k)
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) s.GridHistory[k][x][y] = GetInt32(bytes, SlotOffset(k, x, y));

  if (s.HistoryCount < 0 || s.HistoryCount > MaxUndoSteps) return std::nullopt;
  if (s.UndoPosition < 0 || s.UndoPosition > s.HistoryCount) return std::nullopt;
  if (!std::isfinite(s.SolveTime) || s.SolveTime < 0 || s.SolveTime > MaxGameFileSolveTime)
    return std::nullopt;
  // Undo and redo copy whole slots onto the board, so every border must be clean.
  if (!BorderIsZero(s.Cells)) return std::nullopt;
  for (const auto& slot : s.GridHistory)
    if (!BorderIsZero(slot)) return std::nullopt;
  return s;
}

std::vector<uint8_t> EncodeGameFile(const GameFileState& s) {
  std::vector<uint8_t> b(size_t(GameFileBytes), 0);
  PutTitle(b, 0);
  PutInt32(b, 40, s.GameNumber);
  PutInt32(b, 44, s.NoStatistics ? -1 : 0);
  PutDouble(b, 80, s.SolveTime);
  // This title fills bytes 88..119, right after the solve time's eight bytes at 80..87, so the two
  // do not overlap.
  PutTitle(b, 80);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) PutInt32(b, CellOffset(x, y), s.Cells[x][y]);
  PutInt32(b, 524, s.HistoryCount);
  PutInt32(b, 528, s.UndoPosition);
  PutInt32(b, 532, s.SnapshotEnabled ? -1 : 0);
  // Slot 101 ends at 560 + 400 * 102 = 41,360, the last byte of the file.
  for (int k = 0; k < GameFileSlots; ++k)
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) PutInt32(b, SlotOffset(k, x, y), s.GridHistory[k][x][y]);
  return b;
}

std::string EncodeTextGrid(const int32_t cells[10][10]) {
  int w = 1;
  for (int row = 1; row <= 9; ++row)
    for (int col = 1; col <= 9; ++col)
      if (int n = CandidateCount(cells[col][row]); n > w) w = n;
  std::string border;
  // A box is "| " plus three cells of w + 1 characters; "+-" and 3 * (w + 1) dashes match it,
  // eight characters when w is 1.
  for (int box = 0; box < 3; ++box) border += "+-" + std::string(size_t(3 * (w + 1)), '-');
  border += "+\r\n";
  std::string out;
  for (int row = 1; row <= 9; ++row) {
    if (row == 1 || row == 4 || row == 7) out += border;
    for (int col = 1; col <= 9; ++col) {
      if (col == 1 || col == 4 || col == 7) out += "| ";
      std::string cell;
      for (int d = 1; d <= 9; ++d)
        if (cells[col][row] & Bit[d]) cell += char('0' + d);
      if (cell.empty()) cell = "0";
      cell.resize(size_t(w + 1), ' ');
      out += cell;
    }
    out += "|\r\n";
  }
  out += border;
  return out;
}

bool GameFileStream::feed(const uint8_t* data, size_t size) {
  if (!decided_) {
    // Only the first record is gathered before deciding; a short feed leaves it partly filled and
    // asks for more.
    const size_t take = std::min(size, size_t(GameFileRecordLength) - bytes_.size());
    bytes_.insert(bytes_.end(), data, data + take);
    data += take;
    size -= take;
    if (bytes_.size() < size_t(GameFileRecordLength)) return true;
    decide();
  }
  if (binary_) {
    // Keeps at most one byte past the full length, so a longer file shows 41,361 bytes, which
    // decoding rejects.
    const size_t room = size_t(GameFileBytes) + 1 - bytes_.size();
    const size_t take = std::min(size, room);
    bytes_.insert(bytes_.end(), data, data + take);
    return bytes_.size() <= size_t(GameFileBytes);
  }
  return pass1_.feed(data, size);
}

void GameFileStream::decide() {
  decided_ = true;
  binary_ = HasGameFileHeader(bytes_.data(), bytes_.size());
  if (!binary_) {
    // The held first record goes through pass 1 before any later bytes, then is dropped.
    pass1_.feed(bytes_.data(), bytes_.size());
    bytes_.clear();
  }
}

void GameFileStream::finish() {
  // A file shorter than one record never reaches decide in feed; here it is judged, and as it has
  // no header, as text.
  if (!decided_) decide();
}

GameFileContent ReadGameFileBytes(const uint8_t* bytes, size_t size) {
  GameFileContent out;
  GameFileStream stream;
  if (size > 0) stream.feed(bytes, size);
  stream.finish();
  out.binary = stream.binary();
  if (out.binary) {
    out.game = DecodeGameFile(stream.binaryBytes().data(), stream.binaryBytes().size());
  } else {
    // Reads the whole buffer again, not the stream's pass 1, so pass 2 can still run.
    out.board = ReadFreeText(bytes, size);
  }
  return out;
}

}  // namespace CNST
