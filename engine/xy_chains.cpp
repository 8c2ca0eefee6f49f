// XY-chains and the XY-wing: chains of bivalue cells, each seeing the one before it and sharing
// a digit with it. When both ends keep the digit Z free, one of them holds Z, so Z leaves every
// cell that sees both ends. The XY-wing is the chain of exactly three cells.
#include <algorithm>
#include <string>

#include "engine/chain_search.h"
#include "engine/chains.h"
#include "engine/cnst.h"

namespace CNST {

namespace {

// Handles the cells that see both ends of a chain whose end digit Z is free at both ends.
// Chain cells (MarkBit3) and givens are no targets. Returns true when a report ends the call.
// A cell that sees both ends and can lose Z: it holds Z and is no chain cell nor a given.
bool IsTarget(int32_t word, int32_t z) { return !(word & (MarkBit3 | GivenBit)) && (word & Bit[z]); }

bool EvaluateXYChain(int32_t Mode, const ChainStack& chain, int32_t z, bool& Changed) {
  const int32_t n = chain.ChainLength;
  CellRef cells[18];
  const int count = ListCommonPeers(chain.ChainCol[1], chain.ChainRow[1], chain.ChainCol[n],
                                    chain.ChainRow[n], cells);
  for (int i = 0; i < count; ++i) {
    const int32_t col = cells[i].col, row = cells[i].row;
    if (!IsTarget(Cells[col][row], z)) continue;
    if (Mode == TechModeApply) {
      RemoveCandidates(col, row, Bit[z], Changed);
      Cells[col][row] &= ~MarkBit2;  // no longer a link or a start in this call
      continue;
    }
    const Meet meet = MeetFinding(Mode, col, row);
    if (meet == Meet::ScanOn) continue;
    if (meet == Meet::Hint) {
      WriteHint(Mode, "There's a conflict with an XY-chain.", "It involves the number " + std::to_string(z));
      return true;
    }
    MessageTitle = n == 3 ? "Conflict with XY-wing (XY-chain)" : "Conflict with XY-chain";
    MessageText += "Cell " + CellName(col, row) + " contains a " + std::to_string(z) +
                   " which conflicts with the ends of the following chained cells:" + CR +
                   ChainCellNames(chain.ChainCol, chain.ChainRow, n);
    MarkChainPattern(chain.ChainCol, chain.ChainRow, n, DomainBit, PatternBit, -z);
    return true;
  }
  return false;
}

// The possible links of the bivalue cells, taken when the call starts: for each bivalue cell
// and each of its two digits (0 the lower, 1 the higher), the bivalue peers that hold the
// digit, in the order of the neighbour slots: its column, its row, then the cells of its box
// off its own column and row. During a call cells only lose the bivalue mark and bivalue cells
// keep their candidates, so no other cell can ever link.
struct LinkTable {
  uint8_t count[10][10][2];
  CellRef cell[10][10][2][20];
};

// The 20 peers of each cell in the order of the neighbour slots: its column, its row, then
// the cells of its box off its own column and row.
struct PeerTable {
  CellRef cell[10][10][20];
};
constexpr PeerTable MakePeers() {
  PeerTable t{};
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      int k = 0;
      for (int32_t s = 1; s <= 27; ++s) {
        const CellRef peer = NeighborSlots.cell[c][r][s];
        if ((peer.col == c && peer.row == r) || (s >= 19 && (peer.col == c || peer.row == r))) continue;
        t.cell[c][r][k++] = peer;
      }
    }
  return t;
}
inline constexpr PeerTable Peers = MakePeers();

// Calls link(k, peer) for each bivalue peer of the bivalue cell (c, r) that holds the cell's
// digit k (0 the lower, 1 the higher), in the order of the neighbour slots.
template <class Link>
void ForEachLink(int32_t c, int32_t r, Link link) {
  const int32_t low = Bit[LowestDigit(Cells[c][r])];
  const int32_t high = Cells[c][r] & CandidateMask & ~low;
  for (const CellRef peer : Peers.cell[c][r]) {
    const int32_t word = Cells[peer.col][peer.row];
    if (!(word & MarkBit2)) continue;
    if (word & low) link(0, peer);
    if (word & high) link(1, peer);
  }
}

void BuildLinks(LinkTable& links) {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      links.count[c][r][0] = links.count[c][r][1] = 0;
      if (!(Cells[c][r] & MarkBit2)) continue;
      ForEachLink(c, r, [&](int k, CellRef peer) { links.cell[c][r][k][links.count[c][r][k]++] = peer; });
    }
}

