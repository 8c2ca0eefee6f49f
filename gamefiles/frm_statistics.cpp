/*
 * Builds the statistics window's two tables of labels and fills them from the session record and
 * from the record read from the stats file. It also formats times and computes each table's Total
 * row. The constructor lays out two titles, two header arrays and six row arrays per table, and
 * Row maps a table and row number onto those arrays. Form_Load places the window, marks it open
 * and calls LoadStatisticsScreen, which reads the file and hands each record to FillTable. Clear
 * zeroes every value cell and the session record, then deletes the file.
 */
#include "gamefiles/frm_statistics.h"

#include <algorithm>
#include <cmath>

#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/files.h"
#include "forms/runtime_error.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"

namespace CNST {

namespace {

// Pads only values below 10, so 7 gives "07" and 42 gives "42"; StatsTimeText never passes a
// negative value here.
std::string TwoDigits(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }

// Clamps a stored field to 0 and widens it to 64 bits, so one product of two such fields in
// TotalOfLevels is taken in 64-bit arithmetic and cannot overflow.
int64_t NonNegative(int32_t v) { return v < 0 ? 0 : v; }

}  // namespace

std::string StatsTimeText(int64_t seconds) {
  const int64_t t = seconds < 0 ? 0 : seconds;
  // Worked example: 3725 seconds gives h = 1, m = (3725 - 3600) / 60 = 2 and s = 3725 - 3600 - 120
  // = 5, so the text is "1:02:05 ".
  const int64_t h = t / 3600, m = (t - 3600 * h) / 60, s = t - 3600 * h - 60 * m;
  return std::to_string(h) + ":" + TwoDigits(m) + ":" + TwoDigits(s) + " ";
}

StatsTotal TotalOfLevels(const StatsRecord& record) {
  StatsTotal total;
  // Five products of two 31-bit fields can pass 64 bits.
  __int128 weighted = 0;
  // Easy's best time is taken as it is, even 0; a later level replaces it when that level's time
  // is above 0 and either smaller or the current best is 0. For example, bests of 0, 300 and 200
  // end at 200.
  int32_t best = int32_t(NonNegative(record.Level[0].BestTime));
  for (int i = 0; i < 5; ++i) {
    const LevelStats& l = record.Level[i];
    total.Solved += NonNegative(l.Solved);
    // Each single product fits 64 bits; only the running sum is widened.
    weighted += __int128(NonNegative(l.AverageTime) * NonNegative(l.Solved));
    const int32_t b = int32_t(NonNegative(l.BestTime));
    if (i > 0 && b > 0 && (b < best || best == 0)) best = b;
  }
  total.BestTime = best;
  if (total.Solved > 0) {
    // Lies within the level averages, so it fits 32 bits once brought to whole.
    total.Average = double(weighted) / double(total.Solved);
    // With one Easy game averaging 100 and one Medium game averaging 101, the average is 201 / 2 =
    // 100.5, which rounds to the even 100.
    total.AverageTime = int64_t(std::nearbyint(total.Average));
  }
  return total;
}

}  // namespace CNST

using namespace CNST;

namespace {

constexpr int32_t HeaderBack = 0xFF8080;  // red 128, green 128, blue 255
constexpr int32_t White = 0xFFFFFF;
constexpr float CellWidth = 1455, CellHeight = 255;

// Left edges of the cells of a row (index 0..5) and of a header (0..5); hidden cells sit
// beside their neighbours.
constexpr float RowLeft[6] = {360, 1800, 1800, 3240, 4680, 4680};
// Headers hide columns 1 and 3 while rows hide 1 and 5, so header cells 4 and 5 stand above row
// cells 3 and 4.
constexpr float HeaderLeft[6] = {360, 1800, 1800, 3240, 3240, 4680};

void StyleCell(forms::Label& l, bool header) {
  l.setBorderStyle(1);
  l.setAlignment(2);
  l.setFontName("MS Sans Serif");
  l.setFontSize(7.8);
  l.setBackStyle(1);
  l.setBackColor(header ? HeaderBack : White);
  l.setForeColor(header ? White : 0);
  l.setFontBold(header);
}

void BuildHeader(forms::ControlArray<forms::Label>& h, float top) {
  static const char* const names[6] = {"Games", "Played", "Solved", "%", "Best Time", "Avg Time"};
  for (int i = 0; i < 6; ++i) {
    forms::Label& l = h.load(i);
    l.placeTwips(HeaderLeft[i], top, CellWidth, CellHeight);
    l.setCaption(names[i]);
    StyleCell(l, true);
    l.setVisible(i != 1 && i != 3);
  }
}

// Every value cell starts as "0"; the Total row takes the header's bold white-on-blue style.
void BuildRow(forms::ControlArray<forms::Label>& r, const char* name, float top, bool total) {
  for (int i = 0; i < 6; ++i) {
    forms::Label& l = r.load(i);
    l.placeTwips(RowLeft[i], top, CellWidth, CellHeight);
    l.setCaption(i == 0 ? name : "0");
    StyleCell(l, total);
    l.setVisible(i != 1 && i != 5);
  }
}

void BuildTitle(forms::Label& l, const char* caption, float top) {
  l.placeTwips(360, top, 5775, 375);
  l.setCaption(caption);
  l.setBackStyle(0);
  l.setAlignment(2);
  l.setFontName("MS Sans Serif");
  l.setFontSize(13.2);
  l.setForeColor(forms::SystemColors::windowText());
}

}  // namespace

