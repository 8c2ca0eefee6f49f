// The solver and the rating.
//
// SolveGame applies the selected techniques in level order, starting again at the easiest
// after every success, and guesses when trial and error is allowed. The search keeps one
// backup board (history slot 102) and a list of guesses: a branch is rebuilt by restoring the
// backup and replaying the guesses, never by copying boards per guess.
#include "engine/solver.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <iterator>

#include "engine/chain_search.h"
#include "engine/cnst.h"

namespace CNST {

bool SearchRunning;
int32_t SolutionCount;
int32_t UsedTechniques;
std::string SolutionsText;
RememberedRating LastRating;
bool RatingStopped;

void ResetSolver() {
  SearchRunning = false;
  SolutionCount = 0;
  UsedTechniques = 0;
  SolutionsText.clear();
  ForgetLastRating();
  RatingStopped = false;
}

namespace {

bool HasEmptyCell() {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if ((Cells[c][r] & CandidateMask) == 0) return true;
  return false;
}

// Makes a digit the only candidate of a cell word; the word keeps all its other bits.
void PlaceGuess(int32_t& word, int32_t digit) { word = (word & ~CandidateMask) | Bit[digit]; }

// The solution on the board, row by row, each cell's smallest digit.
void AppendSolution() {
  char line[81];
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c)
      line[(r - 1) * 9 + (c - 1)] = static_cast<char>('0' + LowestDigit(Cells[c][r]));
  SolutionsText.append(line, sizeof line);
}

// One run through the ladder: levels 1..5, techniques 1..18 within a level. Returns the
// technique that changed the board, 0 when none did.
int32_t RunLadder(int32_t Mode) {
  for (int32_t level = 1; level <= 5; ++level)
    for (int32_t t = 1; t <= 18; ++t)
      if ((LevelTechniques[level] & SolveTechniques & Bit[t]) && ApplySolveTechnique(t, Mode))
        return t;
  return 0;
}

}  // namespace

bool ApplySolveTechnique(int32_t t, int32_t Mode) {
  bool Changed = false;
  // The solver's call table, in technique order.
  switch (t) {
    case TechNakedSingles:
      if (Mode == SolveModeApply) {
        FindUnplacedLastCandidates(TechModeApply, Changed);
        if (!Changed) FindUnplacedNakedSingles(TechModeApply, Changed);
        if (!Changed) EliminateNakedSingles(TechModeApply, Changed);
      } else {
        EliminateNakedSingles(TechModeApply, Changed);
      }
      break;
    case TechHiddenSingles:
      FindHiddenSingles(TechModeApply, Changed);
      if (!Changed) FindHiddenSinglesInPencilmarks(TechModeApply, Changed);
      break;
    case TechNakedPairs:
      EliminateNakedPairs(TechModeApply, Changed);
      break;
    case TechHiddenPairs:
      FindHiddenSubsets(TechModeApply, Changed, 2);
      break;
    case TechNakedTriples:
      FindNakedSubsets(TechModeApply, Changed, 3);
      break;
    case TechHiddenTriples:
      FindHiddenSubsets(TechModeApply, Changed, 3);
      break;
    case TechNakedQuads:
      FindNakedSubsets(TechModeApply, Changed, 4);
      break;
    case TechHiddenQuads:
      FindHiddenSubsets(TechModeApply, Changed, 4);
      break;
    case TechIntersections:
      FindIntersections(TechModeApply, Changed);
      break;
    case TechXWing:
    case TechSwordfish:
    case TechJellyfish:  // Size 2, 3, 4; both orientations run
      FindFishByColumns(TechModeApply, Changed, t - TechXWing + 2);
      FindFishByRows(TechModeApply, Changed, t - TechXWing + 2);
      break;
    case TechXYWing:
      FindXYChains(TechModeApply, 3, 3, Changed);
      break;
    case TechRemotePairs:
      FindRemotePairs(TechModeApply, Changed);
      break;
    case TechXYChains:
      FindXYChains(TechModeApply, 0, EffectiveLinkLimit(MaxXYLinks), Changed);
      break;
    case TechXYZWing:
      FindWings(TechModeApply, Changed, 3);
      break;
    case TechWXYZWing:  // Size 4..9, up to the first Size that changes the board
      for (int32_t size = 4; size <= 9 && !Changed; ++size) FindWings(TechModeApply, Changed, size);
      break;
    case TechSinglesChains:
      FindSinglesChains(TechModeApply, Changed);
      break;
    default:
      break;
  }
  return Changed;
}