// Which of a bivalue word's two digits a one-digit mask is: 0 the lower, 1 the higher.
int DigitSlot(int32_t word, int32_t digit) { return Bit[LowestDigit(word)] == digit ? 0 : 1; }

// Clears the scratch marks and marks the cells that are bivalue now, the only links: cells
// that become bivalue later in the call wait for the next call.
void MarkBivalueCells() {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      Cells[c][r] &= ~MarkBits;
      if (CountCandidates(c, r) == 2) Cells[c][r] |= MarkBit2;
    }
}

WalkEnd WalkXYChains(int32_t Mode, int32_t MinLength, int32_t MaxLength, bool& Changed, int64_t& stepsLeft) {
  MarkBivalueCells();
  LinkTable links;
  BuildLinks(links);
  ChainStack chain;
  int32_t freeDigit[82];  // per position: the digit through which the next cell links
  int freeSlot[82];       // and which of the cell's digits it is
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      if (!(Cells[c][r] & MarkBit2)) continue;
      Cells[c][r] |= MarkBit3;
      for (int32_t z = 1; z <= 9; ++z) {
        if (!(Cells[c][r] & Bit[z])) continue;
        StartChain(chain, c, r);
        freeDigit[1] = Cells[c][r] & CandidateMask & ~Bit[z];
        freeSlot[1] = DigitSlot(Cells[c][r], freeDigit[1]);
        const WalkEnd end = WalkChains(
            chain, MaxLength, MarkBit3, stepsLeft,
            [&](int32_t n, int32_t& step, CellRef& cell) {
              const int32_t col = chain.ChainCol[n], row = chain.ChainRow[n];
              if (step == links.count[col][row][freeSlot[n]]) return false;
              cell = links.cell[col][row][freeSlot[n]][step++];
              return true;
            },
            [&](int32_t col, int32_t row) {
              const int32_t word = Cells[col][row];
              return !(word & MarkBit3) && (word & MarkBit2) && (word & freeDigit[chain.ChainLength]);
            },
            [&] {
              const int32_t n = chain.ChainLength;
              const int32_t word = Cells[chain.ChainCol[n]][chain.ChainRow[n]];
              freeDigit[n] = word & CandidateMask & ~freeDigit[n - 1];
              freeSlot[n] = DigitSlot(word, freeDigit[n]);
              if (freeDigit[n] != Bit[z] || n < MinLength) return false;
              return EvaluateXYChain(Mode, chain, z, Changed);
            });
        if (end == WalkEnd::Reported) return end;
        if (end == WalkEnd::OutOfSteps) {
          Cells[c][r] &= ~MarkBit3;
          return end;
        }
      }
      Cells[c][r] &= ~MarkBit3;
    }
  return WalkEnd::Finished;
}

// --- The hint's and the explanation's search for the shortest chain ---
//
// Searched alone, length L walks every chain of up to L cells, depth first: a step tries one
// neighbour of the top cell or pops it. Every length walks the chains of the shorter lengths
// again in the same order, so one walk of the chains of up to D cells passes through the walk
// of each length up to D, and can tell at each point how many steps that length's own search
// would have taken to get there. Such a walk is a survey of those lengths.

// The links as a graph for the surveys: a node is a bivalue cell with its free digit (slot 0
// the lower digit, 1 the higher); its edges, in the order of the cell's links, lead to the
// peers that hold that digit, as the nodes of their other digit. Only the nodes of bivalue
// cells are filled in: no edge leads elsewhere.
constexpr int NodeCount = 162;
constexpr int NodeOf(int32_t col, int32_t row, int slot) { return ((col - 1) * 9 + row - 1) * 2 + slot; }
struct NodeCells {
  int8_t col[NodeCount], row[NodeCount];
};
constexpr NodeCells MakeNodeCells() {
  NodeCells t{};
  for (int v = 0; v < NodeCount; ++v) {
    t.col[v] = static_cast<int8_t>(v / 18 + 1);
    t.row[v] = static_cast<int8_t>(v / 2 % 9 + 1);
  }
  return t;
}
inline constexpr NodeCells NodeCell = MakeNodeCells();

struct LinkGraph {
  uint8_t count[NodeCount];
  int16_t target[NodeCount][20];
  int32_t freeDigit[NodeCount];
};

