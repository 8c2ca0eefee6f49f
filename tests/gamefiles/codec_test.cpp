// The game file's bytes: the golden file, the headers, the checks of a binary file, the text
// grid and the free-text passes.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "gamefiles/codec/game_file_codec.h"
#include "golden_game.h"

namespace {

using CNST::GameFileState;

// Doubles are compared by bit pattern, so NaN and signed zero count as stored.
uint64_t BitsOf(double d) {
  uint64_t v;
  std::memcpy(&v, &d, 8);
  return v;
}

std::optional<GameFileState> Decode(const std::vector<uint8_t>& b) { return CNST::DecodeGameFile(b.data(), b.size()); }

// SolveTime is compared by bits and the arrays by raw bytes; the other fields by value.
void ExpectSameState(const GameFileState& a, const GameFileState& b) {
  EXPECT_EQ(a.GameNumber, b.GameNumber);
  EXPECT_EQ(a.NoStatistics, b.NoStatistics);
  EXPECT_EQ(BitsOf(a.SolveTime), BitsOf(b.SolveTime));
  EXPECT_EQ(a.HistoryCount, b.HistoryCount);
  EXPECT_EQ(a.UndoPosition, b.UndoPosition);
  EXPECT_EQ(a.SnapshotEnabled, b.SnapshotEnabled);
  EXPECT_EQ(0, std::memcmp(a.Cells, b.Cells, sizeof a.Cells));
  EXPECT_EQ(0, std::memcmp(a.GridHistory, b.GridHistory, sizeof a.GridHistory));
}

// The golden builder's 41360 bytes are the reference, and the encoder must reproduce every one.
// The spot checks of the header, the words from 520 and the eight bytes at 80 guard the builder
// itself.
TEST(GameFileGolden, TheWriterGivesTheBytesOfTheRecordTable) {
  const GameFileState s = goldengame::State();
  const std::vector<uint8_t> expected = goldengame::Bytes(s);
  ASSERT_EQ(expected.size(), 41360u);
  EXPECT_EQ(goldengame::Hex(expected, 0, 48),
            "00 00 00 00 00 00 00 00 4B 65 73 74 72 6F 76 61 6E 20 67 61 6D 65 20 66 69 6C 65 20 "
            "76 31 2E 30 20 20 20 20 20 20 20 20 04 03 02 01 FF FF FF FF");
  EXPECT_EQ(goldengame::Hex(expected, 520, 40),
            "00 00 00 00 39 00 00 00 03 00 00 00 FF FF FF FF 00 00 00 00 00 00 00 00 00 00 00 00 "
            "00 00 00 00 00 00 00 00 00 00 00 00");
  EXPECT_EQ(goldengame::Hex(expected, 80, 8), "00 00 00 00 00 4A 93 40");
  // Column-major: Cells(2, 1) is at 120 + 80 + 4, slot 7's (3, 4) at 560 + 2800 + 120 + 16.
  EXPECT_EQ(goldengame::Get32(expected, 6, 1), 0x7FF00021);
  // Slots of 400 bytes (10 x 10 words) start at 560, and 560 + 102 * 400 = 41360 fills the file.
  // Within a slot, x steps 40 bytes and y steps 4.
  EXPECT_EQ(expected[560 + 2800 + 120 + 16], 0x34);
  EXPECT_EQ(expected[560 + 2800 + 120 + 17], 0x70);
  const std::vector<uint8_t> written = CNST::EncodeGameFile(s);
  ASSERT_EQ(written.size(), expected.size());
  for (size_t i = 0; i < written.size(); ++i) ASSERT_EQ(written[i], expected[i]) << "byte " << i;
}

TEST(GameFileGolden, TheReaderGivesEveryFieldBack) {
  const GameFileState s = goldengame::State();
  const auto read = Decode(goldengame::Bytes(s));
  ASSERT_TRUE(read.has_value());
  ExpectSameState(*read, s);
  // Any 32-bit pattern, sign bit included, is kept in an inner cell.
  EXPECT_EQ(read->Cells[1][1], int32_t(0x80000000u));
  EXPECT_EQ(read->Cells[9][9], -1);
  // Golden slot cells hold the slot number from bit 12 up and x, y in the low byte. Slot 7's (3,
  // 4) above is likewise 0x7034.
  EXPECT_EQ(read->GridHistory[101][9][8], (101 << 12) | 0x98);
}

// Changing bytes 0 and 7, 48..79, 520..523, 536..559 or one byte of the second title changes
// nothing decoded.
TEST(GameFileGolden, GarbageInTheUnusedFieldsDecodesTheSame) {
  std::vector<uint8_t> b = goldengame::Bytes(goldengame::State());
  for (size_t i : {0, 7}) b[i] = 0xA5;
  for (size_t i = 48; i < 80; ++i) b[i] = uint8_t(i * 7);
  for (size_t i = 520; i < 524; ++i) b[i] = 0xEE;
  for (size_t i = 536; i < 560; ++i) b[i] = uint8_t(i);
  b[100] = 'X';  // record 3's title is never checked
  const auto read = Decode(b);
  ASSERT_TRUE(read.has_value());
  ExpectSameState(*read, goldengame::State());
}

// Any non-zero flag reads as true, negatives included, and the encoder writes true back as -1.
TEST(GameFileGolden, TheFlagsReadAsTrueWhenNonZero) {
  const struct {
    int32_t stored;
    bool enabled;
  } rows[] = {{1, true}, {-1, true}, {0, false}, {7, true}};
  for (const auto& row : rows) {
    std::vector<uint8_t> b = goldengame::Bytes(goldengame::State());
    // (14, 3) is the snapshot word at 532 and (2, 1) the statistics word at 44.
    goldengame::Put32(b, 14, 3, row.stored);
    goldengame::Put32(b, 2, 1, row.stored);
    const auto read = Decode(b);
    ASSERT_TRUE(read.has_value()) << row.stored;
    EXPECT_EQ(read->SnapshotEnabled, row.enabled) << row.stored;
    EXPECT_EQ(read->NoStatistics, row.enabled) << row.stored;
    // Written back as -1 / 0.
    const std::vector<uint8_t> again = CNST::EncodeGameFile(*read);
    EXPECT_EQ(goldengame::Get32(again, 14, 3), row.enabled ? -1 : 0);
  }
}

// Replaces the first title, bytes 8..39, pads it with blanks, then cuts or grows the file to
// length.
std::vector<uint8_t> WithTitle(const std::string& title, size_t length = 41360) {
  std::vector<uint8_t> b = goldengame::Bytes(goldengame::State());
  for (size_t i = 8; i < 40; ++i) b[i] = i - 8 < title.size() ? uint8_t(title[i - 8]) : uint8_t(' ');
  b.resize(length);
  return b;
}

// Leading blanks still count as a header, while lower case and NUL padding do not. Forty bytes,
// the first title whole, satisfy the header check, and the dispatcher must agree on every row.
TEST(GameFileHeaders, OnlyTheTwoTitlesInTheirCaseMakeABinaryFile) {
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool header;
  } rows[] = {
      {"current", WithTitle("Kestrovan game file v1.0"), true},
      {"legacy", WithTitle("Kestro Van game file v1.0"), true},
      {"leading blanks", WithTitle("  Kestrovan game file v1.0"), true},
      {"lower case", WithTitle("kestrovan game file v1.0"), false},
      {"NUL padded", [] {
         auto b = WithTitle("Kestrovan game file v1.0");
         for (size_t i = 32; i < 40; ++i) b[i] = 0;
         return b;
       }(),
       false},
      {"39 bytes", WithTitle("Kestrovan game file v1.0", 39), false},
      {"40 bytes", WithTitle("Kestrovan game file v1.0", 40), true},
      {"empty", {}, false},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(CNST::HasGameFileHeader(row.bytes.data(), row.bytes.size()), row.header) << row.what;
    EXPECT_EQ(CNST::ReadGameFileBytes(row.bytes.data(), row.bytes.size()).binary, row.header) << row.what;
  }
  const auto legacy = WithTitle("Kestro Van game file v1.0");
  ASSERT_TRUE(Decode(legacy).has_value());
  ExpectSameState(*Decode(legacy), goldengame::State());
}

