#include "mainwindow/solve_timer.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <limits>

#include "engine/cnst.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "forms/form.h"
#include "forms/runtime_error.h"
#include "forms/sound.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace CNST {

int32_t WinAnimation[10];
double SolveTime;
int32_t SolveHours, SolveMinutes, SolveSeconds;
StatsRecord SessionStats;
StatsRecord AllStats;

bool ClockPaused;
bool WinAwaitsRating;

namespace {

constexpr double MaxSeconds = double(std::numeric_limits<int32_t>::max());

// The number of seconds a caption or statistic is computed from: NaN 0, clamped to int32.
double ClampedSeconds(double time) {
  if (std::isnan(time)) return 0;
  return std::clamp(time, 0.0, MaxSeconds);
}

std::string TwoDigits(int32_t v) {
  std::string s = std::to_string(v);
  return s.size() < 2 ? "0" + s : s;
}

int32_t NonNegative(int32_t v) { return v < 0 ? 0 : v; }

// Round half to even of n / d for n >= 0, d > 0.
int64_t RoundedQuotient(int64_t n, int64_t d) {
  const int64_t q = n / d, r = n % d;
  if (2 * r > d || (2 * r == d && (q % 2) != 0)) return q + 1;
  return q;
}

std::string StatsPath() { return AppFolder + StatsFileName; }

// A random colour of the animation: palette entries 1..15.
int32_t RandomAnimationColor() {
  return Palette16[std::clamp(RandomPaletteColor(NextAnimationRandom()), 0, 15)];
}

void RecordWin();

}  // namespace

std::string SolveTimeText(double time) {
  const double t = ClampedSeconds(time);
  SolveHours = int32_t(std::floor(t / 3600));
  const double r = std::nearbyint(t - 3600.0 * SolveHours);
  SolveMinutes = int32_t(std::floor(r / 60));
  SolveSeconds = int32_t(std::nearbyint(t - 3600.0 * SolveHours - 60.0 * SolveMinutes));
  std::string text;
  if (SolveHours > 0)
    text = std::to_string(SolveHours) + ":" + TwoDigits(SolveMinutes);
  else
    text = std::to_string(SolveMinutes);
  return text + ":" + TwoDigits(SolveSeconds) + " ";
}

int32_t WholeSolveSeconds(double time) { return int32_t(std::nearbyint(ClampedSeconds(time))); }

void AddWinToLevel(LevelStats& level, int32_t seconds) {
  seconds = NonNegative(seconds);
  const int32_t solved = NonNegative(level.Solved);
  const int32_t newSolved = solved == std::numeric_limits<int32_t>::max() ? solved : solved + 1;
  int32_t best = NonNegative(level.BestTime);
  if (seconds < best || best == 0) best = seconds;
  const int64_t average = NonNegative(level.AverageTime);
  const int64_t total = (int64_t(newSolved) - 1) * average + seconds;
  const int64_t newAverage = RoundedQuotient(total, newSolved);
  level.Solved = newSolved;
  level.BestTime = best;
  level.AverageTime = int32_t(std::min<int64_t>(newAverage, std::numeric_limits<int32_t>::max()));
}

StatsFileState ReadStatsFile(StatsRecord& out) {
  out = StatsRecord{};
  const std::string path = StatsPath();
  if (!forms::fileExists(path) && !forms::folderExists(path)) return StatsFileState::Missing;
  try {
    const forms::RecordFile file = forms::RecordFile::openForUpdate(path, StatsRecordLength);
    const forms::Record r = file.get(1);
    out = DecodeStatsRecord(r.bytes().data(), r.bytes().size());
    return StatsFileState::Read;
  } catch (const forms::RuntimeError&) {
    out = StatsRecord{};
    return StatsFileState::Unreadable;
  }
}

void RightJustifyTimeMenu() { forms::form<frmMain>().mnuTime.setRightJustified(true); }