void BuildGraph(LinkGraph& graph) {
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      const int32_t word = Cells[c][r];
      if (!(word & MarkBit2)) continue;
      const int v = NodeOf(c, r, 0);
      graph.freeDigit[v] = Bit[LowestDigit(word)];
      graph.freeDigit[v + 1] = word & CandidateMask & ~graph.freeDigit[v];
      graph.count[v] = graph.count[v + 1] = 0;
      ForEachLink(c, r, [&](int k, CellRef peer) {
        // The peer's free digit is its other one: its higher when the link is its lower.
        const uint32_t digits = static_cast<uint32_t>(Cells[peer.col][peer.row] & CandidateMask);
        const int slot = static_cast<uint32_t>(graph.freeDigit[v + k]) == (digits & (~digits + 1)) ? 1 : 0;
        graph.target[v + k][graph.count[v + k]++] = static_cast<int16_t>(NodeOf(peer.col, peer.row, slot));
      });
    }
}

// Per length, the chains a walk built and the neighbours their top cells tried.
struct ChainCensus {
  int64_t built[83];
  int64_t tried[83];
  // Zero counts for the lengths up to `length`.
  void Clear(int32_t length) {
    std::fill(built, built + length + 1, 0);
    std::fill(tried, tried + length + 1, 0);
  }

  // The steps of the search of `length` alone over the part walked: a chain shorter than that
  // takes a step per neighbour tried and one to leave, a chain of that length one to leave.
  // The chains that stand on the walk's stack are counted as left.
  int64_t Steps(int32_t length) const {
    int64_t steps = built[length];
    for (int32_t n = 1; n < length; ++n) steps += tried[n] + built[n];
    return steps;
  }
};

// Whether a chain from (sc, sr) to (ec, er) whose end digit Z is free at both ends would end a
// hint or an explanation: a cell that sees both ends can lose Z (when explaining, the selected
// cell). `inChain` marks the chain's cells by index (column - 1) * 9 + row - 1.
bool WouldReport(int32_t Mode, int32_t sc, int32_t sr, int32_t ec, int32_t er, int32_t z, const bool* inChain) {
  CellRef cells[18];
  const int count = ListCommonPeers(sc, sr, ec, er, cells);
  for (int i = 0; i < count; ++i) {
    const int32_t word = Cells[cells[i].col][cells[i].row];
    if (inChain[(cells[i].col - 1) * 9 + cells[i].row - 1]) continue;
    if (IsTarget(word, z) && (Mode != TechModeExplain || (word & SelectedBit))) return true;
  }
  return false;
}

// The shortest length known to end the search searched in turn: its search reports a chain
// (the nodes of the chain, its end digit and the steps the search takes to reach it), or it
// spends its step allowance. Length 0: none known.
struct SearchEnd {
  int32_t length = 0;
  bool reports = false;
  int32_t z = 0;
  int64_t steps = 0;
  int16_t nodes[82];
};

// What the surveys may walk. Searched in turn, the lengths surveyed whole so far took
// `inTurn` steps, and the lowest length that the current survey covers takes at least as many
// steps as the survey has passed of it; where that length ends the search, that is all the
// search in turn would take. The surveys, `spent` steps so far, may walk a quarter more than
// that, since one survey step costs less than a step of a length's own search.
struct SurveyBudget {
  int64_t inTurn = 0;
  int64_t spent = 0;
  int64_t Allows(int64_t lowestSoFar) const {
    const int64_t inTurnSoFar = inTurn + std::clamp<int64_t>(lowestSoFar, 0, ChainSearchSteps);
    return inTurnSoFar + inTurnSoFar / 4 - spent;
  }
};

// The steps a survey walks between two looks at its counts.
constexpr int64_t SurveyLeg = 1 << 14;

