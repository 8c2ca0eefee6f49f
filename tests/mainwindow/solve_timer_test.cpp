// The clock's caption, the statistics update and the reading of "stats.sdu", without a window.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "fixture.h"
#include "mainwindow/program_state.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"

namespace fs = std::filesystem;

namespace {

// The extreme 32-bit values serve as counts and times at both ends, and Max32 is also the value
// that huge times are expected to clamp to.
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();
constexpr int32_t Min32 = std::numeric_limits<int32_t>::min();

// Each case holds the seconds before a tick, and the call passes one more. Minutes and seconds
// always take two digits once a higher part exists, hours appear only from 3600 s, and a trailing
// space follows. For example 3599 + 1 = 3600 s reads "1:00:00 ".
TEST(SolveTimerText, TickCaptions) {
  struct Case {
    double before;
    const char* caption;
  };
  // clang-format off
  const std::vector<Case> cases = {{0, "0:01 "},          {58, "0:59 "},     {3598, "59:59 "},
                                   {3599, "1:00:00 "},    {35999, "10:00:00 "}, {3660, "1:01:01 "},
                                   {6, "0:07 "},          {749, "12:30 "},   {3722, "1:02:03 "}};
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(CNST::SolveTimeText(c.before + 1), c.caption) << c.before;
  // The last caption was made for 3722 + 1 = 3723 s = 1 h 2 min 3 s, so these checks expect
  // SolveTimeText to leave its split parts in these variables.
  EXPECT_EQ(CNST::SolveHours, 1);
  EXPECT_EQ(CNST::SolveMinutes, 2);
  EXPECT_EQ(CNST::SolveSeconds, 3);
}

// NaN and negatives count as 0 s, and anything from 2^31 up clamps to Max32 = 2147483647 s. That
// is 596523 h (2147482800 s) plus 847 s = 14 min 7 s.
TEST(SolveTimerText, AbsurdTimesGiveDefinedCaptions) {
  EXPECT_EQ(CNST::SolveTimeText(std::nan("")), "0:00 ");
  EXPECT_EQ(CNST::SolveTimeText(-5), "0:00 ");
  EXPECT_EQ(CNST::SolveTimeText(1e300), "596523:14:07 ");
  EXPECT_EQ(CNST::SolveTimeText(2147483648.0), "596523:14:07 ");
  EXPECT_EQ(CNST::WholeSolveSeconds(std::nan("")), 0);
  EXPECT_EQ(CNST::WholeSolveSeconds(-5), 0);
  EXPECT_EQ(CNST::WholeSolveSeconds(1e300), Max32);
  EXPECT_EQ(CNST::WholeSolveSeconds(2147483648.0), Max32);
  // Halves round to the even neighbour: 97.5 gives 98 but 96.5 gives 96.
  EXPECT_EQ(CNST::WholeSolveSeconds(97.5), 98);
  EXPECT_EQ(CNST::WholeSolveSeconds(96.5), 96);
}

// LevelStats is filled in the order Played, Solved, BestTime, AverageTime. The average is the
// rounded mean: {1, 95, 95} plus a win of 100 gives (95 + 100) / 2 = 97.5, then 98; a third win
// gives (2·98 + 100) / 3 = 98.67, then 99. Negative or minimal counts start afresh at one solve,
// and a count at Max32 stays there. Its expected average Max32 − 1 equals (Max32·Max32 + 10) /
// (Max32 + 1) rounded.
TEST(SolveTimerStats, OneWinUpdatesALevel) {
  struct Case {
    CNST::LevelStats before;
    std::vector<int32_t> wins;
    int32_t solved, best, average;
  };
  // The last expected average is worked out in 64 bits; adding 2 before dividing by 4 rounds to
  // the nearest integer.
  const std::vector<Case> cases = {
      {{0, 0, 0, 0}, {95}, 1, 95, 95},
      {{0, 1, 95, 95}, {100}, 2, 95, 98},  // 97.5 goes to the even 98
      {{0, 2, 95, 98}, {100}, 3, 95, 99},
      {{0, 0, 0, 0}, {0}, 1, 0, 0},
      {{0, 0, 0, 0}, {0, 50}, 2, 50, 25},  // a best time of 0 counts as none
      {{0, -5, -3, -1}, {40}, 1, 40, 40},
      {{0, Max32, 1, Max32}, {10}, Max32, 1, Max32 - 1},
      {{7, Min32, Min32, Min32}, {12}, 1, 12, 12},
      {{0, 3, 20, 30}, {Max32}, 4, 20, int32_t((3LL * 30 + Max32 + 2) / 4)},
  };
  for (const Case& c : cases) {
    CNST::LevelStats s = c.before;
    for (int32_t w : c.wins) CNST::AddWinToLevel(s, w);
    EXPECT_EQ(s.Solved, c.solved) << c.before.Solved;
    EXPECT_EQ(s.BestTime, c.best) << c.before.Solved;
    EXPECT_EQ(s.AverageTime, c.average) << c.before.Solved;
    // AddWinToLevel touches only Solved, BestTime and AverageTime; Played must come out as it went
    // in.
    EXPECT_EQ(s.Played, c.before.Played) << "never increased";
  }
}

// Each test gets its own folder under the temp directory, named by process id so that concurrent
// test processes do not share a stats file. AppFolder ends in a slash because the stats path is
// formed by appending the file name to it.
class StatsFileTest : public testing::Test {
 protected:
  // The program state is reset first, so values left by an earlier test cannot leak into this one.
  void SetUp() override {
    CNST::ResetProgramState();
    folder_ = fs::temp_directory_path() / ("kestrovan-stats-" + std::to_string(::getpid()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
    CNST::AppFolder = folder_.string() + "/";
  }
  // AppFolder is cleared so that later tests do not point at the folder just deleted.
  void TearDown() override {
    fs::remove_all(folder_);
    CNST::AppFolder.clear();
  }
  // Replaces stats.sdu with exactly these bytes, so a test can build short or hand-made files.
  void Write(const std::vector<uint8_t>& bytes) {
    std::ofstream out(folder_ / "stats.sdu", std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  fs::path folder_;
};

// ReadStatsFile zeroes the record before it looks at the file, so every outcome leaves no old
// numbers behind.
TEST_F(StatsFileTest, MissingShortAndDirectoryFilesReadSafely) {
  CNST::StatsRecord r;
  r.Level[2].Solved = 99;
  EXPECT_EQ(CNST::ReadStatsFile(r), CNST::StatsFileState::Missing);
  EXPECT_EQ(r.Level[2].Solved, 0) << "zeroed before the read";

  // Judging by this offset, each level takes 16 bytes with Solved 4 bytes in. A 40-byte file
  // therefore covers levels 0 and 1 and half of level 2, and the rest must read as zero.
  std::vector<uint8_t> bytes(40, 0);
  bytes[16 + 4] = 7;  // Medium's Solved
  Write(bytes);
  EXPECT_EQ(CNST::ReadStatsFile(r), CNST::StatsFileState::Read);
  EXPECT_EQ(r.Level[1].Solved, 7);
  EXPECT_EQ(r.Level[4].AverageTime, 0) << "zero past the end";

  // A directory named stats.sdu exists but cannot be read as a file, which is expected to give
  // Unreadable rather than Missing.
  fs::remove(folder_ / "stats.sdu");
  fs::create_directory(folder_ / "stats.sdu");
  r.Level[0].Solved = 5;
  EXPECT_EQ(CNST::ReadStatsFile(r), CNST::StatsFileState::Unreadable);
  EXPECT_EQ(r.Level[0].Solved, 0);
}

}  // namespace
