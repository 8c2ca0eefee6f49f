// The statistics window: the time text, the Total row, reading "stats.sdu" whole or short or
// not at all, Clear and its failure, showing and placement, and how it looks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "forms/control.h"
#include "forms/controls.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "configure/frm_configure.h"
#include "gamefiles/codec/stats_record.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "fixture.h"
#include "program_fixture.h"
#include "support/read_only_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;
namespace ft = forms::testing;
using CNST::StatsRecord;

// The largest 32-bit field value; five levels of it push the solved sum past 32 bits, to 5 *
// 2147483647 = 10737418235.
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

// 20 fields, level by level: Played, Solved, Best, Avg; little-endian, built by hand.
std::vector<uint8_t> RecordBytes(const std::vector<int32_t>& fields) {
  // Each field goes out least significant byte first, so 20 fields make the full 80-byte record.
  // The cast to uint32_t lets a negative field keep its two's-complement bytes; for example, 1000
  // gives E8 03 00 00.
  std::vector<uint8_t> out;
  for (int32_t f : fields)
    for (int k = 0; k < 4; ++k) out.push_back(uint8_t(uint32_t(f) >> (8 * k)));
  return out;
}

// At most five levels are filled, in order; any further entries are ignored. Each inner vector
// needs at least four values: Played, Solved, Best, Avg. Levels not given keep what a default
// StatsRecord holds.
StatsRecord Record(const std::vector<std::vector<int32_t>>& levels) {
  StatsRecord r;
  for (size_t i = 0; i < levels.size() && i < 5; ++i)
    r.Level[i] = {levels[i][0], levels[i][1], levels[i][2], levels[i][3]};
  return r;
}

// Hours are not wrapped into days (90061 gives 25:01:01), while minutes and seconds are always two
// digits. A negative time prints as zero, and a 64-bit time past the 32-bit range still formats.
TEST(StatsTimeText, HoursMinutesAndSecondsWithATrailingBlank) {
  const std::pair<int64_t, std::string> rows[] = {
      // clang-format off
      {0, "0:00:00 "},      {59, "0:00:59 "},      {3599, "0:59:59 "},          {3600, "1:00:00 "},
      {3725, "1:02:05 "},   {90061, "25:01:01 "},  {2147483647, "596523:14:07 "}, {-5, "0:00:00 "},
      {int64_t(1) << 40, "305419896:36:16 "}};
  // clang-format on
  for (const auto& [t, text] : rows) EXPECT_EQ(CNST::StatsTimeText(t), text) << t;
}

// Field i holds 1000 + i, so a field read from the wrong offset shows at once. Sizes 0, 40, 79 and
// 80 cover no input, whole fields only, a cut field and the full record.
TEST(DecodeStatsRecord, ShortLongNegativeAndNoInput) {
  std::vector<int32_t> fields;
  for (int i = 0; i < 20; ++i) fields.push_back(1000 + i);
  const std::vector<uint8_t> bytes = RecordBytes(fields);
  for (size_t size : {size_t(0), size_t(40), size_t(79), size_t(80)}) {
    const StatsRecord r = CNST::DecodeStatsRecord(bytes.data(), size);
    for (int i = 0; i < 20; ++i) {
      // This relies on the four fields of a level being laid out one after another from Played, in
      // file order, so i / 4 picks the level and i % 4 the field.
      const int32_t* f = &r.Level[i / 4].Played + i % 4;
      // A field whose four bytes all fit reads whole, a field cut short keeps only the low bytes
      // present, and a field past the end reads 0. At 79 bytes, field 19 starts at byte 76 and
      // gets three bytes, so it reads 1019 & 0xFFFFFF, which is 1019.
      const int32_t expected = size_t(4 * i + 4) <= size ? 1000 + i : (size_t(4 * i) < size ? int32_t((1000 + i) & ((1 << (8 * (size - 4 * i))) - 1)) : 0);
      EXPECT_EQ(*f, expected) << size << " bytes, field " << i;
    }
  }
  // The 0xFF padding past byte 80 would change the last field if it were read, so 1019 shows that
  // only the first 80 bytes count.
  std::vector<uint8_t> longer = bytes;
  longer.resize(100, 0xFF);
  const StatsRecord l = CNST::DecodeStatsRecord(longer.data(), longer.size());
  EXPECT_EQ(l.Level[4].AverageTime, 1019) << "the first 80 bytes";
  // With every field at -7, Solved comes back as 0 on every level.
  const StatsRecord n = CNST::DecodeStatsRecord(RecordBytes(std::vector<int32_t>(20, -7)).data(), 80);
  for (const auto& lv : n.Level) EXPECT_EQ(lv.Solved, 0);
  // Null data with a nonzero size decodes as an empty record rather than being read.
  const StatsRecord none = CNST::DecodeStatsRecord(nullptr, 80);
  EXPECT_EQ(none.Level[0].Solved, 0);
  // Decoding the full 80 bytes and encoding again must give the same bytes, so the encoder uses
  // this same little-endian layout.
  EXPECT_EQ(CNST::EncodeStatsRecord(CNST::DecodeStatsRecord(bytes.data(), 80)), bytes);
}

