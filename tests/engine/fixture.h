// A small language for writing boards in tests.
//
// 81-character boards: '1'..'9' a given, '.' or '0' an unknown cell.
// Nine-line grids: nine whitespace-separated tokens a line: "[5]" a given 5, "[19]" a given
// holding 1 and 9 (as a game file's raw cell words may), "5" a non-given cell holding only 5,
// "127" candidates 1, 2 and 7, "*" all nine, "-" none. '|' and lines made of '-', '+' and blanks
// are ignored, so a grid can be drawn boxed.
// Cells are named in the default notation: "D1" is column 4, row 1 (no column I).
#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace fixture {

using Board = std::array<std::array<int32_t, 10>, 10>;

// Loads an 81-character board; unknown cells get all nine candidates. An optional 81-digit
// string fills the solution bits of every cell.
void LoadBoardAllCandidates(const std::string& board, const std::string& solution = "");
// The same, with unknown cells holding no candidate.
void LoadBoardNoCandidates(const std::string& board, const std::string& solution = "");
// Loads a nine-line grid with candidates. Parse errors fail the test with line and column and
// return false.
bool LoadGrid(const std::string& grid);
// Loads 81 whitespace-separated grid tokens, row by row, on any number of lines. A bad token or
// another count fails the test and returns false.
bool LoadCells(const std::string& cells);

// (column, row) of a cell name such as "D1"; (0, 0) and a test failure for a bad name.
std::pair<int, int> At(const std::string& name);
// The cell word of a named cell.
int32_t& Cell(const std::string& name);
// Sets a named cell from one grid token ("[5]", "127", "*", "-"), keeping its other bits.
void Set(const std::string& name, const std::string& token);
// The candidate digits of a named cell as a string ("127"; "" for none).
std::string Candidates(const std::string& name);
// The digit set of a digit string ("127" -> Bit(1)|Bit(2)|Bit(7)).
int32_t Digits(const std::string& digits);

// Names of the cells carrying any bit of the mask, column-major, separated by blanks.
std::string CellsWith(int32_t mask);
// The board in grid form (candidates only; givens in brackets), for failure messages.
std::string GridText(const Board& board);
std::string GridText();
// A copy of the current board.
Board Snapshot();
// Cells and bits that differ between two boards, one line a cell; "" when equal.
std::string Diff(const Board& before, const Board& after);
// A text with each CR shown as "<CR>", for readable failure output.
std::string Visible(const std::string& text);

// Ends the test program with a message when its scope outlives the given wall-clock seconds.
// A search that lets no events through cannot be stopped from inside, so the watch runs on a
// thread of its own.
class Watchdog {
 public:
  Watchdog(double seconds, std::string what);
  ~Watchdog();
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable done_;
  bool finished_ = false;
  std::thread thread_;
};

}  // namespace fixture
