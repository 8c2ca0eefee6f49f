#include "engine/chain_search.h"
#include "engine/cnst.h"

namespace CNST {

// Each engine file resets its own state; a new file with state adds its reset here.
void ResetEngineState() {
  ResetCells();
  ResetTechniqueBuffers();
  ResetSolver();
  ResetGenerator();
  ResetChainSearch();
  ResetEngineSettings();
}

}  // namespace CNST