void RestartSolveTimer() {
  frmMain& f = forms::form<frmMain>();
  SolveTime = 0;
  f.tmrSolveTime.setEnabled(true);
  f.mnuPauseTime.setCaption("Pause");
  ClockPaused = false;
}

bool SolveClockPaused() { return ClockPaused; }
void SetSolveClockPaused(bool paused) { ClockPaused = paused; }

void GameWon() {
  frmMain& f = forms::form<frmMain>();
  if (WinSound >= 1 && WinSound <= SoundCount(WinSoundFiles) && !SoundOff) {
    forms::Sound::setVolume(forms::Sound::volumeWord(Volumes[3], Volumes[3]));
    SoundPath = AppFolder + WinSoundFiles[size_t(WinSound)];
    forms::Sound::play(SoundPath, forms::SndAsync | forms::SndLoop | forms::SndNoDefault);
  }
  WinAnimation[0] = 7;
  ClearCellFlags(Mask32(0xFF700400u));
  DigitFilter = CandidateMask;
  f.tmrGameWon.setEnabled(true);

  if (f.tmrSolveTime.enabled()) {
    f.tmrSolveTime.setEnabled(false);
    // The clock's own time: a caption left from before a restart may still read "Solved at".
    f.mnuTime.setCaption("Solved at " + SolveTimeText(SolveTime));
    RightJustifyTimeMenu();
  } else if (ClockPaused) {
    // A win while paused ends the pause, so the solved board shows its digits.
    ClockPaused = false;
    f.mnuPauseTime.setCaption("Pause");
    f.mnuTime.setCaption("Solved at " + SolveTimeText(SolveTime));
    RightJustifyTimeMenu();
  }

  // A rating that a close stopped left no level: the win is recorded once the close is
  // cancelled and the board has been rated again.
  WinAwaitsRating = RatingStopped;
  RecordWin();
}

namespace {

// The statistics of a win: recorded when the game is rated Easy to Extreme and was not
// recorded before.
void RecordWin() {
  if (GameLevel < LevelEasy || GameLevel > LevelExtreme || NoStatistics) return;
  const int level = GameLevel - 1;
  const int32_t seconds = WholeSolveSeconds(SolveTime);
  AddWinToLevel(SessionStats.Level[level], seconds);
  // A statistics file that cannot be read or written loses only the all-time count of this
  // win: the old file stays as it was and the failure is noted.
  forms::Trap trap(LastErrorText, "Form Main GameWon");
  const bool written = trap([&] {
    if (ReadStatsFile(AllStats) == StatsFileState::Unreadable) throw forms::RuntimeError::of(75);
    AddWinToLevel(AllStats.Level[level], seconds);
    forms::RecordFile file = forms::RecordFile::openForUpdate(StatsPath(), StatsRecordLength);
    forms::Record r(StatsRecordLength);
    r.bytes() = EncodeStatsRecord(AllStats);
    file.put(1, r);
    file.commit();
  });
  if (!written) {
    std::string line = LastErrorText;
    for (char& c : line)
      if (c == CR) c = ' ';
    std::cerr << "kestrovan22: " << line << std::endl;
  }
  if (StatisticsFormOpen) forms::form<frmStatistics>().LoadStatisticsScreen();
  NoStatistics = true;
}

}  // namespace

void RecordAwaitedWin() {
  if (!WinAwaitsRating || RatingStopped) return;
  WinAwaitsRating = false;
  if (IsGridSolved()) RecordWin();
}

void StopWinAnimation() {
  frmMain& f = forms::form<frmMain>();
  if (!f.tmrGameWon.enabled()) return;
  f.tmrGameWon.setEnabled(false);
  forms::Sound::stop();
  DrawBoard();
}

