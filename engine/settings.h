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

// New games: reveal pattern 0..9, given range, wanted levels (a set over Bit(1)..Bit(5)).
extern int32_t RevealPattern;
extern int32_t MinGivens;
extern int32_t MaxGivens;
extern int32_t WantedLevels;
// Longest singles chain, remote-pair chain and XY-chain the chain searches follow.
extern int32_t MaxSinglesLinks;
extern int32_t MaxRPLinks;
extern int32_t MaxXYLinks;
inline constexpr int32_t LongestChain = 81;
// The number from which the current random game was generated; kept by the game files.
extern int32_t GameNumber;

// The values as they act: the settings may come from a file, so a reveal pattern outside
// 0..9 acts as 5, only bits 1..5 of the wanted levels count, and a link limit below 0 or
// above 81 acts as 81.
constexpr int32_t EffectiveRevealPattern(int32_t pattern) {
  return pattern >= 0 && pattern <= 9 ? pattern : 5;
}
constexpr int32_t EffectiveWantedLevels(int32_t levels) { return levels & 0x3E; }
constexpr int32_t EffectiveLinkLimit(int32_t limit) {
  return limit >= 0 && limit <= LongestChain ? limit : LongestChain;
}
// Subsets of two to four digits may take cells that hold a single candidate.
extern bool IncludeSingles;

// Puts every engine setting back to its start-up default, and the game number to 0.
void ResetEngineSettings();

}  // namespace CNST