// Surveys the lengths lo..depth with one walk of the chains of up to `depth` cells, changing
// nothing. At the first chain that would report, and where
// a length's search would spend its allowance, it notes the length in `end` and walks on
// without it and the longer ones; once the walk would pass the budget, it walks on with the
// lowest length alone, as that length's own search. Returns the longest length walked whole,
// each of lo..that with no end of the search and its steps in `census`, or lo - 1 when lo
// ends the search. `walked` is the survey's steps.
int32_t SurveyLengths(const LinkGraph& graph, int32_t Mode, int32_t lo, int32_t depth, const SurveyBudget& budget,
                      ChainCensus& census, SearchEnd& end, int64_t& walked) {
  census.Clear(depth);
  walked = 0;
  const auto endAt = [&](int32_t length, bool reports, int32_t z, const int16_t* nodes) {
    end.length = length;
    end.reports = reports;
    end.z = z;
    end.steps = reports ? census.Steps(length) - length : ChainSearchSteps;
    if (reports) std::copy(nodes + 1, nodes + length + 1, end.nodes + 1);
  };
  int16_t node[82];
  int32_t edge[82];
  bool inChain[81] = {};  // by the cell of a node, node / 2
  int64_t legLeft = 0;
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r) {
      const int32_t word = Cells[c][r];
      if (!(word & MarkBit2)) continue;
      inChain[NodeOf(c, r, 0) / 2] = true;
      for (int32_t z = 1; z <= 9; ++z) {
        if (!(word & Bit[z])) continue;
        const int32_t endDigit = Bit[z];
        int32_t n = 1;
        // The top cell's node, the next of its edges and their count, kept out of the stack.
        int top = NodeOf(c, r, DigitSlot(word, word & CandidateMask & ~endDigit));
        int next = 0, edges = graph.count[top];
        node[1] = static_cast<int16_t>(top);
        ++census.built[1];
        for (;;) {
          if (legLeft == 0) {
            // A length whose search has passed its allowance, with room for the chains on the
            // stack, can report no more: it ends the search unless a shorter length does.
            while (depth >= lo && census.Steps(depth) > ChainSearchSteps + depth) {
              endAt(depth, false, z, node);
              --depth;
            }
            if (depth < lo) return lo - 1;
            const int64_t room = budget.Allows(census.Steps(lo) - lo) - walked;
            if (room < SurveyLeg / 64) depth = lo;  // too little room to walk deeper
            legLeft = depth == lo ? SurveyLeg : std::clamp<int64_t>(room, 1, SurveyLeg);
          }
          --legLeft;
          ++walked;
          if (n < depth && next < edges) {
            ++census.tried[n];
            const int16_t u = graph.target[top][next++];
            if (inChain[u / 2]) continue;
            inChain[u / 2] = true;
            edge[n] = next;
            node[++n] = u;
            top = u;
            next = 0;
            edges = graph.count[u];
            ++census.built[n];
            if (graph.freeDigit[u] != endDigit || n < lo) continue;
            if (!WouldReport(Mode, c, r, NodeCell.col[u], NodeCell.row[u], z, inChain)) continue;
            // The length's search reaches this chain within its allowance, or spends it first.
            endAt(n, census.Steps(n) - n <= ChainSearchSteps, z, node);
            if (n == lo) return lo - 1;
            depth = n - 1;
            continue;
          }
          if (n == 1) break;
          inChain[top / 2] = false;
          --n;
          top = node[n];
          next = edge[n];
          edges = graph.count[top];
        }
      }
      inChain[NodeOf(c, r, 0) / 2] = false;
    }
  for (int32_t length = lo; length <= depth; ++length)
    if (census.Steps(length) >= ChainSearchSteps) {
      endAt(length, false, 0, node);
      return length - 1;
    }
  return depth;
}

// The longest length the next survey should cover, from `known` + 1 up to `top`: the longest
// whose walk the budget allows, each length expected to add to the steps what the last one
// added, times the ratio of the last two additions. A walk past a length that spends the
// allowance is cut short there (from then on it walks the shorter lengths only), so its cost
// is that of each length over the part of the walk it leads. Past the first length expected
// to spend the allowance, in case it does not, a length is taken while the one before is
// expected within an eighth over the allowance, or while it adds less than an eighth of the
// allowance to the cost.
// `lengthSteps` holds the steps of the lengths up to `known`, at least 3.
int32_t SurveyDepth(const int64_t* lengthSteps, int32_t known, int32_t top, const SurveyBudget& budget) {
  const auto steps = [&](int32_t length) { return static_cast<double>(lengthSteps[length]); };
  double added = steps(known) - steps(known - 1);
  const double ratio = added / std::max(1.0, steps(known - 1) - steps(known - 2));
  const double allowance = static_cast<double>(ChainSearchSteps);
  double expected[83];  // the steps of each length searched alone
  expected[known] = steps(known);
  int32_t depth = known + 1, spends = 0;
  double allowed = 0, last = 0;
  for (int32_t length = known + 1; length <= top; ++length) {
    added *= ratio;
    expected[length] = expected[length - 1] + added;
    if (length == known + 1)
      allowed = 0.9 * static_cast<double>(budget.Allows(static_cast<int64_t>(std::min(expected[length], allowance))));
    // The part of the walk that each length leads, from the longest down.
    double cost = 0, led = 0;
    for (int32_t n = length; n > known && led < 1; --n) {
      const double reach = std::min(1.0, allowance / expected[n]);
      cost += (reach - led) * expected[n];
      led = reach;
    }
    if (cost > allowed) break;
    if (spends != 0 && expected[length - 1] >= 1.125 * allowance && cost - last >= allowance / 8) break;
    if (spends == 0 && expected[length] >= allowance) spends = length;
    depth = length;
    last = cost;
  }
  return depth;
}

}  // namespace

