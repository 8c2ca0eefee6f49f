/*
 * Builds and inspects the engine's global Cells board for tests, indexed [column][row] from 1 to
 * 9. Each cell word holds candidate digits in the Bit[] positions, the solution digit's Bit
 * shifted left by 10, and GivenBit for givens. The loaders clear Cells and refill it from an
 * 81-character board, a drawn nine-line grid or a flat token list, and report bad input through
 * gtest failures. Named accessors map "A1".."J9" to those indices, and Snapshot, GridText and Diff
 * turn boards into text for failure messages. Watchdog runs a timer thread that ends the process
 * unless its destructor signals completion first.
 */
#include "fixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <vector>

#include "engine/cnst.h"

namespace fixture {

using namespace CNST;

namespace {

// allCandidates decides whether '.' and '0' cells start with CandidateMask or with nothing.
void LoadBoard(const std::string& board, const std::string& solution, bool allCandidates) {
  // Size errors return before Cells is cleared, so the previous board stays in place.
  if (board.size() != 81) {
    ADD_FAILURE() << "a board needs 81 characters, got " << board.size();
    return;
  }
  if (!solution.empty() && solution.size() != 81) {
    ADD_FAILURE() << "a solution needs 81 digits, got " << solution.size();
    return;
  }
  std::memset(Cells, 0, sizeof Cells);
  for (int i = 0; i < 81; ++i) {
    // The string runs row by row: i = 10 gives column 2, row 2.
    const int c = i % 9 + 1, r = i / 9 + 1;
    const char ch = board[i];
    int32_t word = 0;
    if (ch >= '1' && ch <= '9') {
      word = GivenBit | Bit[ch - '0'];
    } else if (ch == '.' || ch == '0') {
      word = allCandidates ? CandidateMask : 0;
    } else {
      // A bad character is reported but loading goes on, and the cell keeps 0 plus any solution
      // bits.
      ADD_FAILURE() << "board character " << i + 1 << " is '" << ch << "'";
    }
    // Each solution digit is stored as its Bit shifted left by 10, the field that Diff and the
    // tests read back with >> 10.
    if (!solution.empty()) {
      const char s = solution[i];
      if (s >= '1' && s <= '9')
        word |= Bit[s - '0'] << 10;
      else
        ADD_FAILURE() << "solution character " << i + 1 << " is '" << s << "'";
    }
    Cells[c][r] = word;
  }
}

// Parses one grid token into candidate and given bits; false when it is not a token.
bool ParseToken(const std::string& token, int32_t& word) {
  // On a false return word may hold partial bits; every caller discards it then.
  word = 0;
  if (token == "*") {
    word = CandidateMask;
    return true;
  }
  // "-" is a valid empty cell: true with word 0.
  if (token == "-") return true;
  std::string digits = token;
  // "[]" is too short to count as brackets, so it reaches the digit loop and fails on '['.
  if (token.size() >= 3 && token.front() == '[' && token.back() == ']') {
    word = GivenBit;
    digits = token.substr(1, token.size() - 2);
  }
  if (digits.empty()) return false;
  // Digits may repeat or combine, so "[19]" gives GivenBit|Bit[1]|Bit[9]; '0' or any other
  // character rejects the token.
  for (char ch : digits) {
    if (ch < '1' || ch > '9') return false;
    word |= Bit[ch - '0'];
  }
  return true;
}

// Needs at least one '-' or '+', so a line of only '|' and blanks is not a rule line (LoadGrid
// skips those separately).
bool IsRuleLine(const std::string& line) {
  bool any = false;
  for (char ch : line) {
    if (ch == '-' || ch == '+') any = true;
    else if (ch != ' ' && ch != '\t' && ch != '|') return false;
  }
  return any;
}

// Column 9 is 'J' because 'I' is skipped: (9, 9) gives "J9". At does the reverse mapping.
std::string NameOf(int c, int r) {
  return std::string(1, c == 9 ? 'J' : static_cast<char>('A' + c - 1)) + static_cast<char>('0' + r);
}

// Reads only Bit[1]..Bit[9], in ascending order; pass the solution field shifted down by 10 to
// read a solution digit.
std::string DigitsOf(int32_t word) {
  std::string s;
  for (int d = 1; d <= 9; ++d)
    if (word & Bit[d]) s += static_cast<char>('0' + d);
  return s;
}

}  // namespace

bool LoadCells(const std::string& cells) {
  std::memset(Cells, 0, sizeof Cells);
  std::istringstream in(cells);
  std::string token;
  int n = 0;
  // Tokens wrap nine to a row whatever the line breaks: token n = 9 goes to column 1, row 2.
  for (; in >> token; ++n) {
    int32_t word;
    // The count check comes first, so an 82nd token fails even when it is well-formed.
    if (n >= 81 || !ParseToken(token, word)) {
      ADD_FAILURE() << "cell " << n + 1 << ": bad token '" << token << "' or more than 81 cells";
      return false;
    }
    Cells[n % 9 + 1][n / 9 + 1] = word;
  }
  // Too few tokens fail but leave the cells already written in place.
  if (n != 81) ADD_FAILURE() << n << " cells instead of 81";
  return n == 81;
}

void LoadBoardAllCandidates(const std::string& board, const std::string& solution) {
  LoadBoard(board, solution, true);
}

void LoadBoardNoCandidates(const std::string& board, const std::string& solution) {
  LoadBoard(board, solution, false);
}

bool LoadGrid(const std::string& grid) {
  std::memset(Cells, 0, sizeof Cells);
  std::istringstream in(grid);
  std::string line;
  int lineNo = 0, row = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    // Blank lines and rule lines do not count as rows, so the leading and trailing newlines of a
    // raw string are harmless.
    if (line.find_first_not_of(" \t|") == std::string::npos || IsRuleLine(line)) continue;
    if (++row > 9) {
      ADD_FAILURE() << "grid line " << lineNo << ": more than nine rows";
      return false;
    }
    int col = 0;
    size_t pos = 0;
    // Tokens split on blanks, tabs and '|', so "[5]|5" is two cells.
    while (pos < line.size()) {
      while (pos < line.size() && (line[pos] == ' ' || line[pos] == '\t' || line[pos] == '|')) ++pos;
      if (pos >= line.size()) break;
      const size_t start = pos;
      while (pos < line.size() && line[pos] != ' ' && line[pos] != '\t' && line[pos] != '|') ++pos;
      const std::string token = line.substr(start, pos - start);
      int32_t word;
      if (!ParseToken(token, word)) {
        // The reported column is the 1-based character offset in the line, not the cell index.
        ADD_FAILURE() << "grid line " << lineNo << ", column " << start + 1 << ": bad token '"
                      << token << "'";
        return false;
      }
      if (++col > 9) {
        ADD_FAILURE() << "grid line " << lineNo << ", column " << start + 1
                      << ": more than nine cells";
        return false;
      }
      // col and row are 1-based here, matching Cells' indices.
      Cells[col][row] = word;
    }
    if (col != 9) {
      ADD_FAILURE() << "grid line " << lineNo << ": " << col << " cells instead of nine";
      return false;
    }
  }
  // A short grid is only detected after the whole text has been read.
  if (row != 9) {
    ADD_FAILURE() << "grid has " << row << " rows instead of nine";
    return false;
  }
  return true;
}