// Each row breaks or stretches one field of the golden file. The accepted rows mark the inclusive
// edges: HistoryCount 100, UndoPosition equal to the count of 57, SolveTime 0 and 2^31 - 1.
TEST(GameFileValidation, EachBrokenFieldRejectsTheFile) {
  auto edit = [](auto change) {
    std::vector<uint8_t> b = goldengame::Bytes(goldengame::State());
    change(b);
    return b;
  };
  // Writes t's eight bytes little-endian at offset 80, where SolveTime lives.
  auto time = [&](double t) {
    return edit([t](std::vector<uint8_t>& b) {
      uint64_t v;
      std::memcpy(&v, &t, 8);
      for (int i = 0; i < 8; ++i) b[80 + size_t(i)] = uint8_t(v >> (8 * i));
    });
  };
  // Where a row writes two words, the second keeps UndoPosition valid so that only the first field
  // breaks the file.
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    bool accepted;
  } rows[] = {
      {"41,359 bytes", edit([](auto& b) { b.resize(41359); }), false},
      {"41,361 bytes", edit([](auto& b) { b.push_back(0); }), false},
      {"1,000 bytes", edit([](auto& b) { b.resize(1000); }), false},
      {"40 bytes", edit([](auto& b) { b.resize(40); }), false},
      {"HistoryCount -1", edit([](auto& b) { goldengame::Put32(b, 14, 1, -1); goldengame::Put32(b, 14, 2, 0); }), false},
      {"HistoryCount 101", edit([](auto& b) { goldengame::Put32(b, 14, 1, 101); }), false},
      {"HistoryCount 100", edit([](auto& b) { goldengame::Put32(b, 14, 1, 100); }), true},
      {"UndoPosition -1", edit([](auto& b) { goldengame::Put32(b, 14, 2, -1); }), false},
      {"UndoPosition count + 1", edit([](auto& b) { goldengame::Put32(b, 14, 2, 58); }), false},
      {"UndoPosition count", edit([](auto& b) { goldengame::Put32(b, 14, 2, 57); }), true},
      {"UndoPosition 0 of 5", edit([](auto& b) { goldengame::Put32(b, 14, 1, 5); goldengame::Put32(b, 14, 2, 0); }), true},
      {"border in Cells", edit([](auto& b) { goldengame::Put32(b, 4 + 3, 0, 1); }), false},
      {"border in Cells column 0", edit([](auto& b) { goldengame::Put32(b, 4, 5, 1); }), false},
      {"border in slot 0", edit([](auto& b) { goldengame::Put32(b, 15 + 0 + 0, 9, 4); }), false},
      {"border in slot 101", edit([](auto& b) { goldengame::Put32(b, 15 + 1010 + 9, 0, 2); }), false},
      {"SolveTime NaN", time(std::numeric_limits<double>::quiet_NaN()), false},
      {"SolveTime +inf", time(std::numeric_limits<double>::infinity()), false},
      {"SolveTime -1", time(-1), false},
      {"SolveTime 2^31", time(2147483648.0), false},
      {"SolveTime 2^31 - 1", time(2147483647.0), true},
      {"SolveTime 0", time(0), true},
  };
  for (const auto& row : rows) EXPECT_EQ(Decode(row.bytes).has_value(), row.accepted) << row.what;
}

