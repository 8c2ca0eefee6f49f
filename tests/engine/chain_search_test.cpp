// The shared pieces of the chain searches: neighbour slots and the common peers of two ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "engine/chain_search.h"
#include "engine/cnst.h"
#include "fixture.h"

using namespace CNST;
using namespace fixture;

namespace {

// The column letter comes first, with column 9 written J rather than I, then the row digit.
std::string Name(int c, int r) {
  return std::string(1, c == 9 ? 'J' : static_cast<char>('A' + c - 1)) + static_cast<char>('0' + r);
}

std::string CommonPeers(const std::string& s, const std::string& e) {
  const auto [sc, sr] = At(s);
  const auto [ec, er] = At(e);
  // Eighteen entries suffice. The longest listings, line and box, name nine line cells and then
  // nine box cells.
  CellRef cells[18];
  const int n = ListCommonPeers(sc, sr, ec, er, cells);
  std::string text;
  for (int i = 0; i < n; ++i) text += (i ? " " : "") + Name(cells[i].col, cells[i].row);
  return text;
}

TEST(ChainSearchTest, CommonPeersComeInTheOrderOfTheSixCases) {
  const struct {
    const char *s, *e, *order;
  } cases[] = {
      {"B2", "B8", "B1 B2 B3 B4 B5 B6 B7 B8 B9"},                             // one column
      {"B2", "B3", "B1 B2 B3 B4 B5 B6 B7 B8 B9 A1 A2 A3 B1 B2 B3 C1 C2 C3"},  // column and box
      {"B2", "H2", "A2 B2 C2 D2 E2 F2 G2 H2 J2"},                             // one row
      {"H2", "G2", "A2 B2 C2 D2 E2 F2 G2 H2 J2 G1 G2 G3 H1 H2 H3 J1 J2 J3"},  // row and box
      {"D4", "F6", "D4 D5 D6 E4 E5 E6 F4 F5 F6"},                             // one box
      {"A1", "E2", "D1 E1 F1 A2 B2 C2"},                                      // rows in one band
      {"A1", "B5", "A4 A5 A6 B1 B2 B3"},                                      // columns in one band
      {"A1", "E6", "A6 E1"},                                                  // no shared band
      {"E6", "A1", "E1 A6"},
  };
  for (const auto& test : cases) EXPECT_EQ(CommonPeers(test.s, test.e), test.order) << test.s << "-" << test.e;
}

TEST(ChainSearchTest, CommonPeersAreExactlyTheCellsThatSeeBothEnds) {
  for (int sc = 1; sc <= 9; ++sc)
    for (int sr = 1; sr <= 9; ++sr)
      for (int ec = 1; ec <= 9; ++ec)
        for (int er = 1; er <= 9; ++er) {
          if (sc == ec && sr == er) continue;
          CellRef cells[18];
          const int n = ListCommonPeers(sc, sr, ec, er, cells);
          std::set<std::pair<int, int>> listed, expected;
          // The listing can include the ends and repeat cells, so the ends are filtered out and a
          // set drops the duplicates before the comparison.
          for (int i = 0; i < n; ++i)
            if ((cells[i].col != sc || cells[i].row != sr) && (cells[i].col != ec || cells[i].row != er))
              listed.insert({cells[i].col, cells[i].row});
          for (int c = 1; c <= 9; ++c)
            for (int r = 1; r <= 9; ++r)
              if (SeesCell(c, r, sc, sr) && SeesCell(c, r, ec, er) && (c != ec || r != er)) expected.insert({c, r});
          ASSERT_EQ(listed, expected) << Name(sc, sr) << "-" << Name(ec, er);
        }
}

TEST(ChainSearchTest, NeighborSlotsWalkColumnRowThenBox) {
  std::string slots;
  for (int s = 1; s <= 27; ++s) {
    // The 27 slots of E8 (column 5, row 8): slots 1..9 walk column E, 10..18 walk row 8, and
    // 19..27 walk its box. Each group includes E8 itself.
    const CellRef cell = NeighborSlots.cell[5][8][s];
    slots += (s > 1 ? " " : "") + Name(cell.col, cell.row);
  }
  EXPECT_EQ(slots,
            "E1 E2 E3 E4 E5 E6 E7 E8 E9 A8 B8 C8 D8 E8 F8 G8 H8 J8 D7 D8 D9 E7 E8 E9 F7 F8 F9");
}

}  // namespace