std::pair<int, int> At(const std::string& name) {
  // Only uppercase letters are accepted.
  if (name.size() == 2 && name[0] >= 'A' && name[0] <= 'J' && name[0] != 'I' && name[1] >= '1' &&
      name[1] <= '9') {
    const int c = name[0] == 'J' ? 9 : name[0] - 'A' + 1;
    return {c, name[1] - '0'};
  }
  ADD_FAILURE() << "bad cell name '" << name << "'";
  // (0, 0) keeps Cell on a bad name inside the array, at the unused Cells[0][0].
  return {0, 0};
}

// Returns a reference into Cells, so tests can OR flags such as AlertBit in place.
int32_t& Cell(const std::string& name) {
  const auto [c, r] = At(name);
  return Cells[c][r];
}

void Set(const std::string& name, const std::string& token) {
  int32_t word;
  if (!ParseToken(token, word)) {
    ADD_FAILURE() << "bad token '" << token << "'";
    return;
  }
  int32_t& cell = Cell(name);
  // Only candidate bits and GivenBit are replaced. Solution bits and flags survive, so "[3]" on a
  // cell holding 12 plus AlertBit gives GivenBit|Bit[3]|AlertBit.
  cell = (cell & ~(CandidateMask | GivenBit)) | word;
}

std::string Candidates(const std::string& name) { return DigitsOf(Cell(name)); }

// Characters outside '1'..'9' are skipped silently, unlike in ParseToken.
int32_t Digits(const std::string& digits) {
  int32_t set = 0;
  for (char ch : digits)
    if (ch >= '1' && ch <= '9') set |= Bit[ch - '0'];
  return set;
}

std::string CellsWith(int32_t mask) {
  std::string names;
  // Columns form the outer loop, so the order is A1..A9, then B1; row and column 0 are never
  // listed.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if (Cells[c][r] & mask) {
        if (!names.empty()) names += ' ';
        names += NameOf(c, r);
      }
  return names;
}

