// The common peers of a chain's ends, and a chain's text, pattern and highlights.
#include "engine/chain_search.h"

#include "engine/technique.h"

namespace CNST {

// Counts chain search steps, and ResetChainSearch sets it back to zero.
int64_t ChainSearchStepsTaken;

void ResetChainSearch() { ChainSearchStepsTaken = 0; }

namespace {

void Add(CellRef cells[18], int& count, int32_t col, int32_t row) {
  cells[count++] = {static_cast<int8_t>(col), static_cast<int8_t>(row)};
}

// The box cells of (col, row), column-major.
void AddBox(CellRef cells[18], int& count, int32_t col, int32_t row) {
  for (const CellRef& cell : Houses.cell[18 + BoxOf(col, row)]) cells[count++] = cell;
}

}  // namespace

// Lists the cells that share a house with both ends, appending rows, columns or boxes as the case
// needs. Cells can repeat and can include the ends themselves, which is why the buffer holds 18.
// For ends (2,1) and (7,5), which share neither a column band nor a row band, it lists just (2,5)
// and (7,1).
int ListCommonPeers(int32_t sc, int32_t sr, int32_t ec, int32_t er, CellRef cells[18]) {
  int count = 0;
  const bool rowBand = BandStart[sr] == BandStart[er];
  const bool colBand = BandStart[sc] == BandStart[ec];
  if (sc == ec) {
    for (int32_t r = 1; r <= 9; ++r) Add(cells, count, sc, r);
    if (rowBand) AddBox(cells, count, ec, er);
  } else if (sr == er) {
    for (int32_t c = 1; c <= 9; ++c) Add(cells, count, c, sr);
    if (colBand) AddBox(cells, count, ec, er);
  } else if (rowBand && colBand) {
    AddBox(cells, count, ec, er);
  } else if (rowBand) {
    // Row band only: the cells of row sr in the end's box, then the cells of row er in the start's
    // box.
    for (int32_t c = BandStart[ec]; c < BandStart[ec] + 3; ++c) Add(cells, count, c, sr);
    for (int32_t c = BandStart[sc]; c < BandStart[sc] + 3; ++c) Add(cells, count, c, er);
  } else if (colBand) {
    for (int32_t r = BandStart[er]; r < BandStart[er] + 3; ++r) Add(cells, count, sc, r);
    for (int32_t r = BandStart[sr]; r < BandStart[sr] + 3; ++r) Add(cells, count, ec, r);
  } else {
    Add(cells, count, sc, er);
    Add(cells, count, ec, sr);
  }
  return count;
}

std::string ChainCellNames(const int32_t col[], const int32_t row[], int32_t n, int32_t stride) {
  std::string names;
  // Starts at index 1. Stride 2 names every other cell, and each name is preceded by two spaces.
  for (int32_t k = 1; k <= n; k += stride) names += "  " + CellName(col[k], row[k]);
  return names;
}

void MarkChainPattern(const int32_t col[], const int32_t row[], int32_t n, int32_t oddBit,
                      int32_t evenBit, int32_t drawing) {
  for (int32_t k = 1; k <= n; ++k) {
    PatternX[k] = col[k];
    PatternY[k] = row[k];
    // Odd positions of the chain get oddBit and even positions get evenBit. n must not exceed 81
    // to fit the pattern buffers.
    Cells[col[k]][row[k]] |= (k % 2 == 1) ? oddBit : evenBit;
  }
  PatternX[0] = n;
  PatternY[0] = drawing;
}

}  // namespace CNST
