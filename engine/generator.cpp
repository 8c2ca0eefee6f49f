// The puzzle generator.
#include "engine/generator.h"

#include <cstring>

#include "engine/cnst.h"

namespace CNST {

int32_t GamesScreened;
int32_t SearchState;

void ResetGenerator() {
  GamesScreened = 0;
  SearchState = SearchStateNone;
}

namespace {

// Attempts on one grid whose given count misses the range before a new grid is drawn.
constexpr int AttemptsPerGrid = 20;

// 1..9 with equal chance: Int(u * 9) + 1, exact in double precision.
int32_t RandomIndex() { return static_cast<int32_t>(genrand_real2() * 9) + 1; }

// A random solution bit, Bit(11)..Bit(19).
int32_t RandomSolutionBit() { return Bit[RandomIndex() + 10]; }

// A random cell: its column first, then its row.
CellRef RandomCell() {
  const int32_t col = RandomIndex();
  const int32_t row = RandomIndex();
  return {static_cast<int8_t>(col), static_cast<int8_t>(row)};
}

// Clears a solution bit from the other cells of some houses of a cell.
void RemovePossible(int32_t col, int32_t row, int32_t solutionBit, bool box) {
  for (int32_t k = 1; k <= 9; ++k) {
    if (k != row) Cells[col][k] &= ~solutionBit;
    if (k != col) Cells[k][row] &= ~solutionBit;
  }
  if (box)
    for (int32_t c = BandStart[col]; c < BandStart[col] + 3; ++c)
      for (int32_t r = BandStart[row]; r < BandStart[row] + 3; ++r)
        if (c != col || r != row) Cells[c][r] &= ~solutionBit;
}

// The solution digit of a word as a candidate bit.
int32_t SolutionCandidate(int32_t word) { return (word & SolutionMask) >> 10; }

// Takes a cell away: no longer a given, all nine candidates, marked as tried.
void TakeAway(const CellRef& cell) {
  int32_t& word = Cells[cell.col][cell.row];
  word = (word & ~GivenBit) | CandidateMask | MarkBit3;
}

// Puts a cell back as a given of its solution digit; its tried mark stays.
void PutBack(const CellRef& cell) {
  int32_t& word = Cells[cell.col][cell.row];
  word = ((word & ~CandidateMask) | SolutionCandidate(word)) | GivenBit;
}

// Takes a cell and its orbit away; returns the orbit's size.
int TakeAwayOrbit(int32_t pattern, const CellRef& cell) {
  CellRef orbit[9];
  const int n = RevealOrbit(pattern, cell.col, cell.row, orbit);
  for (int i = 0; i < n; ++i) TakeAway(orbit[i]);
  return n;
}

CellRef RandomGiven() {
  CellRef cell;
  do cell = RandomCell();
  while (!(Cells[cell.col][cell.row] & GivenBit));
  return cell;
}

// One try at a complete grid; false when a cell is left without a possible digit.
bool TryFillGrid() {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = SolutionMask;
  // The centre box first: its digits only leave their rows and columns.
  int32_t usedInCentre = 0;
  for (int32_t c = 4; c <= 6; ++c)
    for (int32_t r = 4; r <= 6; ++r) {
      int32_t bit;
      do bit = RandomSolutionBit();
      while (usedInCentre & bit);
      usedInCentre |= bit;
      Cells[c][r] = bit | GivenBit;
      RemovePossible(c, r, bit, false);
    }
  // Then the cell with the fewest possible digits, the first of them on a tie.
  for (int filled = 0; filled < 72; ++filled) {
    int32_t bestCol = 0, bestRow = 0, fewest = 10;
    for (int32_t c = 1; c <= 9; ++c)
      for (int32_t r = 1; r <= 9; ++r) {
        const int32_t word = Cells[c][r];
        if (word & GivenBit) continue;
        const int possible = __builtin_popcount(static_cast<uint32_t>(word & SolutionMask));
        if (possible == 0) return false;
        if (possible < fewest) {
          fewest = possible;
          bestCol = c;
          bestRow = r;
        }
      }
    int32_t bit;
    do bit = RandomSolutionBit();
    while (!(Cells[bestCol][bestRow] & bit));
    Cells[bestCol][bestRow] = bit | GivenBit;
    RemovePossible(bestCol, bestRow, bit, true);
  }
  return true;
}

// Everything a stopped generation puts back.
struct GeneratorStart {
  int32_t cells[10][10];
  int32_t gameLevel, givenCount, solveTechniques, links[3];
};

}  // namespace

double genrand_real2() { return Host().NextRandom() * (1.0 / 4294967296.0); }

int RevealOrbit(int32_t pattern, int32_t col, int32_t row, CellRef orbit[9]) {
  int n = 0;
  auto add = [&](int32_t c, int32_t r) {
    for (int i = 0; i < n; ++i)
      if (orbit[i].col == c && orbit[i].row == r) return;
    orbit[n++] = {static_cast<int8_t>(c), static_cast<int8_t>(r)};
  };
  auto wrap = [](int32_t k) { return k > 9 ? k - 9 : k; };
  add(col, row);
  switch (pattern) {
    case RevealRotation180:
      add(10 - col, 10 - row);
      break;
    case RevealDiagonal:
      add(row, col);
      break;
    case RevealBothDiagonals:
      add(row, col);
      add(10 - row, 10 - col);
      add(10 - col, 10 - row);
      break;
    case RevealHorizontal:
      add(10 - col, row);
      break;
    case RevealHorizontalVertical:
      add(10 - col, row);
      add(col, 10 - row);
      add(10 - col, 10 - row);
      break;
    case RevealHorizontalBoxTiling:
      add(wrap(col + 3), row);
      add(wrap(col + 6), row);
      break;
    case RevealAllBoxTiling:
      for (int32_t i = 0; i < 3; ++i)
        for (int32_t j = 0; j < 3; ++j) add(wrap(col + 3 * i), wrap(row + 3 * j));
      break;
    case RevealFullRotation:
      add(row, 10 - col);
      add(10 - col, 10 - row);
      add(10 - row, col);
      break;
    default:  // RevealRandom, RevealNone: the cell alone
      break;
  }
  return n;
}

void FillRandomGrid() {
  // A grid that leaves a cell without a possible digit is started again, as often as needed.
  while (!TryFillGrid()) {
  }
}

namespace {

// One uniqueness test of the removal, into SolutionCount; false when it was stopped. The
// counter's test is a single pass: the events are let through, then the stop is tested, as
// at the start of every solver pass.
bool TestUniqueness(UniquenessTest test) {
  SolveTechniques = SolveOutrightTechniques;
  if (test == UniquenessTest::Ladder) return SolveBoard(SolveModeUnique) != SolveResultStopped;
  SearchRunning = true;
  Host().DoEvents();
  if (!SearchRunning) return false;
  SolutionCount = CountSolutionsOfGivens();
  SearchRunning = false;
  return true;
}

}  // namespace

int32_t RemoveGivensByPattern(UniquenessTest test) {
  const int32_t pattern = EffectiveRevealPattern(RevealPattern);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      const int32_t solution = Cells[c][r] & SolutionMask;
      Cells[c][r] = solution | (solution >> 10) | GivenBit;
    }
  if (pattern == RevealNone) return -1;

