#include <cstring>

#include "engine/chain_search.h"
#include "engine/cnst.h"

namespace CNST {

void ResetEngineState() {
  std::memset(Cells, 0, sizeof Cells);
  std::memset(GridHistory, 0, sizeof GridHistory);
  HistoryCount = 0;
  UndoPosition = 0;
  GivenCount = 0;
  GameModified = false;
  GameLevel = LevelMultipleSolutions;
  MessageText.clear();
  MessageTitle.clear();
  std::memset(PatternX, 0, sizeof PatternX);
  std::memset(PatternY, 0, sizeof PatternY);
  SearchRunning = false;
  SolutionCount = 0;
  UsedTechniques = 0;
  SolutionsText.clear();
  GamesScreened = 0;
  SearchState = SearchStateNone;
  GameNumber = 0;
  ChainSearchStepsTaken = 0;
  ResetEngineSettings();
}

}  // namespace CNST