// A board of rows given as text: digits a cell's candidates, "0" none, "g" before a given.
struct Board {
  // Indexed [x][y] with 0 as the border; zero-initialised, so unset cells are empty.
  int32_t cells[10][10] = {};
};

// Single-digit cells give a column width of 1. A box is then "| " plus three "d ", 8 characters,
// and three boxes plus "|" make 25.
TEST(TextGrid, AllGivensAndEmptyCellsMakeLinesOf25) {
  Board b;
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y)
      if ((x + y) % 3 == 0) b.cells[x][y] = CNST::GivenBit | CNST::Bit[(x + 2 * y) % 9 + 1];
  const std::string grid = CNST::EncodeTextGrid(b.cells);
  std::string expected;
  const std::string border = "+-------+-------+-------+\r\n";
  for (int y = 1; y <= 9; ++y) {
    if (y == 1 || y == 4 || y == 7) expected += border;
    for (int x = 1; x <= 9; ++x) {
      if (x % 3 == 1) expected += "| ";
      expected += (x + y) % 3 == 0 ? char('0' + (x + 2 * y) % 9 + 1) : '0';
      expected += ' ';
    }
    expected += "|\r\n";
  }
  expected += border;
  EXPECT_EQ(grid, expected);
  EXPECT_EQ(grid.substr(0, 27), border);
  EXPECT_EQ(grid.find("\r\n", 27), 27u + 25u);
}