// These rows pin the rules. The solved count is summed in 64 bits. Best is the smallest best time
// above 0: 400, 250 and 900 give 250. The average is the level averages weighted by solves and
// rounded half to even: (2*100 + 1*400)/3 = 200, 100.5 becomes 100 and 101.5 becomes 102.
TEST(TotalOfLevels, SumsBestAndWeightedAverageIn64Bits) {
  struct Row {
    std::string name;
    StatsRecord record;
    int64_t solved;
    int32_t best;
    int64_t average;
  } rows[] = {
      {"best of the levels above 0",
       Record({{0, 1, 0, 0}, {0, 1, 400, 0}, {0, 1, 250, 0}, {0, 1, 0, 0}, {0, 1, 900, 0}}), 5, 250, 0},
      {"weighted", Record({{0, 2, 0, 100}, {0, 0, 0, 0}, {0, 1, 0, 400}}), 3, 0, 200},
      {"100.5 to even", Record({{0, 1, 0, 100}, {0, 1, 0, 101}}), 2, 0, 100},
      {"101.5 to even", Record({{0, 1, 0, 101}, {0, 1, 0, 102}}), 2, 0, 102},
      {"3599.7", Record({{0, 7, 0, 3600}, {0, 3, 0, 3599}}), 10, 0, 3600},
      {"0.4", Record({{0, 2, 0, 1}, {0, 3, 0, 0}}), 5, 0, 0},
      {"nothing solved", Record({}), 0, 0, 0},
      {"large", Record({{0, 100000, 0, 50000}}), 100000, 0, 50000},
      {"every field at its largest",
       // clang-format off
       Record({{Max32, Max32, Max32, Max32}, {Max32, Max32, Max32, Max32}, {Max32, Max32, Max32, Max32},
               {Max32, Max32, Max32, Max32}, {Max32, Max32, Max32, Max32}}),
       // clang-format on
       5 * int64_t(Max32), Max32, Max32},
      {"negative fields count as 0", Record({{-1, -5, -9, -9}, {0, 1, 30, 30}}), 1, 30, 30},
  };
  // Each row reports its name on failure, so the failing case is named.
  for (const Row& row : rows) {
    const CNST::StatsTotal t = CNST::TotalOfLevels(row.record);
    EXPECT_EQ(t.Solved, row.solved) << row.name;
    EXPECT_EQ(t.BestTime, row.best) << row.name;
    EXPECT_EQ(t.AverageTime, row.average) << row.name;
  }
  // The unrounded mean, (2*1 + 3*0)/5 = 0.4, is kept in Average beside the rounded AverageTime of
  // 0.
  EXPECT_DOUBLE_EQ(CNST::TotalOfLevels(rows[5].record).Average, 0.4);
}

