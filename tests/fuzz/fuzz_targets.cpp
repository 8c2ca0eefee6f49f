/*
 * Four fuzz targets feed arbitrary bytes to the game-file readers. Each returns an empty string
 * when every check holds, otherwise the text of the first check that failed. FuzzGameFile and
 * FuzzStatsRecord decode, test the fields against the raw little-endian words, then encode again
 * and compare. FuzzFreeText compares one whole-input read with a scan fed in two blocks.
 * FuzzAnyFile holds the dispatcher to the header check and the decoder. The helpers in the unnamed
 * namespace keep no state, and the targets share them.
 */
#include "fuzz_targets.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/cells.h"
#include "gamefiles/codec/game_file_codec.h"
#include "gamefiles/codec/stats_record.h"

namespace fuzz {

namespace {

using CNST::GameFileState;

// Returns the first broken limit of a decoded state, or an empty string. HistoryCount must be
// 0..100, UndoPosition 0..HistoryCount, and SolveTime finite in 0..2^31-1. Row 0 and column 0 of
// Cells and of every GridHistory slot must be zero.
std::string CheckRanges(const GameFileState& s) {
  if (s.HistoryCount < 0 || s.HistoryCount > 100) return "HistoryCount out of range";
  if (s.UndoPosition < 0 || s.UndoPosition > s.HistoryCount) return "UndoPosition out of range";
  if (!std::isfinite(s.SolveTime) || s.SolveTime < 0 || s.SolveTime > 2147483647.0) return "SolveTime out of range";
  // Index 0 of each dimension is the border, so one i walks both Cells[0][i] and Cells[i][0].
  for (int i = 0; i < 10; ++i) {
    if (s.Cells[0][i] != 0 || s.Cells[i][0] != 0) return "non-zero border in Cells";
    for (const auto& slot : s.GridHistory)
      if (slot[0][i] != 0 || slot[i][0] != 0) return "non-zero border in a slot";
  }
  return {};
}

// Bytes a reader ignores or normalises: unused fields, the two titles, the two flags.
bool Compared(size_t i) {
  // Offsets 40..43, 80..87 (SolveTime's eight bytes), 120..519 and 524..531 onward to the slots
  // are compared; everything skipped here may legitimately differ after encoding.
  if (i < 40) return false;              // unused time, title
  if (i >= 44 && i < 80) return false;   // statistics flag, unused
  if (i >= 88 && i < 120) return false;  // second title
  if (i >= 520 && i < 524) return false;
  if (i >= 532 && i < 560) return false;  // snapshot flag, unused
  return true;
}

// Little-endian 32-bit read; the caller must ensure at + 4 <= size. For example, bytes 04 03 02 01
// give 0x01020304.
int32_t Word(const uint8_t* b, size_t at) {
  return int32_t(uint32_t(b[at]) | uint32_t(b[at + 1]) << 8 | uint32_t(b[at + 2]) << 16 | uint32_t(b[at + 3]) << 24);
}

// Returns the first fault of a 10x10 board, or an empty string. Border cells must be zero, only
// bits 0..9 may be set, and a cell with GivenBit must hold exactly one candidate.
std::string CheckBoard(const int32_t cells[10][10]) {
  for (int x = 0; x < 10; ++x)
    for (int y = 0; y < 10; ++y) {
      const int32_t w = cells[x][y];
      if ((x == 0 || y == 0) && w != 0) return "non-zero border";
      if (w & ~0x3FF) return "bits above 9";
      if ((w & CNST::GivenBit) && CNST::CandidateCount(w) != 1) return "a given without exactly one candidate";
    }
  return {};
}

}  // namespace

// A rejected input always passes. An accepted one must have had a header and be exactly 41360
// bytes long. It must meet the ranges, and both flags must match their raw words. Re-encoding must
// reproduce every compared byte.
std::string FuzzGameFile(const uint8_t* data, size_t size) {
  // The header is checked separately so that decoding without one can be reported.
  const bool header = CNST::HasGameFileHeader(data, size);
  const std::optional<GameFileState> s = CNST::DecodeGameFile(data, size);
  if (!s) return {};
  if (!header) return "decoded without a header";
  if (size != 41360) return "decoded a file of the wrong length";
  if (std::string r = CheckRanges(*s); !r.empty()) return r;
  // The flags sit at offsets 44 and 532, and any non-zero word means true. The bool is compared
  // against the word rather than the bytes because the encoder writes -1 or 0.
  if (s->NoStatistics != (Word(data, 44) != 0)) return "statistics flag misread";
  if (s->SnapshotEnabled != (Word(data, 532) != 0)) return "snapshot flag misread";
  const std::vector<uint8_t> again = CNST::EncodeGameFile(*s);
  if (again.size() != size) return "encoded length differs";
  for (size_t i = 0; i < size; ++i)
    if (Compared(i) && again[i] != data[i]) return "byte " + std::to_string(i) + " differs after encoding";
  return {};
}

// Reads the input whole, then replays passes 1 and 2 through FreeTextScan in two blocks. Both
// readings must agree on whether a board was read, on which pass read it, and on the cells.
std::string FuzzFreeText(const uint8_t* data, size_t size) {
  const std::optional<CNST::FreeTextBoard> whole = CNST::ReadFreeText(data, size);
  // The same passes fed in two blocks, split at a point the input chooses.
  const size_t split = size == 0 ? 0 : data[0] % (size + 1);
  std::optional<CNST::FreeTextBoard> parts;
  // Pass 2 runs only when pass 1 found fewer than 81 cells. The pass check below then requires
  // ReadFreeText to have picked the same pass.
  for (int pass = 1; pass <= 2 && !parts; ++pass) {
    CNST::FreeTextScan scan(pass);
    // A false result from the first feed skips the second block.
    if (scan.feed(data, split)) scan.feed(data + split, size - split);
    // Even a scan that falls short of 81 cells must leave a valid board.
    if (std::string r = CheckBoard(scan.cells()); !r.empty()) return "pass " + std::to_string(pass) + ": " + r;
    if (scan.cellsFound() >= 81) {
      parts.emplace();
      std::memcpy(parts->Cells, scan.cells(), sizeof parts->Cells);
      parts->pass = pass;
    }
  }
  if (whole.has_value() != parts.has_value()) return "the split changed whether the text was read";
  if (!whole) return {};
  if (whole->pass != parts->pass) return "the split changed the pass";
  if (std::memcmp(whole->Cells, parts->Cells, sizeof whole->Cells) != 0) return "the split changed the board";
  if (std::string r = CheckBoard(whole->Cells); !r.empty()) return r;
  // The board's text grid must read back with the same candidate sets. Given bits are left out of
  // the comparison because a lone candidate comes back as a given.
  const std::optional<CNST::FreeTextBoard> back = CNST::ReadFreeText(CNST::EncodeTextGrid(whole->Cells));
  if (!back) return "the text grid of a board does not read back";
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if ((back->Cells[x][y] & CNST::CandidateMask) != (whole->Cells[x][y] & CNST::CandidateMask))
        return "the text grid lost a candidate set";
  return {};
}

// The dispatcher's binary verdict must equal the header check. A binary input must never yield a
// text board, and it holds a game exactly when DecodeGameFile accepts it. A text input never holds
// a game. Whatever was read must pass the range or board check.
std::string FuzzAnyFile(const uint8_t* data, size_t size) {
  const CNST::GameFileContent c = CNST::ReadGameFileBytes(data, size);
  if (c.binary != CNST::HasGameFileHeader(data, size)) return "dispatch differs from the header check";
  if (c.binary) {
    if (c.board) return "a binary file read as text";
    if (c.game.has_value() != CNST::DecodeGameFile(data, size).has_value()) return "dispatch differs from the decoder";
    if (c.game) return CheckRanges(*c.game);
    return {};
  }
  if (c.game) return "a text file read as binary";
  if (c.board) return CheckBoard(c.board->Cells);
  return {};
}

// Five levels of four 32-bit fields each, at offset 16 * level + 4 * field, span 80 bytes. For
// example, level 2's BestTime sits at 32 + 8 = 40.
std::string FuzzStatsRecord(const uint8_t* data, size_t size) {
  const CNST::StatsRecord r = CNST::DecodeStatsRecord(data, size);
  for (int i = 0; i < 5; ++i) {
    const CNST::LevelStats& l = r.Level[i];
    const int32_t fields[4] = {l.Played, l.Solved, l.BestTime, l.AverageTime};
    for (int f = 0; f < 4; ++f) {
      if (fields[f] < 0) return "a negative field";
      const size_t at = size_t(16 * i + 4 * f);
      int32_t expected = 0;
      // A whole field is expected as its word with negatives raised to 0. Null data, or a field
      // starting past the end, is expected as 0.
      if (data != nullptr && at + 4 <= size) expected = std::max(Word(data, at), 0);
      else if (data != nullptr && at < size) {
        // A field cut by the end of the input: its missing bytes are zero.
        uint32_t v = 0;
        // For example, two trailing bytes 0x34 0x12 give v = 0x1234.
        for (size_t k = 0; at + k < size; ++k) v |= uint32_t(data[at + k]) << (8 * k);
        expected = std::max(int32_t(v), 0);
      }
      if (fields[f] != expected) return "field " + std::to_string(at) + " misread";
    }
  }
  // The encoding must be exactly 80 bytes and must decode back to a record equal byte for byte.
  const std::vector<uint8_t> bytes = CNST::EncodeStatsRecord(r);
  if (bytes.size() != 80) return "encoded length differs";
  const CNST::StatsRecord back = CNST::DecodeStatsRecord(bytes.data(), bytes.size());
  if (std::memcmp(&back, &r, sizeof r) != 0) return "the record does not survive its encoding";
  return {};
}

}  // namespace fuzz
