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
inline constexpr int32_t DefaultLevelTechniques[10] = {
    0,
    BitSet(TechNakedSingles, TechHiddenSingles),
    BitSet(TechNakedPairs, TechNakedTriples, TechIntersections),
    BitSet(TechHiddenPairs, TechHiddenTriples, TechNakedQuads, TechXWing, TechSwordfish),
    BitSet(TechHiddenQuads, TechJellyfish, TechXYWing, TechRemotePairs, TechXYChains,
           TechXYZWing, TechWXYZWing, TechSinglesChains, TechInferenceChains),
    TechniquesFrom(TechInferenceChains + 1),
    0, 0, 0, 0};
static_assert(DefaultLevelTechniques[1] == 6 && DefaultLevelTechniques[2] == 552 &&
              DefaultLevelTechniques[3] == 3280 && DefaultLevelTechniques[4] == 0xFF100 &&
              DefaultLevelTechniques[5] == Mask32(0xFFF00000u));

// A setting's start-up value and its legal range: the one place both are written. The
// start-up, the engine's reset, the settings file's checks and the configuration window's
// pages all use these.
struct SettingRange {
  int32_t min, max, start;
  constexpr bool Contains(int32_t v) const { return v >= min && v <= max; }
  // A value outside the range acts as the start value.
  constexpr int32_t OrStart(int32_t v) const { return Contains(v) ? v : start; }
  constexpr int32_t Clamp(int32_t v) const { return v < min ? min : v > max ? max
                                                                            : v; }
};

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

inline constexpr SettingRange ColumnNotationSetting{0, 4, 1};
inline constexpr SettingRange RowNotationSetting{0, 4, 0};
inline constexpr SettingRange CoordSeparatorSetting{0, 3, 0};
inline constexpr SettingRange CoordBracketsSetting{0, 4, 3};
inline constexpr SettingRange RevealPatternSetting{0, 9, 5};
// The New Games page takes 0..99 as typed; the file and the generator take any value.
inline constexpr SettingRange MinGivensSetting{0, 99, 17};
inline constexpr SettingRange MaxGivensSetting{0, 99, 40};
inline constexpr int32_t StartWantedLevels = Bit[LevelEasy];
inline constexpr SettingRange LinkLimitSetting{0, LongestChain, LongestChain};
// The number from which the current random game was generated; kept by the game files.
extern int32_t GameNumber;

// The values as they act: the settings may come from a file, so a reveal pattern outside
// 0..9 acts as 5, only bits 1..5 of the wanted levels count, and a link limit below 0 or
// above 81 acts as 81.
constexpr int32_t EffectiveRevealPattern(int32_t pattern) {
  return RevealPatternSetting.OrStart(pattern);
}
inline constexpr int32_t EveryWantedLevel = BitSet(LevelEasy, LevelMedium, LevelHard, LevelVeryHard,
                                                   LevelExtreme);
static_assert(EveryWantedLevel == 0x3E);
constexpr int32_t EffectiveWantedLevels(int32_t levels) { return levels & EveryWantedLevel; }
constexpr int32_t EffectiveLinkLimit(int32_t limit) { return LinkLimitSetting.OrStart(limit); }
// Subsets of two to four digits may take cells that hold a single candidate.
extern bool IncludeSingles;

// Puts every engine setting back to its start-up default, and the game number to 0.
void ResetEngineSettings();

}  // namespace CNST