// All columns share the widest cell's width, so "139" sets width 4. Each box is then 2 + 3 * 4 =
// 14 characters, and 3 * 14 + 1 + CRLF gives lines of 45. A given prints only its digit.
TEST(TextGrid, TheWidestCellSetsTheColumns) {
  Board b;
  b.cells[1][1] = 0x2 | 0x8 | 0x200;  // 1 3 9
  b.cells[2][1] = CNST::GivenBit | 0x10;
  b.cells[4][2] = 0x4 | 0x20;
  const std::string grid = CNST::EncodeTextGrid(b.cells);
  const std::string border = "+-" + std::string(12, '-') + "+-" + std::string(12, '-') + "+-" + std::string(12, '-') + "+\r\n";
  ASSERT_EQ(grid.substr(0, border.size()), border);
  const size_t row1 = border.size();
  EXPECT_EQ(grid.substr(row1, 45), "| 139 4   0   | 0   0   0   | 0   0   0   |\r\n");
  EXPECT_EQ(grid.substr(row1 + 45, 45), "| 0   0   0   | 25  0   0   | 0   0   0   |\r\n");
  int lines = 0;
  for (size_t i = 0; i + 1 < grid.size(); ++i) lines += grid[i] == '\r' && grid[i + 1] == '\n';
  // 13 lines: nine rows and four borders.
  EXPECT_EQ(lines, 13);
}

// Nine digits plus a blank give width 10, so a line is 3 * 32 + 1 = 97. With CRLF that is 99,
// times 13 lines.
TEST(TextGrid, ACellOfAllNineMakesLinesOf97) {
  Board b;
  b.cells[5][5] = CNST::CandidateMask;
  const std::string grid = CNST::EncodeTextGrid(b.cells);
  EXPECT_EQ(grid.find("\r\n"), 97u);
  EXPECT_NE(grid.find("| 0         123456789 0         |"), std::string::npos);
  EXPECT_EQ(grid.size(), 13u * 99u);
}

std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// Pass 1 reads a run of digits as one cell, and a single-digit cell comes back given: 0x3 for 1,
// 0x201 for 9. The run 1..9 gives 0x3FE, and "11" gives one ungiven 0x2. Adjacent runs leave pass
// 1 with only 9 cells, so pass 2 reads each digit alone.
TEST(FreeText, PassesCellsAndResults) {
  const std::string adjacent = Repeat("123456789", 9);         // pass 1 finds one cell a run
  const std::string spaced = Repeat("1 2 3 4 5 6 7 8 9 ", 9);  // pass 1 finds 81
  const struct {
    const char* what;
    std::string text;
    int pass;  // 0: not read
    int32_t first, second, last;
  } rows[] = {
      {"81 adjacent digits", adjacent, 2, 0x3, 0x5, 0x201},
      {"81 digits with blanks", spaced, 1, 0x3, 0x5, 0x201},
      {"11 then 80 zeros", "11" + std::string(80, '0'), 1, 0x2, 0, 0},
      {"a run of 1..9 then 80 dots", "123456789" + std::string(80, '.'), 1, 0x3FE, 0, 0},
      {"10 is two cells", "10" + std::string(79, '.'), 1, 0x3, 0, 0},
      {"a tail past 81 cells", std::string(80, '0') + "5 6 7 8 9", 1, 0, 0, 0x21},
      {"80 cells", std::string(80, '0'), 0, 0, 0, 0},
      {"empty", "", 0, 0, 0, 0},
      {"UTF-8 with digits", "Übung: " + Repeat("4 ", 81), 1, 0x11, 0x11, 0x11},
  };
  for (const auto& row : rows) {
    const auto read = CNST::ReadFreeText(row.text);
    ASSERT_EQ(read.has_value(), row.pass != 0) << row.what;
    if (!read) continue;
    EXPECT_EQ(read->pass, row.pass) << row.what;
    EXPECT_EQ(read->Cells[1][1], row.first) << row.what;
    EXPECT_EQ(read->Cells[2][1], row.second) << row.what;
    EXPECT_EQ(read->Cells[9][9], row.last) << row.what;
    for (int i = 0; i < 10; ++i) EXPECT_EQ(read->Cells[0][i] | read->Cells[i][0], 0) << row.what;
  }
}

