// Boards written as text in the benchmarks and the search for slow boards: a player's board is
// 81 blank-separated cells, row by row ("[5]" a given, "127" candidates, "-" none), perhaps
// after the solve techniques it is applied with, in hexadecimal ("&H40000008").
#pragma once

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/cnst.h"

namespace boardtext {

// Reads a player's board into the cell words; false unless it holds 81 cells. `techniques`
// gets the set written before the cells, or 0.
inline bool ReadPlayerBoard(const std::string& text, int32_t words[10][10], int32_t& techniques) {
  using namespace CNST;
  std::vector<std::string> tokens;
  std::istringstream in(text);
  for (std::string t; in >> t;) tokens.push_back(t);
  techniques = 0;
  if (!tokens.empty() && tokens[0].rfind("&H", 0) == 0) {
    techniques = static_cast<int32_t>(std::strtoul(tokens[0].c_str() + 2, nullptr, 16));
    tokens.erase(tokens.begin());
  }
  if (tokens.size() != 81) return false;
  for (int c = 0; c <= 9; ++c)
    for (int r = 0; r <= 9; ++r) words[c][r] = 0;
  for (int i = 0; i < 81; ++i) {
    std::string t = tokens[i];
    int32_t w = 0;
    if (t.size() > 2 && t.front() == '[' && t.back() == ']') {
      w = GivenBit;
      t = t.substr(1, t.size() - 2);
    }
    for (const char ch : t)
      if (ch >= '1' && ch <= '9') w |= Bit[ch - '0'];
    words[i % 9 + 1][i / 9 + 1] = w;
  }
  return true;
}

}  // namespace boardtext