class StatisticsWindowTest : public ProgramTest {
 protected:
  // Every helper reads the one statistics form through this accessor.
  static frmStatistics& W() { return forms::form<frmStatistics>(); }
  // stats.sdu sits in the fixture's folder_, which is the file that both Clear and
  // LoadStatisticsScreen act on.
  fs::path Stats() const { return folder_ / "stats.sdu"; }
  // The captions of cells 2..4 of a row.
  static std::vector<std::string> Cells(int table, int row) {
    // Cells 2, 3 and 4 hold solved, best and average, as the expectations below read them.
    return {W().Row(table, row)(2).caption(), W().Row(table, row)(3).caption(), W().Row(table, row)(4).caption()};
  }
  // Every data cell of both tables shows text.
  static void MarkAll(const std::string& text) {
    // Table 0 is the session table and table 1 the one read from the file. Rows 0–4 are the levels
    // and row 5 the Total. Cell 0, the row name, is left alone.
    for (int t = 0; t < 2; ++t)
      for (int r = 0; r < 6; ++r)
        for (int i = 1; i <= 5; ++i) W().Row(t, r)(i).setCaption(text);
  }
  // Fails fast on the first data cell that differs, skipping the name cell as MarkAll does.
  static bool AllCells(int table, const std::string& text) {
    for (int r = 0; r < 6; ++r)
      for (int i = 1; i <= 5; ++i)
        if (W().Row(table, r)(i).caption() != text) return false;
    return true;
  }
};

// The Total row shows "0" for a best or average of exactly 0. A positive mean that rounds to 0
// still prints a time, as in "0.4". With nothing solved, the average cell is not written at all.
// 50000 seconds shows as 13:53:20.
TEST_F(StatisticsWindowTest, TheTotalRowOfTheWindowForEachCase) {
  struct Row {
    std::string name;
    StatsRecord record;
    std::vector<std::string> total;  // solved, best, average ("x": unchanged)
  } rows[] = {
      // clang-format off
      {"best", Record({{0, 1, 0, 0}, {0, 1, 400, 0}, {0, 1, 250, 0}, {0, 1, 0, 0}, {0, 1, 900, 0}}),
       {"5", "0:04:10 ", "0"}},
      // clang-format on
      {"weighted", Record({{0, 2, 0, 100}, {0, 0, 0, 0}, {0, 1, 0, 400}}), {"3", "0", "0:03:20 "}},
      {"100.5", Record({{0, 1, 0, 100}, {0, 1, 0, 101}}), {"2", "0", "0:01:40 "}},
      {"101.5", Record({{0, 1, 0, 101}, {0, 1, 0, 102}}), {"2", "0", "0:01:42 "}},
      {"3599.7", Record({{0, 7, 0, 3600}, {0, 3, 0, 3599}}), {"10", "0", "1:00:00 "}},
      {"0.4", Record({{0, 2, 0, 1}, {0, 3, 0, 0}}), {"5", "0", "0:00:00 "}},
      {"nothing solved", Record({}), {"0", "0", "x"}},
      {"large", Record({{0, 100000, 0, 50000}}), {"100000", "0", "13:53:20 "}},
      {"largest",
       // clang-format off
       Record({{Max32, Max32, Max32, Max32}, {Max32, Max32, Max32, Max32}, {Max32, Max32, Max32, Max32},
               {Max32, Max32, Max32, Max32}, {Max32, Max32, Max32, Max32}}),
       // clang-format on
       {"10737418235", "596523:14:07 ", "596523:14:07 "}},
  };
  // Runs the checks inside the program fixture, with the window shown once and refreshed per row.
  Run([&] {
    W().show(0);
    for (const Row& row : rows) {
      // The session table from SessionStats, the file's from the file: both the same.
      WriteFile(Stats(), CNST::EncodeStatsRecord(row.record));
      CNST::SessionStats = row.record;
      // Filling with "x" first makes any cell the refresh skips show up as "x".
      MarkAll("x");
      W().LoadStatisticsScreen();
      for (int t = 0; t < 2; ++t) EXPECT_EQ(Cells(t, 5), row.total) << row.name << ", table " << t;
      // A level value of 0 leaves its cell as it was.
      for (int i = 0; i < 5; ++i) {
        const CNST::LevelStats& l = row.record.Level[i];
        // A level's solved count is always written, but its time cells change only for a time
        // above 0.
        EXPECT_EQ(Cells(1, i), (std::vector<std::string>{std::to_string(l.Solved),
                                                         l.BestTime > 0 ? CNST::StatsTimeText(l.BestTime) : "x",
                                                         l.AverageTime > 0 ? CNST::StatsTimeText(l.AverageTime) : "x"}))
            << row.name << ", level " << i;
      }
    }
    // Unloading here leaves no window behind for later tests.
    forms::unload<frmStatistics>();
  });
}

