/*
 * Holds the module state the start-up fills and the rules of its steps that need no window.
 * ResetStartup returns each of those variables to empty or zero. MakeSoundList builds the lists
 * whose element 0 is the file count as text; SoundCount and DefaultSoundIndex rely on that layout
 * and skip element 0. ComputeStartupSeed mixes the date into the seconds and reports when the sum
 * leaves the 32-bit range.
 */
#include "mainwindow/startup.h"

#include <cmath>

namespace CNST {

std::string AppFolder;
std::string LastFolder;
double PrintableWidth, PrintableHeight;
std::vector<std::string> AnnouncerSoundFiles, AlertSoundFiles, WinSoundFiles;
std::string SoundPath;
std::string LastErrorText;

void ResetStartup() {
  AppFolder.clear();
  LastFolder.clear();
  PrintableWidth = PrintableHeight = 0;
  AnnouncerSoundFiles.clear();
  AlertSoundFiles.clear();
  WinSoundFiles.clear();
  SoundPath.clear();
  LastErrorText.clear();
}

namespace {

std::string Lower(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  return s;
}

}  // namespace

std::string ProgramFolderOf(const std::string& folder) {
  if (!folder.empty() && folder.back() == '/') return folder;
  return folder + "/";
}

StartupSeed ComputeStartupSeed(int32_t year, int32_t month, int32_t day, float seconds) {
  StartupSeed out;
  const double t = seconds;
  if (year == 0 && month == 0 && day == 0) {
    out.seed = int32_t(std::nearbyint(t));
    return out;
  }
  // Year 2000 gives a factor of 1, not 0, so the month and day still count. Example: 2003-01-02
  // gives 3 * (30 + 2) = 96, times 100000 is 9600000, added to the seconds.
  int64_t yearFactor = std::abs(int64_t(year) - 2000);
  if (yearFactor == 0) yearFactor = 1;
  // The date's factor wraps in 32 bits, and so does its product with 100000.
  const uint32_t s = uint32_t(uint64_t((30 * int64_t(month) + day) * yearFactor));
  const int32_t product = int32_t(s * 100000u);
  const double sum = std::nearbyint(t + double(product));
  // Only a sum outside int32 takes the wrapped date factor s as the seed.
  if (sum >= -2147483648.0 && sum <= 2147483647.0) {
    out.seed = int32_t(sum);
  } else {
    out.seed = int32_t(s);
    out.overflowed = true;
  }
  return out;
}

std::vector<std::string> MakeSoundList(const std::vector<std::string>& names) {
  std::vector<std::string> list;
  list.reserve(names.size() + 1);
  list.push_back(std::to_string(names.size()));
  list.insert(list.end(), names.begin(), names.end());
  return list;
}

int32_t SoundCount(const std::vector<std::string>& list) {
  // Element 0 is the count entry, so a list of n files has size n + 1.
  return list.empty() ? 0 : int32_t(list.size() - 1);
}

int32_t DefaultSoundIndex(const std::vector<std::string>& list, int32_t kept,
                          const std::string& preferred) {
  const int32_t n = SoundCount(list);
  if (n == 0) return kept;
  // The loop does not stop at a match, so the last matching entry wins: with the list "2",
  // "A.wav", "a.WAV" and preferred "a.wav" the result is 2.
  int32_t index = 1;
  if (!preferred.empty())
    for (int32_t i = 1; i <= n; ++i)
      if (Lower(list[size_t(i)]) == Lower(preferred)) index = i;
  return index;
}

}  // namespace CNST
