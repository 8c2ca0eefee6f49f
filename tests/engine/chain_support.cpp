/*
 * Test helpers for the chain techniques. Place sets cells from grid tokens, PatternText renders
 * the engine's PatternX and PatternY arrays as text, and ExplainedOrder records which selected
 * cell each explain run names. ExplainedOrder relies on each run's MessageText starting with the
 * explained cell's name, and it unselects that cell and clears the pattern marks before the next
 * run.
 */
#include "chain_support.h"

#include <gtest/gtest.h>

#include "engine/cnst.h"
#include "fixture.h"

namespace fixture {

using namespace CNST;

void Place(std::initializer_list<std::pair<const char*, const char*>> cells) {
  for (const auto& [name, token] : cells) Set(name, token);
}

std::string PatternText() {
  std::string text = std::to_string(PatternX[0]) + "/" + std::to_string(PatternY[0]) + ":";
  // The loop stops at 81 even if PatternX[0] claims more cells, and an off-board cell cuts the
  // text short with "bad cell".
  for (int k = 1; k <= PatternX[0] && k <= 81; ++k) {
    const int c = PatternX[k], r = PatternY[k];
    if (c < 1 || c > 9 || r < 1 || r > 9) return text + " bad cell";
    text += ' ';
    text += c == 9 ? 'J' : static_cast<char>('A' + c - 1);
    text += static_cast<char>('0' + r);
  }
  return text;
}

std::vector<std::string> ExplainedOrder(const std::vector<std::string>& selected,
                                        const std::function<void()>& explain) {
  for (const std::string& name : selected) Cell(name) |= SelectedBit;
  std::vector<std::string> order;
  // Allows one run more than there are selected cells, so that a final run with nothing left
  // selected can end the loop with empty text.
  for (size_t i = 0; i <= selected.size(); ++i) {
    MessageText.clear();
    explain();
    if (MessageText.empty()) break;
    // "Cell [A1] ..." in the default notation.
    if (MessageText.rfind("Cell [", 0) != 0 || MessageText.size() < 9) {
      ADD_FAILURE() << "unexpected explanation: " << Visible(MessageText);
      break;
    }
    // Characters 6 and 7 are the two characters after "Cell [", for example "A6" from "Cell [A6]
    // ...".
    const std::string name = MessageText.substr(6, 2);
    order.push_back(name);
    Cell(name) &= ~SelectedBit;
    // Clears the previous run's pattern and domain marks so they do not carry into the next
    // explanation.
    ClearCellFlags(PatternBit | DomainBit);
  }
  return order;
}

}  // namespace fixture