// Each level gets distinct values, so a swapped cell fails. Played starts at 9001, so any visible
// "900" would mean the played count was shown.
TEST_F(StatisticsWindowTest, EachCellShowsItsOwnFieldAndNoPlayedCountShows) {
  std::vector<int32_t> fields;
  for (int b = 0; b < 5; ++b) fields.insert(fields.end(), {9001 + b, 11 + b, 130 + 7 * b, 3700 + 61 * b});
  Run([&] {
    WriteFile(Stats(), RecordBytes(fields));
    // The first show loads the file without an explicit LoadStatisticsScreen.
    W().show(0);
    for (int b = 0; b < 5; ++b)
      EXPECT_EQ(Cells(1, b), (std::vector<std::string>{std::to_string(11 + b), CNST::StatsTimeText(130 + 7 * b),
                                                       CNST::StatsTimeText(3700 + 61 * b)}))
          << "level " << b;
    // clang-format off
    EXPECT_EQ(Cells(1, 5), (std::vector<std::string>{"65", "0:02:10 ", CNST::StatsTimeText(int64_t(std::nearbyint(
                                                                         (11 * 3700.0 + 12 * 3761 + 13 * 3822 + 14 * 3883 + 15 * 3944) / 65)))}));
    // clang-format on
    for (forms::Control* c : ft::controlsOf(W())) {
      // Only visible labels count, since hidden ones never reach the screen.
      auto* l = dynamic_cast<forms::Label*>(c);
      if (l == nullptr || !l->visible()) continue;
      EXPECT_EQ(l->caption().find("900"), std::string::npos) << l->caption();
      EXPECT_NE(l->caption(), "Played");
      EXPECT_NE(l->caption(), "%");
    }
    forms::unload<frmStatistics>();
  });
}

TEST_F(StatisticsWindowTest, MissingShortLongAndUnreadableFiles) {
  std::vector<int32_t> fields;
  // Played is 0, Solved is 2 + b, Best is 60 + b and Avg is 70 + b, so each level can be told
  // apart.
  for (int b = 0; b < 5; ++b) fields.insert(fields.end(), {0, 2 + b, 60 + b, 70 + b});
  const std::vector<uint8_t> bytes = RecordBytes(fields);
  Run([&] {
    // A first start with no file: every data cell of both tables shows "0".
    W().show(0);
    EXPECT_TRUE(AllCells(0, "0"));
    EXPECT_TRUE(AllCells(1, "0"));
    // Missing: neither table changes, even with wins this session.
    CNST::SessionStats.Level[0] = {0, 3, 40, 50};
    MarkAll("x");
    W().LoadStatisticsScreen();
    EXPECT_TRUE(AllCells(0, "x"));
    EXPECT_TRUE(AllCells(1, "x"));
    // 40 bytes: Hard's times and everything after them read as 0.
    WriteFile(Stats(), std::vector<uint8_t>(bytes.begin(), bytes.begin() + 40));
    W().LoadStatisticsScreen();
    // The session table comes from SessionStats.Level[0], set above as 3, 40 and 50.
    EXPECT_EQ(Cells(0, 0), (std::vector<std::string>{"3", "0:00:40 ", "0:00:50 "}));
    EXPECT_EQ(Cells(1, 1), (std::vector<std::string>{"3", "0:01:01 ", "0:01:11 "}));
    EXPECT_EQ(Cells(1, 2), (std::vector<std::string>{"4", "x", "x"}));
    EXPECT_EQ(Cells(1, 3), (std::vector<std::string>{"0", "x", "x"}));
    EXPECT_EQ(Cells(1, 4), (std::vector<std::string>{"0", "x", "x"}));
    // AllStats holds what was decoded, with the missing fields at 0.
    EXPECT_EQ(CNST::AllStats.Level[2].BestTime, 0);
    // 100 bytes: the first 80.
    std::vector<uint8_t> longer = bytes;
    // 100 bytes: Extreme reads as solved 6, best 64 and average 74 from the first 80 bytes only.
    longer.resize(100, 0x7F);
    WriteFile(Stats(), longer);
    W().LoadStatisticsScreen();
    EXPECT_EQ(Cells(1, 4), (std::vector<std::string>{"6", "0:01:04 ", "0:01:14 "}));
    // A folder of that name: "All Sessions" stays, the session table is refreshed, the error
    // is recorded.
    fs::remove(Stats());
    fs::create_directory(Stats());
    MarkAll("x");
    CNST::LastErrorText.clear();
    W().LoadStatisticsScreen();
    EXPECT_TRUE(AllCells(1, "x"));
    EXPECT_EQ(Cells(0, 0), (std::vector<std::string>{"3", "0:00:40 ", "0:00:50 "}));
    // The failure is recorded in LastErrorText under this label, with no message box scripted.
    EXPECT_NE(CNST::LastErrorText.find("Form Statistics Refresh"), std::string::npos) << CNST::LastErrorText;
    // The folder is empty, so fs::remove can delete it.
    fs::remove(Stats());
    forms::unload<frmStatistics>();
  });
}