  // The first removal needs no uniqueness test: it takes at most three cells of a full grid.
  int tried = 0;
  switch (pattern) {
    case RevealRandom:
      for (int i = 0; i < 3; ++i) TakeAway(RandomGiven());
      tried = 3;
      break;
    case RevealRotation180:
    case RevealDiagonal:
    case RevealHorizontal:
    case RevealHorizontalBoxTiling:
      tried = TakeAwayOrbit(pattern, RandomGiven());
      if (tried == 1) tried += TakeAwayOrbit(pattern, RandomGiven());
      break;
    default:
      break;
  }

  for (;;) {
    CellRef cell;
    do cell = RandomCell();
    while (Cells[cell.col][cell.row] & MarkBit3);
    CellRef orbit[9];
    const int n = RevealOrbit(pattern, cell.col, cell.row, orbit);
    for (int i = 0; i < n; ++i) TakeAway(orbit[i]);
    tried += n;
    if (!TestUniqueness(test)) return 0;
    if (SolutionCount != 1)
      for (int i = 0; i < n; ++i) PutBack(orbit[i]);
    if (tried > 80) return -1;
  }
}

namespace {

// What became of the puzzles of one grid.
enum class Screening {
  Accepted,
  NewGrid,
  Stopped
};

// Attempts on the grid on the board until a puzzle within the given range comes up (at most
// 20), then rates it and checks its level and required techniques.
Screening ScreenGrid(int32_t wanted, UniquenessTest test) {
  for (int attempt = 1;; ++attempt) {
    ++GamesScreened;
    Host().ShowSearchProgress();
    if (RemoveGivensByPattern(test) != -1) return Screening::Stopped;
    CountGivenCells();
    if (GivenCount >= MinGivens && GivenCount <= MaxGivens) break;
    if (attempt >= AttemptsPerGrid) return Screening::NewGrid;
  }
  if (!RateBoard(test)) return Screening::Stopped;
  if (GameLevel < 0 || GameLevel > 31 || !(wanted & Bit[GameLevel])) return Screening::NewGrid;
  // Every required technique of the puzzle's level or below must have been used.
  if (const int32_t required = LevelTechniques[6]) {
    int32_t upToLevel = 0;
    for (int32_t level = 1; level <= GameLevel && level <= 5; ++level)
      upToLevel |= LevelTechniques[level];
    if ((required & upToLevel & ~UsedTechniques) != 0) return Screening::NewGrid;
  }
  return Screening::Accepted;
}

}  // namespace