int32_t SolveBoard(int32_t Mode, SolveHistory history) {
  struct Guess {
    int32_t col, row, digit, candidates;
  };
  Guess guesses[MaxGuessDepth + 1];  // entries 1..depth
  int depth = 0;
  bool changed = false;
  const bool mayPush =
      Mode == SolveModeSolve || (Mode == SolveModeApply && history == SolveHistory::PushStep);
  const bool guessing = (SolveTechniques & TechTrialAndError) != 0;
  // Dead branches are cut in every mode but the rating's solve of a puzzle with one solution,
  // whose level reads the techniques that its dead branches used. The uniqueness test cuts
  // them too: on a sparse board a branch without a solution high in its tree took minutes, so
  // "Logic needed" of a board with several solutions lists the techniques of the branches
  // that the test walked.
  const bool pruneDeadGuesses = Mode != SolveModeRate;
  // What a branch can still reach. A guess takes one of a cell's candidates and every other
  // step strikes candidates out, except the singles of apply mode, which judge from the placed
  // digits and may give a cell a digit that the player struck out. Without them in the ladder
  // an apply run can only end on a grid that fits every cell's candidates; and as the other
  // techniques strike out only candidates that no such grid holds, a branch rebuilt from the
  // backup has no such grid that the board it was cut on lacked. With them the run ends on a
  // grid that fits the decided cells, but not always those of the board it stands on: the
  // techniques may decide a cell from the player's pencilmarks against what the placed digits
  // allow, and a branch rebuilt from the backup drops such a cell. What every board below a
  // guess keeps is the backup's decided cells and the guesses, so the cut asks of those. In
  // the other modes every cell starts with all the candidates its givens allow, and the
  // decided cells of the board stand for its branch.
  const int32_t ladder = SolveTechniques & (LevelTechniques[1] | LevelTechniques[2] | LevelTechniques[3] |
                                            LevelTechniques[4] | LevelTechniques[5]);
  const bool restoresDigits = ladder & BitSet(TechNakedSingles, TechHiddenSingles);
  auto branchHasASolution = [&] {
    if (Mode != SolveModeApply) return DecidedCellsHaveASolution();
    if (!restoresDigits) return CandidatesHaveASolution();
    int32_t rebuilt[10][10];
    std::memcpy(rebuilt, GridHistory[SlotBackup], sizeof rebuilt);
    for (int i = 1; i <= depth; ++i) PlaceGuess(rebuilt[guesses[i].col][guesses[i].row], guesses[i].digit);
    return DecidedCellsHaveASolution(rebuilt);
  };
  // Events get through at every step of the search, not only at a pass: a run whose
  // techniques never fire guesses and backtracks for minutes without one. The host decides how
  // often it really lets them through; a stop asked meanwhile ends the run at once.
  auto stopAsked = [] {
    Host().DoEvents();
    return !SearchRunning;
  };

  SearchRunning = true;
  UsedTechniques = 0;
  SolutionCount = 0;
  CopyBoardToSlot(SlotBackup);

  auto finish = [](int32_t result) {
    SearchRunning = false;
    return result;
  };
  // No technique helps and no guess is allowed: apply and solve keep the progress.
  auto stuck = [&] {
    if (changed && mayPush) PushUndoStep();
    if (Mode == SolveModeUnique || Mode == SolveModeList) CopySlotToBoard(SlotBackup);
    return finish(SolveResultUnsolved);
  };
  auto noSolution = [&] {
    if (Mode == SolveModeApply) Host().ShowMessage("This sudoku has no solution.");
    CopySlotToBoard(SlotBackup);
    return finish(SolveResultUnsolved);
  };
  // A board that no solution fits ends at once as its exhausted search would end: the search
  // can only reach the solutions above, and the counter tells in a moment whether there is
  // one, where the search may need hours to find out.
  if (guessing && !branchHasASolution()) return noSolution();

  // A cell without candidates is a dead end in modes 1..4, and in apply mode once it guesses.
  // Before that, apply mode may fill a cell the player emptied (the single rules judge from
  // the placed digits), but a cell that held candidates at an earlier pass and lost them all
  // is a dead end too: on a contradictory board the ladder would otherwise empty and refill
  // it for ever. Without guessing such a run ends as when stuck, keeping what the logic did.
  // Givens that repeat a digit in a house never give a solution, and no technique or guess
  // changes them: a search would walk the whole tree below them. It ends at once instead.
  const bool givensConflict = guessing && FindGivenConflicts(TechModeApply);
  bool heldCandidates[10][10] = {};
  auto deadEnd = [&] {
    if (givensConflict) return true;
    if (Mode != SolveModeApply || depth > 0) return HasEmptyCell();
    bool dead = false;
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        if (Cells[c][r] & CandidateMask)
          heldCandidates[c][r] = true;
        else if (heldCandidates[c][r])
          dead = true;
      }
    return dead;
  };

  enum class Step {
    Pass,
    Ladder,
    NextGuess,
    Backtrack
  };
  Step step = Step::Pass;
  for (;;) {
    switch (step) {
      case Step::Pass:
        if (stopAsked()) return SolveResultStopped;
        ClearCellFlags(MarksAndSelectionBits);
        if (deadEnd()) {
          if (Mode == SolveModeApply && !guessing) return stuck();
          step = Step::Backtrack;
          break;
        }
        if (IsGridSolved()) {
          ++SolutionCount;
          switch (Mode) {
            case SolveModeApply:
            case SolveModeSolve:
              if (changed && mayPush) PushUndoStep();
              return finish(SolveResultSolved);
            case SolveModeRate:
              return finish(SolveResultSolved);
            case SolveModeUnique:
              if (SolutionCount >= 2) {
                CopySlotToBoard(SlotBackup);
                return finish(SolveResultUnsolved);
              }
              step = Step::Backtrack;
              break;
            default:
              Host().SetSolutionCountCaption(SolutionCountText(SolutionCount));
              if (SolutionCount > MostSolutionsListed) {
                CopySlotToBoard(SlotBackup);
                return finish(SolveResultUnsolved);
              }
              AppendSolution();
              step = Step::Backtrack;
              break;
          }
          break;
        }
        step = Step::Ladder;
        break;

      case Step::Ladder: {
        if (const int32_t t = RunLadder(Mode)) {
          changed = true;
          UsedTechniques |= Bit[t];
          step = Step::Pass;
          break;
        }
        if (!guessing) return stuck();
        UsedTechniques |= TechTrialAndError;
        // Nothing left to guess, at any depth: a guess decided the last open cell (on a board
        // of 81 open cells, the 81st guess; or a given whose candidates no technique narrows,
        // as a game file may hold them), so the grid may be solved; the pass counts it.
        step = Step::Backtrack;
        if (IsGridSolved()) {
          step = Step::Pass;
          break;
        }
        // A full guess list is a dead end too: never push past its end.
        if (depth >= MaxGuessDepth) break;
        for (int32_t c = 1; c <= 9 && step == Step::Backtrack; ++c)
          for (int32_t r = 1; r <= 9; ++r)
            if (CountCandidates(c, r) >= 2) {
              guesses[++depth] = {c, r, 0, Cells[c][r] & CandidateMask};
              step = Step::NextGuess;
              break;
            }
        break;
      }

      case Step::NextGuess: {
        Guess& g = guesses[depth];
        do ++g.digit;
        while (g.digit < 10 && !(g.candidates & Bit[g.digit]));
        if (g.digit >= 10) {
          if (depth == 1) return noSolution();
          --depth;
          step = Step::Backtrack;
          break;
        }
        PlaceGuess(Cells[g.col][g.row], g.digit);
        // A guess changes the board too: a solve that ends on it is pushed as a step.
        changed = true;
        if (stopAsked()) return SolveResultStopped;
        // A guess that leaves no solution the branch can reach ends it at once: the search
        // below it would find none, however long it walked (the listing of a sparse board met
        // such branches for minutes). The next digit is tried on the rebuilt board, as after
        // any dead end, so the solutions come in the same order.
        if (pruneDeadGuesses && !branchHasASolution()) {
          step = Step::Backtrack;
          break;
        }
        // Straight to the ladder: no solved test after a guess.
        step = Step::Ladder;
        break;
      }

      case Step::Backtrack:
        CopySlotToBoard(SlotBackup);
        if (depth == 0) {
          // Apply mode reaches this only when nothing is left to guess on an unsolved board.
          if (Mode == SolveModeApply) return noSolution();
          return finish(SolveResultUnsolved);
        }
        for (int i = 1; i < depth; ++i) PlaceGuess(Cells[guesses[i].col][guesses[i].row], guesses[i].digit);
        if (stopAsked()) return SolveResultStopped;
        step = Step::NextGuess;
        break;
    }
  }
}