TEST_F(StatisticsWindowTest, ClearAsksThenZeroesBothTablesAndDeletesTheFile) {
  const std::string question = "Are you sure you want to clear your statistics? [292] Kestrovan";
  std::vector<int32_t> fields;
  for (int b = 0; b < 5; ++b) fields.insert(fields.end(), {0, 5, 100, 200});
  // The scripted answers are taken in order: No for the first Clear, Yes for the second.
  boxes_.answer(forms::vbNo).answer(forms::vbYes);
  Run([&] {
    WriteFile(Stats(), RecordBytes(fields));
    CNST::SessionStats.Level[1] = {0, 1, 30, 30};
    W().show(0);
    const std::vector<std::string> before = Cells(1, 5);
    // Answering No must leave both tables, the file and SessionStats as they were.
    ft::click(W().cmdClearStats, 5, 5);  // No
    EXPECT_EQ(Cells(1, 5), before);
    EXPECT_EQ(Cells(0, 1), (std::vector<std::string>{"1", "0:00:30 ", "0:00:30 "}));
    EXPECT_TRUE(fs::exists(Stats()));
    EXPECT_EQ(CNST::SessionStats.Level[1].Solved, 1);
    // Answering Yes zeroes both tables and SessionStats and deletes the file, while AllStats in
    // memory keeps its old figures.
    ft::click(W().cmdClearStats, 5, 5);  // Yes
    EXPECT_TRUE(AllCells(0, "0"));
    EXPECT_TRUE(AllCells(1, "0"));
    EXPECT_EQ(W().Row(0, 1)(0).caption(), "Medium") << "the row names stay";
    EXPECT_FALSE(fs::exists(Stats()));
    for (const auto& l : CNST::SessionStats.Level) {
      EXPECT_EQ(l.Solved, 0);
      EXPECT_EQ(l.BestTime, 0);
      EXPECT_EQ(l.AverageTime, 0);
    }
    EXPECT_EQ(CNST::AllStats.Level[0].Solved, 5) << "the record in memory keeps its values";

    // The next win, with garbage left in AllStats, stores only itself; the window shows it.
    for (auto& l : CNST::AllStats.Level) l = {7, 77, 777, 7777};
    CNST::GameLevel = CNST::LevelHard;
    CNST::NoStatistics = false;
    CNST::SolveTime = 42;
    // GameWon with Hard and 42 seconds must also update the open window, as the checks after it
    // read.
    CNST::GameWon();
    CNST::StopWinAnimation();
    // Played stays 0 in the file even for the level just won.
    const StatsRecord stored = CNST::DecodeStatsRecord(ReadFile(Stats()).data(), ReadFile(Stats()).size());
    for (int i = 0; i < 5; ++i) {
      const CNST::LevelStats& l = stored.Level[i];
      const bool hard = i == 2;
      EXPECT_EQ(l.Solved, hard ? 1 : 0) << i;
      EXPECT_EQ(l.BestTime, hard ? 42 : 0) << i;
      EXPECT_EQ(l.AverageTime, hard ? 42 : 0) << i;
      EXPECT_EQ(l.Played, 0) << i;
    }
    // Table 1's Hard row, its Total and the session table all show the single 42-second win.
    EXPECT_EQ(Cells(1, 2), (std::vector<std::string>{"1", "0:00:42 ", "0:00:42 "}));
    EXPECT_EQ(Cells(1, 5), (std::vector<std::string>{"1", "0:00:42 ", "0:00:42 "}));
    EXPECT_EQ(Cells(0, 2), (std::vector<std::string>{"1", "0:00:42 ", "0:00:42 "}));
    forms::unload<frmStatistics>();
  });
  // The question was asked on both clicks, in the same words each time.
  EXPECT_EQ(Asked(boxes_), (std::vector<std::string>{question, question}));
}

