// Table-driven checks of one technique procedure on one board in every technique mode.
//
// A board is sketched as steps over a board whose cells all hold every candidate: each step
// puts one grid token ("[5]", "127", "*", "-") on a cell ("D1") or on every cell of houses
// ("col D", "row 1", "box E5"; several separated by commas), later steps over earlier ones.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace fixture {

using BoardSketch = std::vector<std::pair<std::string, std::string>>;
// Loads a sketch into Cells (all other bits zero).
void LoadSketch(const BoardSketch& sketch);
// The sketch with one more step.
BoardSketch With(BoardSketch sketch, const std::string& where, const std::string& token);
// The names of the cells of the houses ("col B, row 3, box E5"), without the cells named in
// `except`, column-major and separated by blanks.
std::string HouseCells(const std::string& houses, const std::string& except = "");

// One technique procedure with its fixed arguments.
using TechniqueCall = std::function<void(int32_t Mode, bool& Changed)>;

struct Explanation {
  std::string cell = {};
  std::string title = {};
  std::string text = {};
};

// What a procedure does on a board in every mode. Empty fields expect nothing: no alert, no
// change, no text.
struct TechniqueCase {
  std::string name = {};  // a test-name suffix: letters and digits only
  BoardSketch board = {};
  TechniqueCall run = {};
  bool includeSingles = false;
  std::string alerts = {};    // mode 1: the alerted cells
  std::string applied = {};   // mode 0: changed cells as name=candidates ("-" none), column-major
  std::string selected = {};  // mode 5: the first finding's cell, which it selects and explains
  std::string title = {};
  std::string text = {};
  std::string pattern = {};  // mode 5: the cells with PatternBit
  std::string domain = {};   // mode 5: the cells with DomainBit
  // Mode 5: PatternX/PatternY(1..n) as cell names ("" not checked); nullopt when the procedure
  // must leave the list alone.
  std::optional<std::string> list = std::string();
  std::string hint = {};  // mode 4 text; mode 3 gives its first line
  // Mode 2 with only the cell selected gives this title and text.
  std::vector<Explanation> explains = {};
};

// Failure messages name the case instead of dumping its bytes.
void PrintTo(const TechniqueCase& c, std::ostream* os);

// Runs the case in modes 0..5 (and mode 2 without a selection) and checks every expectation,
// together with the contract: only mode 0 changes candidates and sets Changed, only the named
// bits change, PatternX(0) and PatternY(0) stay untouched.
void CheckTechniqueCase(const TechniqueCase& c);

}  // namespace fixture
