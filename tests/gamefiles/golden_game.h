// The golden game file: a game whose every stored word is distinct, and its 41,360 bytes
// built here from the record table, independently of the writer.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "gamefiles/codec/game_file_codec.h"

namespace goldengame {

// Slot words (s << 12) | (x << 4) | y, board words 0x7FF00000 | (x << 4) | y off the border,
// with a few extremes in the board.
inline CNST::GameFileState State() {
  CNST::GameFileState s;
  s.GameNumber = 0x01020304;
  s.NoStatistics = true;
  s.SolveTime = 1234.5;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) s.Cells[x][y] = 0x7FF00000 | (x << 4) | y;
  s.Cells[1][1] = int32_t(0x80000000u);
  s.Cells[9][9] = -1;
  s.Cells[5][5] = 0x3FE;
  s.HistoryCount = 57;
  s.UndoPosition = 3;
  s.SnapshotEnabled = true;
  for (int k = 0; k < CNST::GameFileSlots; ++k)
    for (int x = 1; x <= 9; ++x)
      for (int y = 1; y <= 9; ++y) s.GridHistory[k][x][y] = (k << 12) | (x << 4) | y;
  return s;
}

inline void Put32(std::vector<uint8_t>& b, int record, int field, int32_t v) {
  const size_t at = size_t((record - 1) * 40 + 4 * field);
  for (int i = 0; i < 4; ++i) b[at + size_t(i)] = uint8_t(uint32_t(v) >> (8 * i));
}

inline int32_t Get32(const std::vector<uint8_t>& b, int record, int field) {
  const size_t at = size_t((record - 1) * 40 + 4 * field);
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 |
                 uint32_t(b[at + 3]) << 24);
}

// The bytes of a state, record by record: record 1 the title, 2 the number and the flag, 3 the
// time and the title, 4 + x board column x, 14 the history counts and the snapshot flag,
// 15 + 10 s + x column x of slot s.
inline std::vector<uint8_t> Bytes(const CNST::GameFileState& s) {
  std::vector<uint8_t> b(41360, 0);
  const std::string title = std::string("Kestrovan game file v1.0") + std::string(8, ' ');
  std::memcpy(&b[8], title.data(), 32);
  Put32(b, 2, 0, s.GameNumber);
  Put32(b, 2, 1, s.NoStatistics ? -1 : 0);
  uint64_t t;
  std::memcpy(&t, &s.SolveTime, 8);
  for (int i = 0; i < 8; ++i) b[80 + size_t(i)] = uint8_t(t >> (8 * i));
  std::memcpy(&b[88], title.data(), 32);
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) Put32(b, 4 + x, y, s.Cells[x][y]);
  Put32(b, 14, 1, s.HistoryCount);
  Put32(b, 14, 2, s.UndoPosition);
  Put32(b, 14, 3, s.SnapshotEnabled ? -1 : 0);
  for (int k = 0; k < 102; ++k)
    for (int x = 0; x < 10; ++x)
      for (int y = 0; y < 10; ++y) Put32(b, 15 + 10 * k + x, y, s.GridHistory[k][x][y]);
  return b;
}

inline std::string Hex(const std::vector<uint8_t>& b, size_t from, size_t count) {
  static const char* digits = "0123456789ABCDEF";
  std::string out;
  for (size_t i = from; i < from + count; ++i) {
    if (!out.empty()) out += ' ';
    out += digits[b[i] >> 4];
    out += digits[b[i] & 15];
  }
  return out;
}

}  // namespace goldengame