TEST_F(StatisticsWindowTest, AClearWhoseDeleteFailsSaysSoAndShowsTheStoredFigures) {
  std::vector<int32_t> fields;
  // Each level is solved 3 times, best 90 and average 95, so the stored total is 15 solved,
  // 0:01:30 and 0:01:35.
  for (int b = 0; b < 5; ++b) fields.insert(fields.end(), {0, 3, 90, 95});
  boxes_.answer(forms::vbYes).answer(forms::vbOK);
  Run([&] {
    WriteFile(Stats(), RecordBytes(fields));
    CNST::SessionStats.Level[0] = {0, 2, 10, 11};
    W().show(0);
    CNST::LastErrorText.clear();
    {
      // The delete fails only while the guard lives; it goes out of scope at the closing brace.
      testsupport::ReadOnlyFolder guard(folder_.string());
      ft::click(W().cmdClearStats, 5, 5);
    }
    // After the failed delete the file is still there and the error is recorded. Only the session
    // side is zeroed; table 1 still shows the stored figures.
    EXPECT_TRUE(fs::exists(Stats()));
    EXPECT_NE(CNST::LastErrorText.find("Form Statistics Clear"), std::string::npos) << CNST::LastErrorText;
    EXPECT_TRUE(AllCells(0, "0"));
    EXPECT_EQ(CNST::SessionStats.Level[0].Solved, 0);
    EXPECT_EQ(Cells(1, 0), (std::vector<std::string>{"3", "0:01:30 ", "0:01:35 "}));
    EXPECT_EQ(Cells(1, 5), (std::vector<std::string>{"15", "0:01:30 ", "0:01:35 "}));
    forms::unload<frmStatistics>();
  });
  // Two boxes: the Yes to the question, then the notice that the file could not be cleared.
  ASSERT_EQ(Asked(boxes_).size(), 2u);
  EXPECT_EQ(Asked(boxes_)[1],
            "Unable to clear the statistics file.\r\rThe all-time statistics are unchanged. [48] (default)");
}

TEST_F(StatisticsWindowTest, ASecondShowOnlyRaisesAndAReopenRefreshesAndPlacement) {
  Run([&] {
    WriteFile(Stats(), RecordBytes(std::vector<int32_t>(20, 4)));
    // A place of 0, 0 is on screen, so it is used as it stands.
    CNST::StatisticsFormLeft = 0;
    CNST::StatisticsFormTop = 0;
    W().show(0);
    ASSERT_TRUE(ft::waitShown(W()));
    EXPECT_EQ(std::lround(W().left()), 0);
    EXPECT_EQ(std::lround(W().top()), 0);
    // StatisticsFormOpen is true while the window is loaded and false after unload.
    EXPECT_TRUE(CNST::StatisticsFormOpen);
    MarkAll("x");
    // Showing an open window again must not reload, so the "x" marks stay.
    W().show(0);
    EXPECT_TRUE(AllCells(1, "x")) << "a second show does not refresh";
    forms::unload<frmStatistics>();
    EXPECT_FALSE(CNST::StatisticsFormOpen);
    // Unload then show loads again, and that refreshes from the file: a value of 4 shows as "4"
    // and 0:00:04.
    W().show(0);
    EXPECT_EQ(Cells(1, 0), (std::vector<std::string>{"4", "0:00:04 ", "0:00:04 "})) << "a reopen refreshes";
    forms::unload<frmStatistics>();
    // An off-screen place is pulled back.
    CNST::StatisticsFormLeft = 99999;
    CNST::StatisticsFormTop = 99999;
    W().show(0);
    EXPECT_EQ(CNST::StatisticsFormLeft, forms::Screen::width() - 500);
    EXPECT_EQ(CNST::StatisticsFormTop, forms::Screen::height() - 900);
    // left() is allowed to differ from the stored value by up to 15 units.
    EXPECT_NEAR(W().left(), CNST::StatisticsFormLeft, 15) << "to the pixel";
    forms::unload<frmStatistics>();
  });
}