int32_t SolveGame(int32_t Mode, SolveHistory history) {
  const EngineCall call;
  if (call.Refused()) return SolveResultUnsolved;
  return SolveBoard(Mode, history);
}

namespace {

// Every given holds exactly one candidate, as the generator and the game files make them.
bool GivensAreDecided() {
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if ((Cells[c][r] & GivenBit) && CandidateCount(Cells[c][r]) != 1) return false;
  return true;
}

// The last puzzle with one solution that a rating solved. What such a solve finds depends on
// the board's candidates, givens and solution bits and on the technique levels alone: every
// pass starts by clearing the marks and the selection, every technique clears the marks it
// reads before reading them (also after a guess, which puts the first board's marks back),
// and no technique reads the selection while it applies. A new game is rated by the
// generator and then again as it starts, on the same board less the generator's marks; the
// second rating takes the first one's results, and leaves what its own solve would have left.

constexpr int32_t IgnoredBits = MarksAndSelectionBits;
// No technique writes this into a pattern entry: cells and counts are small numbers.
constexpr int32_t Unwritten = INT32_MIN;

bool SameAsRemembered() {
  if (!LastRating.valid) return false;
  for (int level = 1; level <= 5; ++level)
    if (LevelTechniques[level] != LastRating.levels[level]) return false;
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r)
      if ((Cells[c][r] & ~IgnoredBits) != LastRating.board[c][r]) return false;
  return true;
}

