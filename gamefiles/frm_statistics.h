// The statistics window: solved games, best and average times per level and in total, for
// this session (SessionStats) and for all sessions ("stats.sdu"); Clear empties both.
#pragma once

#include <cstdint>
#include <string>

#include "forms/control_array.h"
#include "forms/controls.h"
#include "forms/form.h"
#include "gamefiles/codec/stats_record.h"

namespace CNST {

// A time in whole seconds as "h:mm:ss " (hours unbounded, never padded; one blank at the
// end). A negative time counts as 0.
std::string StatsTimeText(int64_t seconds);

// The Total row of a record. Negative fields count as 0.
struct StatsTotal {
  int64_t Solved = 0;       // the sum of the solved counts
  int32_t BestTime = 0;     // the smallest best time above 0, 0 when none
  double Average = 0;       // the solved-weighted average of the level averages (Solved > 0)
  int64_t AverageTime = 0;  // Average brought to whole seconds, halves to even
};
StatsTotal TotalOfLevels(const StatsRecord& record);

}  // namespace CNST

class frmStatistics : public forms::Form {
 public:
  frmStatistics();

  forms::Label Label3{this};  // "This session"
  forms::Label Label4{this};  // "All Sessions"
  // Headers: 0 "Games", 1 "Played" (hidden), 2 "Solved", 3 "%" (hidden), 4 "Best Time",
  // 5 "Avg Time".
  forms::ControlArray<forms::Label> Label1{this};
  forms::ControlArray<forms::Label> Label2{this};
  // Rows: 0 the name, 1 played (hidden), 2 solved, 3 best, 4 average, 5 percentage (hidden).
  forms::ControlArray<forms::Label> lblEasySession{this};
  forms::ControlArray<forms::Label> lblMediumSession{this};
  forms::ControlArray<forms::Label> lblHardSession{this};
  forms::ControlArray<forms::Label> lblVeryHardSession{this};
  forms::ControlArray<forms::Label> lblExtremeSession{this};
  forms::ControlArray<forms::Label> lblTotalSession{this};
  forms::ControlArray<forms::Label> lblEasyTotal{this};
  forms::ControlArray<forms::Label> lblMediumTotal{this};
  forms::ControlArray<forms::Label> lblHardTotal{this};
  forms::ControlArray<forms::Label> lblVeryHardTotal{this};
  forms::ControlArray<forms::Label> lblExtremeTotal{this};
  forms::ControlArray<forms::Label> lblTotalTotal{this};
  forms::CommandButton cmdClearStats{this};

  void Form_Load() override;
  void Form_Unload(int& Cancel) override;
  void Form_Paint() override;
  void cmdClearStats_Click();

  // Stores the window's position unless it is minimised.
  void CloseForm();
  // Refills both tables: nothing changes when "stats.sdu" is missing; an unreadable file
  // leaves "All Sessions" as it was and records the error.
  void LoadStatisticsScreen();

  // The rows of a table (0 this session, 1 all sessions), Easy .. Extreme then Total.
  forms::ControlArray<forms::Label>& Row(int table, int row);

 private:
  void FillTable(int table, const CNST::StatsRecord& record);
};