void FindXYChains(int32_t Mode, int32_t MinLength, int32_t MaxLength, bool& Changed) {
  ChainStepAllowance steps;
  if (MaxLength < 2) return;
  WalkXYChains(Mode, MinLength, MaxLength, Changed, steps.left);
}

int64_t FindShortestXYChain(int32_t Mode, int32_t MaxLength) {
  // Each length searched alone, up to the first that reports or spends its step allowance,
  // finds a shortest chain; but every length walks all the shorter chains again, and where
  // chains grow long but their number hardly grows, the lengths take minutes. Surveys of
  // several lengths at once find the length that ends the search, its chain and its steps, so
  // the result, the marks and the steps taken are those of the lengths searched in turn. A
  // survey never walks much more than the lengths searched in turn would have (see
  // SurveyBudget), so no board takes longer.
  if (MaxLength < 2) return 0;
  SurveyBudget budget;
  int64_t lengthSteps[83];  // the steps of each length searched alone, up to `known`
  int32_t known = 1;
  // The first two lengths are searched alone, as in turn: most hints end there, and the
  // surveys' guesses need the growth of the lengths before them.
  for (int32_t length = 2; length <= std::min(MaxLength, 3); ++length) {
    bool Changed = false;
    FindXYChains(Mode, length, length, Changed);
    budget.inTurn += ChainSearchStepsTaken;
    budget.spent += ChainSearchStepsTaken;
    if (!MessageText.empty() || ChainSearchCutShort()) return budget.spent;
    lengthSteps[length] = ChainSearchStepsTaken;
    known = length;
  }
  // No chain of three cells leaves every longer length the same steps.
  if (known == MaxLength || lengthSteps[3] == lengthSteps[2]) return budget.spent;
  MarkBivalueCells();
  LinkGraph graph;
  BuildGraph(graph);
  lengthSteps[1] = 0;  // a step for each start
  for (int32_t c = 1; c <= 9; ++c)
    for (int32_t r = 1; r <= 9; ++r)
      if (Cells[c][r] & MarkBit2) lengthSteps[1] += 2;
  ChainCensus census;
  SearchEnd end;
  for (;;) {
    const int32_t top = end.length != 0 ? end.length - 1 : MaxLength;
    if (known == top) break;
    int64_t walked = 0;
    const int32_t whole = SurveyLengths(graph, Mode, known + 1, SurveyDepth(lengthSteps, known, top, budget),
                                        budget, census, end, walked);
    budget.spent += walked;
    if (whole == known) break;
    for (int32_t length = known + 1; length <= whole; ++length) {
      lengthSteps[length] = census.Steps(length);
      budget.inTurn += lengthSteps[length];
    }
    known = whole;
    if (census.built[known] == 0) break;  // no chain of this length, so none longer
  }
  ChainSearchStepsTaken = end.length != 0 ? end.steps : lengthSteps[known];
  if (!end.reports) return budget.spent;
  ChainStack chain;
  chain.ChainLength = end.length;
  for (int32_t k = 1; k <= end.length; ++k) {
    chain.ChainCol[k] = NodeCell.col[end.nodes[k]];
    chain.ChainRow[k] = NodeCell.row[end.nodes[k]];
    Cells[chain.ChainCol[k]][chain.ChainRow[k]] |= MarkBit3;
  }
  bool Changed = false;
  EvaluateXYChain(Mode, chain, end.z, Changed);
  return budget.spent;
}

}  // namespace CNST