// Renders rows top to bottom. A full non-given candidate set shows as "*", an empty non-given cell
// as "-", and solution bits are not shown.
std::string GridText(const Board& board) {
  std::string text;
  for (int r = 1; r <= 9; ++r) {
    for (int c = 1; c <= 9; ++c) {
      const int32_t word = board[c][r];
      std::string token = DigitsOf(word);
      if (word & GivenBit) token = "[" + token + "]";
      if (token.empty()) token = "-";
      if ((word & CandidateMask) == CandidateMask && !(word & GivenBit)) token = "*";
      // Padding to 9 characters aligns most columns. Each row is 9 × (9 + 1) + 2 = 92 characters
      // wide, since the two "| " separators add one each, hence the 92-dash rule. Bracketed tokens
      // of 8 or 9 digits are wider and shift their row.
      token.resize(std::max<size_t>(token.size(), 9), ' ');
      text += token;
      text += (c == 3 || c == 6) ? "| " : " ";
    }
    text += '\n';
    if (r == 3 || r == 6) text += std::string(92, '-') + '\n';
  }
  return text;
}

Board Snapshot() {
  Board board{};
  // Row and column 0 are copied too, so Diff also sees changes there.
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) board[c][r] = Cells[c][r];
  return board;
}

std::string GridText() { return GridText(Snapshot()); }

std::string Diff(const Board& before, const Board& after) {
  static const std::pair<int32_t, const char*> named[] = {
      // clang-format off
      {GivenBit, "given"},       {SelectedBit, "selected"}, {AlertBit, "alert"},
      {PatternBit, "pattern"},   {DomainBit, "domain"},     {MarkBit1, "mark1"},
      {MarkBit2, "mark2"},       {MarkBit3, "mark3"}};
  // clang-format on
  std::string out;
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) {
      // a ^ b marks every changed bit, and each group below reports only if its bits changed.
      const int32_t a = before[c][r], b = after[c][r];
      if (a == b) continue;
      std::ostringstream line;
      line << "(" << c << "," << r << ")";
      // Name only for real cells; the index-0 border shows just "(c,r)".
      if (c >= 1 && r >= 1) line << " " << NameOf(c, r);
      // Prints the whole candidate sets, so an empty "before" leaves two blanks: "candidates  ->
      // 45".
      if ((a ^ b) & CandidateMask) line << " candidates " << DigitsOf(a) << " -> " << DigitsOf(b);
      if ((a ^ b) & SolutionMask)
        line << " solution " << DigitsOf((a & SolutionMask) >> 10) << " -> "
             << DigitsOf((b & SolutionMask) >> 10);
      for (const auto& [bit, label] : named)
        if ((a ^ b) & bit) line << " " << label << ((b & bit) ? " set" : " cleared");
      const int32_t known = CandidateMask | SolutionMask | GivenBit | SelectedBit | AlertBit |
                            PatternBit | DomainBit | MarkBit1 | MarkBit2 | MarkBit3;
      // Any changed bit outside the known groups is still reported, in hex, so no change goes
      // unseen.
      if ((a ^ b) & ~known) line << " other bits " << std::hex << ((a ^ b) & ~known);
      out += line.str() + '\n';
    }
  return out;
}

std::string Visible(const std::string& text) {
  std::string out;
  for (char ch : text) {
    if (ch == '\r') out += "<CR>";
    else out += ch;
  }
  return out;
}

// The lambda captures this. mutex_, done_ and finished_ are declared before thread_, so they are
// constructed before the thread starts; reordering the members would break that.
Watchdog::Watchdog(double seconds, std::string what)
    : thread_([this, seconds, what = std::move(what)] {
        std::unique_lock<std::mutex> lock(mutex_);
        // The predicate form covers spurious wakeups and a finish signalled before the thread
        // starts waiting.
        if (done_.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return finished_; })) return;
        std::fprintf(stderr, "%s: still running after %g s\n", what.c_str(), seconds);
        std::fflush(stderr);
        // _Exit runs no destructors or atexit handlers and flushes nothing, hence the explicit
        // fflush.
        std::_Exit(1);
      }) {}

Watchdog::~Watchdog() {
  {
    const std::lock_guard<std::mutex> lock(mutex_);
    // Setting finished_ under the mutex means the waiting thread cannot miss it between checking
    // and sleeping.
    finished_ = true;
  }
  done_.notify_one();
  // Blocks until the thread sees finished_ and returns; on a timeout the process has already
  // exited.
  thread_.join();
}

}  // namespace fixture