int32_t GenerateNewGame(UniquenessTest test) {
  const EngineCall call;
  if (call.Refused()) return 0;

  GeneratorStart start;
  std::memcpy(start.cells, Cells, sizeof Cells);
  start.gameLevel = GameLevel;
  start.givenCount = GivenCount;
  start.solveTechniques = SolveTechniques;
  start.links[0] = MaxSinglesLinks;
  start.links[1] = MaxRPLinks;
  start.links[2] = MaxXYLinks;
  auto stopped = [&] {
    // A stop ends the run with everything as it was before the call.
    std::memcpy(Cells, start.cells, sizeof Cells);
    GameLevel = start.gameLevel;
    GivenCount = start.givenCount;
    SolveTechniques = start.solveTechniques;
    MaxSinglesLinks = start.links[0];
    MaxRPLinks = start.links[1];
    MaxXYLinks = start.links[2];
    SearchState = SearchStateNone;
    return 0;
  };

  std::memset(Cells, 0, sizeof Cells);
  SearchState = SearchStateGenerating;
  const int32_t pattern = EffectiveRevealPattern(RevealPattern);
  const int32_t wanted = EffectiveWantedLevels(WantedLevels);

  for (;;) {
    FillRandomGrid();
    if (pattern == RevealNone) {
      ClearCellFlags(GivenBit);
      GameLevel = LevelMultipleSolutions;
      break;
    }
    const Screening outcome = ScreenGrid(wanted, test);
    if (outcome == Screening::Stopped) return stopped();
    if (outcome == Screening::Accepted) break;
  }

  // Only the givens show: bits above 19 go, non-givens lose their candidates.
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) {
      int32_t word = Cells[c][r] & 0xFFFFF;
      if (!(word & GivenBit)) word &= ~CandidateMask;
      Cells[c][r] = word;
    }
  CountGivenCells();
  SolveTechniques = start.solveTechniques;
  SearchState = SearchStateNone;
  return -1;
}

}  // namespace CNST