// A window manager whose frames differ by kind: 1-pixel borders and a 20-pixel title bar,
// and 4 pixels more at the bottom of a sizable window for its handle. The layer starts as a
// program does, with no window framed yet.
class FramesByKind {
 public:
  // Margins run left, top, right, bottom: none for border style 0, and one more at the bottom for
  // style 2. Forgetting first drops any margins kept from earlier windows.
  FramesByKind() {
    ft::forgetFrameMargins();
    ft::setFrameMarginsHook([](const forms::Form& f) -> ft::FrameMargins {
      if (f.borderStyle() == 0) return {};
      if (f.borderStyle() == 2) return {1, 20, 1, 5};
      return {1, 20, 1, 1};
    });
  }
  // Removes the hook and forgets its margins, so later tests get the default framing.
  ~FramesByKind() {
    ft::setFrameMarginsHook(nullptr);
    ft::forgetFrameMargins();
  }
  // Not copyable, so the hook is removed only once.
  FramesByKind(const FramesByKind&) = delete;
  FramesByKind& operator=(const FramesByKind&) = delete;
};

// The window keeps the inside it asks for (430 x 352 pixels) on every showing: reopened at
// start-up, when no window has been framed yet, as when opened from the menu after a fixed
// or a sizable window; the Clear button shows whole.
TEST_F(StatisticsWindowTest, KeepsItsInsideOnEveryShowingAndShowsClearWhole) {
  // The hook is in place before Restart, so the start-up showing is framed by it too.
  FramesByKind wm;
  mwtest::ApplyStartupDefaults();
  // The open flag and the 1200, 900 place make the start-up pass reopen the window there.
  CNST::StatisticsFormOpen = true;
  CNST::StatisticsFormLeft = 1200;
  CNST::StatisticsFormTop = 900;
  // Settings are written from EncodeSettings(0) before Restart, so start-up reads them.
  const auto bytes = CNST::EncodeSettings(0);
  WriteFile(Config(), std::vector<uint8_t>(bytes.begin(), bytes.end()));
  Restart();
  struct Seen {
    std::string when;
    int width, height, clearBottom;
    float left, top;
  };
  std::vector<Seen> seen;
  // Records the inside size, the bottom edge of Clear (top + height) and the place of each
  // showing.
  auto look = [&](const std::string& when) {
    ASSERT_TRUE(forms::loaded<frmStatistics>() && W().visible()) << when;
    ASSERT_TRUE(ft::waitShown(W())) << when;
    // Pending events are handled before measuring, so any late resize shows.
    ft::processEvents();
    const ft::Rect clear = ft::clientRect(W().cmdClearStats);
    seen.push_back({when, int(W().scaleWidth()), int(W().scaleHeight()), clear.top + clear.height,
                    W().left(), W().top()});
  };
  // The first function checks the start-up showing; the second reopens the window from the menu
  // twice.
  Run([&] { look("reopened at start-up"); },
      [&] {
        forms::unload<frmStatistics>();
        ft::chooseMenu(Main().mnuStatistics);
        look("from the menu after the about box");
        forms::unload<frmStatistics>();
        // The configuration window is opened and closed between two statistics showings.
        ft::chooseMenu(Main().mnuConfigure);
        ASSERT_TRUE(ft::waitShown(forms::form<frmConfigure>()));
        forms::unload<frmConfigure>();
        ft::chooseMenu(Main().mnuStatistics);
        look("from the menu after the configuration window");
        forms::unload<frmStatistics>();
        CloseMain();
      });
  ASSERT_EQ(seen.size(), 3u);
  for (const Seen& s : seen) {
    SCOPED_TRACE(s.when);
    // Every showing must have the same 430 x 352 inside, with Clear at least 5 pixels above the
    // bottom and the window at its remembered place.
    EXPECT_EQ(s.width, 430);
    EXPECT_EQ(s.height, 352);
    EXPECT_LE(s.clearBottom, s.height - 5) << "Clear shows whole";
    EXPECT_EQ(s.left, 1200) << "at its remembered place";
    EXPECT_EQ(s.top, 900);
  }
}

