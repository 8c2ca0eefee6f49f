/*
 * Defines the setting variables the settings header declares, and ResetEngineSettings, which gives
 * each its start-up value from its SettingRange start, the default level table or a fixed
 * constant. A namespace-scope initializer calls the reset while this file's statics are
 * initialized, so the variables hold those defaults before any later reset.
 */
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
int32_t RevealPattern;
int32_t MinGivens;
int32_t MaxGivens;
int32_t WantedLevels;
int32_t MaxSinglesLinks;
int32_t MaxRPLinks;
int32_t MaxXYLinks;
int32_t GameNumber;
bool IncludeSingles;

void ResetEngineSettings() {
  SolveTechniques = 0;
  AlertTechniques = 0;
  // Copies all ten slots, including slot 0 and slots 6..9, which are zero in the default table.
  for (int i = 0; i < 10; ++i) LevelTechniques[i] = DefaultLevelTechniques[i];
  ColumnNotation = ColumnNotationSetting.start;
  RowNotation = RowNotationSetting.start;
  CoordSeparator = CoordSeparatorSetting.start;
  CoordBrackets = CoordBracketsSetting.start;
  RowFirst = false;
  RevealPattern = RevealPatternSetting.start;
  MinGivens = MinGivensSetting.start;
  MaxGivens = MaxGivensSetting.start;
  WantedLevels = StartWantedLevels;
  MaxSinglesLinks = LinkLimitSetting.start;
  MaxRPLinks = LinkLimitSetting.start;
  MaxXYLinks = LinkLimitSetting.start;
  IncludeSingles = false;
  GameNumber = 0;
}

namespace {
// The defaults hold from program start, before anything resets them.
[[maybe_unused]] const bool settingsInitialised = (ResetEngineSettings(), true);
}  // namespace

}  // namespace CNST