// The rating's solve of a puzzle with one solution; from the remembered rating when it is of
// the same board, as the solve would leave it: backup slot, chain steps, pattern scratch.
int32_t SolveUniquePuzzle() {
  RememberedRating& m = LastRating;
  if (SameAsRemembered()) {
    m.recalled = true;
    CopyBoardToSlot(SlotBackup);
    std::memcpy(Cells, m.solved, sizeof Cells);
    UsedTechniques = m.usedTechniques;
    SolutionCount = m.solutionCount;
    if (m.chainSearched) ChainSearchStepsTaken = m.chainSteps;
    for (int k = 0; k < 82; ++k) {
      if (m.wroteX[k]) PatternX[k] = m.patternX[k];
      if (m.wroteY[k]) PatternY[k] = m.patternY[k];
    }
    SearchRunning = false;
    return m.result;
  }
  int32_t board[10][10];
  std::memcpy(board, Cells, sizeof board);
  // What the solve writes besides the board is found by marking it first; nothing in a solve
  // reads the chain steps or a pattern entry that it did not write itself.
  const int64_t stepsBefore = ChainSearchStepsTaken;
  ChainSearchStepsTaken = -1;
  int32_t xBefore[82], yBefore[82];
  std::memcpy(xBefore, PatternX, sizeof xBefore);
  std::memcpy(yBefore, PatternY, sizeof yBefore);
  std::fill(std::begin(PatternX), std::end(PatternX), Unwritten);
  std::fill(std::begin(PatternY), std::end(PatternY), Unwritten);
  const std::string textBefore = MessageText, titleBefore = MessageTitle;

  const int32_t result = SolveBoard(SolveModeRate);

  const bool chainSearched = ChainSearchStepsTaken != -1;
  if (!chainSearched) ChainSearchStepsTaken = stepsBefore;
  for (int k = 0; k < 82; ++k) {
    m.wroteX[k] = PatternX[k] != Unwritten;
    m.wroteY[k] = PatternY[k] != Unwritten;
    if (!m.wroteX[k]) PatternX[k] = xBefore[k];
    if (!m.wroteY[k]) PatternY[k] = yBefore[k];
  }
  m.valid = result != SolveResultStopped && MessageText == textBefore && MessageTitle == titleBefore;
  if (!m.valid) return result;
  for (int level = 1; level <= 5; ++level) m.levels[level] = LevelTechniques[level];
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) m.board[c][r] = board[c][r] & ~IgnoredBits;
  std::memcpy(m.solved, Cells, sizeof Cells);
  m.result = result;
  m.usedTechniques = UsedTechniques;
  m.solutionCount = SolutionCount;
  m.chainSearched = chainSearched;
  m.chainSteps = ChainSearchStepsTaken;
  std::memcpy(m.patternX, PatternX, sizeof PatternX);
  std::memcpy(m.patternY, PatternY, sizeof PatternY);
  return result;
}

}  // namespace

