// Start-up and shutdown of the program: the module state the start-up fills, and the rules
// of its steps that need no window (program folder, random seed, sound lists).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace CNST {

// The program's folder with a trailing "/", case kept.
extern std::string AppFolder;
// The folder the file dialog opens in.
extern std::string LastFolder;
// The printer's printable area in inches.
extern double PrintableWidth, PrintableHeight;
// Sound lists: element 0 the number of files as decimal text, then the file names.
extern std::vector<std::string> AnnouncerSoundFiles, AlertSoundFiles, WinSoundFiles;
// The path of the sound playing (kept while it plays).
extern std::string SoundPath;
// The text of the last trapped run-time error.
extern std::string LastErrorText;
// The folders, the printable area, the sound lists and the error text back to their start
// values.
void ResetStartup();

// The program folder from the executable's folder: a "/" appended unless it ends in one.
std::string ProgramFolderOf(const std::string& folder);

// The start-up's random seed from the date and the seconds since midnight. The zero date
// (year, month and day all 0) seeds from the time alone. When the sum does not fit 32 bits
// the seed is the date's factor and overflowed is set.
struct StartupSeed {
  int32_t seed = 0;
  bool overflowed = false;
};
StartupSeed ComputeStartupSeed(int32_t year, int32_t month, int32_t day, float seconds);

// A sound list from the names found (already in name order): the count, then the names.
std::vector<std::string> MakeSoundList(const std::vector<std::string>& names);
// The number of files of a list (0 for an empty or unreadable list).
int32_t SoundCount(const std::vector<std::string>& list);
// The start-up's choice from a list: the first file when there is one, and for a preferred name
// (compared ignoring case) the last entry of that name; with no file the index kept.
int32_t DefaultSoundIndex(const std::vector<std::string>& list, int32_t kept,
                          const std::string& preferred = "");

}  // namespace CNST
