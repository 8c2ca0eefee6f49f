// Settings the engine reads. They start at their start-up defaults; the settings store reads
// and writes the same variables.
#pragma once

#include <cstdint>

#include "engine/cells.h"

namespace CNST {

// Technique sets.
extern int32_t SolveTechniques;
extern int32_t AlertTechniques;
// LevelTechniques[1..5]: techniques rated Easy..Extreme; [6]: techniques required of new games.
extern int32_t LevelTechniques[10];
inline constexpr int32_t DefaultLevelTechniques[10] = {0, 6, 552, 3280, 0xFF100, Mask32(0xFFF00000u),
                                                    0, 0, 0, 0};

// Coordinate notation of cell names.
extern int32_t ColumnNotation;
extern int32_t RowNotation;
extern int32_t CoordSeparator;
extern int32_t CoordBrackets;
extern bool RowFirst;

// Subsets of two to four digits may take cells that hold a single candidate.
extern bool IncludeSingles;

// Puts every engine setting back to its start-up default.
void ResetEngineSettings();

}  // namespace CNST