void ForgetLastRating() { std::memset(&LastRating, 0, sizeof LastRating); }

bool LastRatingRecalled() { return LastRating.recalled; }

bool RateBoard(UniquenessTest test) {
  LastRating.recalled = false;
  RatingStopped = false;
  int32_t words[10][10];
  std::memcpy(words, Cells, sizeof words);
  const int32_t keptSolveTechniques = SolveTechniques;
  const int32_t keptLinks[3] = {MaxSinglesLinks, MaxRPLinks, MaxXYLinks};
  MaxSinglesLinks = MaxRPLinks = MaxXYLinks = LongestChain;
  auto putBack = [&](bool rated) {
    SolveTechniques = keptSolveTechniques;
    MaxSinglesLinks = keptLinks[0];
    MaxRPLinks = keptLinks[1];
    MaxXYLinks = keptLinks[2];
    std::memcpy(Cells, words, sizeof words);
    return rated;
  };

  // The counter's answer, when the givens are plain digits; -1 when it was not asked.
  int32_t counted = -1;
  // A stopped rating leaves the board as it was. The caller may already show the new board,
  // so the level is what is known of it: several solutions when the counter found them, else
  // no rating, never the level of the board rated before.
  auto stopped = [&] {
    GameLevel = counted == 2 ? LevelMultipleSolutions : LevelNoRating;
    RatingStopped = true;
    return putBack(false);
  };

  if (FindGivenConflicts(TechModeApply)) {
    SolutionCount = 0;
  } else {
    SolveTechniques = SolveOutrightTechniques;
    FillUnknownCells();
    if (GivensAreDecided()) counted = CountSolutionsOfCells();
    // With one solution the uniqueness pass leaves nothing that the solve below does not
    // set again: it restores the board, and the solve starts its results afresh. With
    // several it runs, since "Logic needed" then lists the techniques it used; with none it
    // ends at once.
    if (test == UniquenessTest::Counter && counted == 1) {
      SolutionCount = 1;
    } else if (SolveBoard(SolveModeUnique) == SolveResultStopped) {
      return stopped();
    }
  }

  if (SolutionCount == 0) {
    GameLevel = LevelImpossible;
  } else if (SolutionCount != 1) {
    GameLevel = LevelMultipleSolutions;
  } else {
    SolveTechniques = EveryTechnique;
    // The counter's path alone: the ladder's is kept as it always was, for comparisons.
    const int32_t result = test == UniquenessTest::Counter ? SolveUniquePuzzle() : SolveBoard(SolveModeRate);
    if (result == SolveResultStopped) return stopped();
    GameLevel = LevelExtreme;
    for (int32_t level = 1; level <= 5; ++level)
      if (LevelTechniques[level] & UsedTechniques) GameLevel = level;
    if (UsedTechniques == 0) GameLevel = LevelNoRating;
    // The one solution replaces any solution digit the cells held: a cell retyped and made a
    // given again must not keep the digit of the puzzle it came from.
    if (result == SolveResultSolved)
      for (int c = 1; c <= 9; ++c)
        for (int r = 1; r <= 9; ++r)
          words[c][r] = (words[c][r] & ~SolutionMask) | ((Cells[c][r] & CandidateMask) << 10);
  }
  return putBack(true);
}

bool RateGame(UniquenessTest test) {
  const EngineCall call;
  if (call.Refused()) return false;
  return RateBoard(test);
}

std::string SolutionCountText(int32_t count) {
  if (count <= 0) return "No solutions";
  if (count == 1) return "1 solution";
  if (count <= MostSolutionsListed) return std::to_string(count) + " solutions";
  return "More than " + std::to_string(MostSolutionsListed) + " solutions";
}

}  // namespace CNST