TEST(FreeText, TheRunAfterThe81stCellDoesNotTouchIt) {
  // 81 single digits, then a digit run glued to the last one's neighbour: "...9 12".
  const std::string text = Repeat("7 ", 80) + "9 12345";
  const auto read = CNST::ReadFreeText(text);
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->pass, 1);
  // The blank after the 9 closes its cell, so the later run neither joins nor replaces it.
  EXPECT_EQ(read->Cells[9][9], CNST::GivenBit | CNST::Bit[9]);
  // Digits straight after the 81st cell's digit continue that run.
  const auto glued = CNST::ReadFreeText(Repeat("7 ", 80) + "9" + "1 2 3");
  ASSERT_TRUE(glued.has_value());
  // The glued 1 joins the 9's run, giving two candidates and no given bit.
  EXPECT_EQ(glued->Cells[9][9], CNST::Bit[9] | CNST::Bit[1]);
}

// Splits every 7 bytes, from an empty first block up to the end, must match one whole feed in cell
// count and board.
TEST(FreeText, TheResultDoesNotDependOnTheBlocks) {
  const std::string text = Repeat("12 3.0 ", 40) + Repeat("5", 30);
  for (int pass = 1; pass <= 2; ++pass) {
    CNST::FreeTextScan whole(pass);
    whole.feed(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (size_t split = 0; split <= text.size(); split += 7) {
      CNST::FreeTextScan parts(pass);
      const auto* p = reinterpret_cast<const uint8_t*>(text.data());
      if (parts.feed(p, split)) parts.feed(p + split, text.size() - split);
      EXPECT_EQ(parts.cellsFound(), whole.cellsFound()) << pass << " " << split;
      EXPECT_EQ(0, std::memcmp(parts.cells(), whole.cells(), sizeof(int32_t) * 100)) << pass << " " << split;
    }
  }
}

TEST(FreeText, AWrittenGridReadsBack) {
  Board b;
  b.cells[1][1] = 0x2 | 0x8;              // two candidates: kept
  b.cells[2][1] = 0x10;                   // one candidate, not given: comes back given
  b.cells[3][1] = CNST::GivenBit | 0x40;  // a given
  b.cells[9][9] = CNST::CandidateMask;    // all nine
  const auto read = CNST::ReadFreeText(CNST::EncodeTextGrid(b.cells));
  ASSERT_TRUE(read.has_value());
  EXPECT_EQ(read->pass, 1);
  EXPECT_EQ(read->Cells[1][1], 0x2 | 0x8);
  EXPECT_EQ(read->Cells[2][1], CNST::GivenBit | 0x10);
  EXPECT_EQ(read->Cells[3][1], CNST::GivenBit | 0x40);
  EXPECT_EQ(read->Cells[9][9], CNST::CandidateMask);
  EXPECT_EQ(read->Cells[5][5], 0);
}

// A headed input keeps at most 41361 bytes, one past a file's length, so an overlong input still
// fails decoding. The loop stops early if feed returns false.
TEST(GameFileStream, AHeaderKeepsOneByteMoreThanAFileAndTextIsNotHeld) {
  std::vector<uint8_t> big = goldengame::Bytes(goldengame::State());
  big.resize(50000, 0);
  CNST::GameFileStream binary;
  size_t fed = 0;
  while (fed < big.size()) {
    const size_t n = std::min<size_t>(4096, big.size() - fed);
    if (!binary.feed(big.data() + fed, n)) break;
    fed += n;
  }
  binary.finish();
  EXPECT_TRUE(binary.binary());
  EXPECT_EQ(binary.binaryBytes().size(), 41361u);
  EXPECT_FALSE(CNST::DecodeGameFile(binary.binaryBytes().data(), binary.binaryBytes().size()).has_value());

  // 200000 letters with no digits: nothing is held as binary and pass 1 finds no cells.
  const std::string text(200000, 'x');
  CNST::GameFileStream free;
  for (size_t i = 0; i < text.size(); i += 1000) free.feed(reinterpret_cast<const uint8_t*>(text.data()) + i, 1000);
  free.finish();
  EXPECT_FALSE(free.binary());
  EXPECT_TRUE(free.binaryBytes().empty());
  EXPECT_EQ(free.firstPass().cellsFound(), 0);
}

}  // namespace