TEST_F(StatisticsWindowTest, TheWindowLooksAsDesigned) {
  Run([&] {
    // Every field is 3725, which formats as 1:02:05, so every cell holds text.
    WriteFile(Stats(), RecordBytes(std::vector<int32_t>(20, 3725)));
    W().show(0);
    ASSERT_TRUE(ft::waitShown(W()));
    EXPECT_EQ(W().caption(), "Statistics");
    // Border style 1 with no minimize or maximize button is the fixed frame that FramesByKind
    // frames with 1-pixel borders.
    EXPECT_EQ(W().borderStyle(), 1);
    EXPECT_FALSE(W().minButton());
    EXPECT_FALSE(W().maxButton());
    const ft::Image img = ft::grab(W());
    // The grab is saved to the test output folder for viewing.
    img.save(std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/statistics.png");
    // Places: the visible columns and the rows of both tables.
    const int lefts[4] = {24, 120, 216, 312};
    const int rowCells[4] = {0, 2, 3, 4};
    const int headCells[4] = {0, 2, 4, 5};
    for (int t = 0; t < 2; ++t) {
      for (int k = 0; k < 4; ++k) {
        forms::Label& head = t == 0 ? W().Label1(headCells[k]) : W().Label2(headCells[k]);
        EXPECT_EQ(ft::clientRect(head).left, lefts[k]);
        // Headers sit at 40 and 192, and each row lies 16 pixels lower than the one before: table
        // 1's Total is at 208 + 5 * 16 = 288.
        EXPECT_EQ(ft::clientRect(head).top, t == 0 ? 40 : 192);
        for (int r = 0; r < 6; ++r) {
          const ft::Rect rc = ft::clientRect(W().Row(t, r)(rowCells[k]));
          EXPECT_EQ(rc.left, lefts[k]) << t << " " << r << " " << k;
          EXPECT_EQ(rc.top, (t == 0 ? 56 : 208) + 16 * r) << t << " " << r << " " << k;
        }
      }
    }
    // Colours: header and Total cells light blue with white text, level cells white with black.
    // Pixels of a colour inside a cell (dark: text pixels, which are smoothed, near black).
    auto count = [&](forms::Label& l, int32_t colour) {
      const ft::Rect rc = ft::clientRect(l);
      int n = 0;
      for (int y = rc.top + 2; y < rc.top + rc.height - 2; ++y)
        for (int x = rc.left + 2; x < rc.left + rc.width - 2; ++x) {
          const int32_t p = img.pixel(x, y);
          const int sum = (p & 0xFF) + ((p >> 8) & 0xFF) + ((p >> 16) & 0xFF);
          n += colour == 0 ? sum < 150 : p == colour;
        }
      return n;
    };
    const int32_t blue = 0xFF8080, white = 0xFFFFFF, black = 0;
    // Header and Total cells must have a blue corner and more than five white text pixels.
    for (forms::Label* l : {&W().Label1(0), &W().Label2(5), &W().lblTotalSession(0), &W().lblTotalTotal(4)}) {
      const ft::Rect rc = ft::clientRect(*l);
      EXPECT_EQ(img.pixel(rc.left + 2, rc.top + 2), blue) << l->caption();
      EXPECT_GT(count(*l, white), 5) << l->caption();
    }
    // Level cells must have a white corner and dark text.
    for (forms::Label* l : {&W().lblEasySession(0), &W().lblHardTotal(3), &W().lblExtremeTotal(4)}) {
      const ft::Rect rc = ft::clientRect(*l);
      EXPECT_EQ(img.pixel(rc.left + 2, rc.top + 2), white) << l->caption();
      EXPECT_GT(count(*l, black), 5) << l->caption();
    }
    // The bevel.
    const int w = img.width(), h = img.height();
    // The top and left edges are white, and the bottom and right edges are 0x808080.
    EXPECT_EQ(img.pixel(0, 0), white);
    // The left white edge stops at h - 2; the bottom row at h - 1 is grey.
    EXPECT_EQ(img.pixel(0, h - 2), white);
    EXPECT_EQ(img.pixel(w - 1, 0), 0x808080);
    EXPECT_EQ(img.pixel(0, h - 1), 0x808080);
    EXPECT_EQ(img.pixel(w - 1, h - 1), 0x808080);
    EXPECT_EQ(img.pixel(w / 2, 0), white);
    EXPECT_EQ(img.pixel(w / 2, h - 1), 0x808080);
    forms::unload<frmStatistics>();
  });
}

}  // namespace