void ResetSolveTimer() {
  std::fill(std::begin(WinAnimation), std::end(WinAnimation), 0);
  SolveTime = 0;
  SolveHours = SolveMinutes = SolveSeconds = 0;
  SessionStats = StatsRecord{};
  AllStats = StatsRecord{};
  ClockPaused = false;
  WinAwaitsRating = false;
}

}  // namespace CNST

void frmMain::tmrSolveTime_Timer() {
  using namespace CNST;
  SolveTime = SolveTime + 1;
  mnuTime.setCaption(SolveTimeText(SolveTime));
  RightJustifyTimeMenu();
}

void frmMain::mnuPauseTime_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  if (!tmrSolveTime.enabled() && IsGridSolved()) {
    forms::MsgBox("Can't pause timer on a solved sudoku.");
    return;
  }
  tmrSolveTime.setEnabled(!tmrSolveTime.enabled());
  if (tmrSolveTime.enabled()) {
    mnuPauseTime.setCaption("Pause");
    SetSolveClockPaused(false);
  } else {
    mnuPauseTime.setCaption("Resume");
    SetSolveClockPaused(true);
    const std::string caption = mnuTime.caption();
    if (caption.rfind("Paused", 0) != 0) mnuTime.setCaption("Paused at " + caption);
    RightJustifyTimeMenu();
  }
  DrawBoard();
}

void frmMain::mnuResetTime_Click() {
  using namespace CNST;
  if (SearchLocked()) return;
  if (IsGridSolved()) {
    forms::MsgBox("Can't reset time on a solved sudoku.");
    return;
  }
  const bool wasPaused = SolveClockPaused();
  RestartSolveTimer();
  // The digits hidden by the pause come back at once.
  if (wasPaused) DrawBoard();
}

void frmMain::tmrGameWon_Timer() {
  using namespace CNST;
  double t = forms::Clock::Timer();
  if (WinAnimationClock[0] == 0) WinAnimationClock[0] = int32_t(std::nearbyint(t));
  // Past midnight the clock starts again from 0 (the noted second is t rounded, so it may
  // lie up to half a second ahead of t without a wrap).
  if (t + 1 < WinAnimationClock[0]) t += 86400;
  if (t - WinAnimationClock[0] > 2) {
    WinAnimation[0] = WinAnimation[0] + 1;
    WinAnimationClock[0] = 0;
    WinAnimationClock[1] = 0;
  }
  if (WinAnimation[0] > 6 || WinAnimation[0] < 0) WinAnimation[0] = 0;
  const int32_t interval = WinAnimation[0] == 0 ? 40 : 100;
  // Setting the interval restarts the count, so it is set only when it changes.
  if (tmrGameWon.interval() != interval) tmrGameWon.setInterval(interval);
  PatternX[0] = 0;
  DrawBoard();

  int32_t* w = WinAnimation;
  switch (w[0]) {
    case 1:
      for (int i = 1; i <= 4; ++i) w[i] = w[i + 1];
      if (WinAnimationClock[1] > 2) {
        w[5] = RandomAnimationColor();
        WinAnimationClock[1] = 0;
      } else {
        w[5] = Palette16[15];
        WinAnimationClock[1] = WinAnimationClock[1] + 1;
      }
      break;
    case 2:
    case 4:
      for (int i = 9; i >= 2; --i) w[i] = w[i - 1];
      w[1] = RandomAnimationColor();
      break;
    case 3:
      for (int i = 5; i >= 2; --i) w[i] = w[i - 1];
      w[1] = RandomAnimationColor();
      break;
    case 5:
      if (WinAnimationClock[1] != 0) {
        std::swap(w[1], w[2]);
        WinAnimationClock[1] = WinAnimationClock[1] - 1;
      } else {
        w[1] = RandomAnimationColor();
        w[2] = RandomAnimationColor();
        WinAnimationClock[1] = 3;
      }
      break;
    case 6:
      for (int i = 1; i <= 9; ++i) w[i] = RandomAnimationColor();
      break;
    default:
      break;
  }
}
