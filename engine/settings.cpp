#include "engine/settings.h"

namespace CNST {

int32_t SolveTechniques;
int32_t AlertTechniques;
int32_t LevelTechniques[10] = {};
int32_t ColumnNotation;
int32_t RowNotation;
int32_t CoordSeparator;
int32_t CoordBrackets;
bool RowFirst;
bool IncludeSingles;

void ResetEngineSettings() {
  SolveTechniques = 0;
  AlertTechniques = 0;
  for (int i = 0; i < 10; ++i) LevelTechniques[i] = DefaultLevelTechniques[i];
  ColumnNotation = 1;
  RowNotation = 0;
  CoordSeparator = 0;
  CoordBrackets = 3;
  RowFirst = false;
  IncludeSingles = false;
}

namespace {
// The defaults hold from program start, before anything resets them.
[[maybe_unused]] const bool settingsInitialised = (ResetEngineSettings(), true);
}  // namespace

}  // namespace CNST