frmStatistics::frmStatistics() {
  setCaption("Statistics");
  setBackColor(0xC0C0C0);
  setBorderStyle(1);
  setMinButton(false);
  setMaxButton(false);
  // 6504 x 5340 outside with a thin frame (2 pixels a side): the inside is kept, so a
  // window manager's taller title bar makes the window taller instead of covering the
  // bottom button.
  setClientSize(6504 - 60, 5340 - 60);

  static const char* const rowNames[6] = {"Easy", "Medium", "Hard", "Very Hard", "Extreme", "Total"};
  BuildTitle(Label3, "This session", 240);
  BuildTitle(Label4, "All Sessions", 2520);
  BuildHeader(Label1, 600);
  BuildHeader(Label2, 2880);
  for (int t = 0; t < 2; ++t)
    for (int r = 0; r < 6; ++r)
      BuildRow(Row(t, r), rowNames[r], float((t == 0 ? 840 : 3120) + 240 * r), r == 5);

  cmdClearStats.setCaption("&Clear");
  cmdClearStats.placeTwips(2520, 4800, 1455, 375);
  cmdClearStats.setFontName("Arial");
  cmdClearStats.setFontSize(9);
  cmdClearStats.setFontBold(true);
  cmdClearStats.onClick = [this] { cmdClearStats_Click(); };
}

forms::ControlArray<forms::Label>& frmStatistics::Row(int table, int row) {
  forms::ControlArray<forms::Label>* const rows[2][6] = {
      {&lblEasySession, &lblMediumSession, &lblHardSession, &lblVeryHardSession, &lblExtremeSession,
       &lblTotalSession},
      {&lblEasyTotal, &lblMediumTotal, &lblHardTotal, &lblVeryHardTotal, &lblExtremeTotal, &lblTotalTotal}};
  // Out-of-range arguments are clamped rather than rejected, so Row(5, 9) returns the all-time
  // Total row.
  return *rows[std::clamp(table, 0, 1)][std::clamp(row, 0, 5)];
}

void frmStatistics::Form_Load() {
  // Sizes of 0: the window keeps its own size.
  int32_t width = 0, height = 0;
  PlaceForm(*this, StatisticsFormLeft, StatisticsFormTop, width, height);
  // The open flag is set before the tables are filled.
  StatisticsFormOpen = true;
  LoadStatisticsScreen();
}

void frmStatistics::Form_Unload(int&) {
  // The position is stored before the open flag is cleared.
  CloseForm();
  StatisticsFormOpen = false;
}

void frmStatistics::Form_Paint() { DrawFormBevel(*this); }

void frmStatistics::CloseForm() { RememberFormRectangle(*this, StatisticsFormLeft, StatisticsFormTop); }

void frmStatistics::FillTable(int table, const StatsRecord& record) {
  for (int i = 0; i < 5; ++i) {
    const LevelStats& l = record.Level[i];
    forms::ControlArray<forms::Label>& row = Row(table, i);
    row(2).setCaption(std::to_string(std::max<int32_t>(l.Solved, 0)));
    // A time of 0 leaves its cell as it was.
    if (l.BestTime > 0) row(3).setCaption(StatsTimeText(l.BestTime));
    if (l.AverageTime > 0) row(4).setCaption(StatsTimeText(l.AverageTime));
  }
  const StatsTotal total = TotalOfLevels(record);
  forms::ControlArray<forms::Label>& row = Row(table, 5);
  row(2).setCaption(std::to_string(total.Solved));
  row(3).setCaption(total.BestTime > 0 ? StatsTimeText(total.BestTime) : "0");
  // With no solved games the average cell is left as it was; a zero average shows "0".
  if (total.Solved > 0) row(4).setCaption(total.Average > 0 ? StatsTimeText(total.AverageTime) : "0");
}

void frmStatistics::LoadStatisticsScreen() {
  StatsRecord all;
  const StatsFileState state = ReadStatsFile(all);
  // A missing file returns before the session table is refilled as well.
  if (state == StatsFileState::Missing) return;
  FillTable(0, SessionStats);
  if (state == StatsFileState::Read) {
    AllStats = all;
    FillTable(1, AllStats);
    return;
  }
  // The file is there but cannot be read: the all-time table stays as it was.
  forms::Trap trap(LastErrorText, "Form Statistics Refresh");
  // The error is recorded under this label without a message to the user.
  trap.record(forms::RuntimeError::of(75));
}

void frmStatistics::cmdClearStats_Click() {
  // The second button, No, is the default, so a stray Enter keeps the statistics.
  if (forms::MsgBox("Are you sure you want to clear your statistics?",
                    forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2,
                    forms::App::title()) != forms::vbYes)
    return;
  for (int t = 0; t < 2; ++t)
    for (int r = 0; r < 6; ++r)
      for (int i = 1; i <= 5; ++i) Row(t, r)(i).setCaption("0");
  SessionStats = StatsRecord{};
  const std::string path = AppFolder + StatsFileName;
  if (!forms::fileExists(path)) return;
  forms::Trap trap(LastErrorText, "Form Statistics Clear");
  // A successful delete ends here; a failed one is reported, and the table is then refilled from
  // the file that is still there.
  if (trap([&] { forms::kill(path); })) return;
  forms::MsgBox("Unable to clear the statistics file.\r\rThe all-time statistics are unchanged.",
                forms::vbOKOnly | forms::vbExclamation);
  StatsRecord all;
  // Rereading puts the kept all-time figures back over the zeros just written.
  if (ReadStatsFile(all) == StatsFileState::Read) {
    AllStats = all;
    FillTable(1, AllStats);
  }
}
