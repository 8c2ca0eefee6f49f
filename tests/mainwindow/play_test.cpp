// Playing a game in the whole program: the clock, the win with its statistics, sound and
// animation, the View menu and the windows it opens. Related checks share one program run.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "forms/environment.h"
#include "forms/help.h"
#include "forms/sound.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_about.h"
#include "gamefiles/frm_statistics.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"
#include "program_fixture.h"

namespace fs = std::filesystem;

namespace {

using mwtest::Asked;
using mwtest::Main;
using mwtest::ReadFile;
using mwtest::WriteFile;
using ProgramTest = mwtest::ProgramTest;
using namespace CNST;

// The largest int32_t, used to fill statistics fields at their upper limit.
constexpr int32_t Max32 = std::numeric_limits<int32_t>::max();

// Gives a solved grid: each row starts 3 digits after the one above it, plus 1 more at each new
// band. For example, (1,1) is 1, (1,2) is 4 and (1,4) is (9 + 1) % 9 + 1 = 2.
int SolvedDigit(int c, int r) { return ((r - 1) * 3 + (r - 1) / 3 + (c - 1)) % 9 + 1; }

// A solved board; givens, or single candidates the player placed.
void PutSolution(bool givens) {
  // Clears every flag first, so only the solution digits and, optionally, the given bit remain.
  std::memset(Cells, 0, sizeof Cells);
  for (int c = 1; c <= 9; ++c)
    for (int r = 1; r <= 9; ++r) Cells[c][r] = (givens ? GivenBit : 0) | Bit[SolvedDigit(c, r)];
}

// Whether cell (c, r) of the built board shows ink over its fill.
bool InkInCell(frmMain& f, int c, int r) {
  // Takes the fill colour from a pixel 4 in from the cell's corner. It then counts pixels that
  // differ from it in the cell's middle half, and more than 5 counts as ink.
  const forms::testing::Image img = forms::testing::imageOf(f.picBoardBuild);
  const int x = ColumnLeft(c), y = RowTop(r);
  const int32_t fill = img.pixel(x + 4, y + 4);
  int ink = 0;
  for (int yy = y + CellHeight / 4; yy < y + 3 * CellHeight / 4; ++yy)
    for (int xx = x + CellWidth / 4; xx < x + 3 * CellWidth / 4; ++xx)
      if (img.pixel(xx, yy) != fill) ++ink;
  return ink > 5;
}

// Image files go under the test output folder defined at build time.
std::string Out(const std::string& name) { return std::string(KESTROVAN_TEST_OUTPUT_DIR) + "/" + name; }

TEST_F(ProgramTest, TheClockTicksPausesResetsAndStopsAtTheWin) {
  Run(nullptr, [&] {
    frmMain& f = Main();
    // After start-up the clock runs from 0, the Time menu stands at the right.
    EXPECT_TRUE(f.tmrSolveTime.enabled());
    EXPECT_EQ(f.mnuPauseTime.caption(), "Pause");
    EXPECT_TRUE(f.mnuTime.rightJustified());

    // Each pair is the time before a tick and the caption after it, because the tick adds a
    // second. For example, 3599 becomes 3600, shown as "1:00:00 ", and 3660 becomes 3661, shown as
    // "1:01:01 ". Every caption ends in a space.
    const std::vector<std::pair<double, std::string>> ticks = {
        {0, "0:01 "}, {58, "0:59 "}, {3598, "59:59 "}, {3599, "1:00:00 "}, {35999, "10:00:00 "}, {3660, "1:01:01 "}};
    for (const auto& [before, caption] : ticks) {
      SolveTime = before;
      f.tmrSolveTime_Timer();
      EXPECT_EQ(f.mnuTime.caption(), caption) << before;
      EXPECT_EQ(SolveTime, before + 1);
    }

    // Only cell (5,5) holds a digit, so InkInCell tells whether the board shows digits at all.
    std::memset(Cells, 0, sizeof Cells);
    Cells[5][5] = Bit[4];
    RestartSolveTimer();
    // Set to 4 so the tick shows 0:05, the time the "Paused at" captions below expect.
    SolveTime = 4;
    f.tmrSolveTime_Timer();
    DrawBoard();
    ASSERT_TRUE(InkInCell(f, 5, 5));
    ASSERT_FALSE(InkInCell(f, 4, 4));

    auto pause = [&] { f.mnuPauseTime_Click(); };
    auto reset = [&] { f.mnuResetTime_Click(); };
    auto tick = [&] { f.tmrSolveTime_Timer(); };
    // Places the solution as the player's own digits, wins, and stops the animation, leaving the
    // clock state to check.
    auto win = [&] {
      PutSolution(false);
      GameWon();
      StopWinAnimation();
    };
    auto unsolve = [&] {
      // Adds a second candidate to (9,9). SolvedDigit(9,9) is 34 % 9 + 1 = 8, so Bit[9] joins
      // Bit[8] and the grid is no longer solved.
      Cells[9][9] |= Bit[SolvedDigit(9, 9) % 9 + 1];
      DrawBoard();
    };
    struct Step {
      const char* what;
      std::function<void()> act;
      bool running, paused;
      const char* item;
      const char* time;
      bool digits;
    };
    // Pausing hides the digits, and resuming shows them but keeps the "Paused at" caption until
    // the next tick. A win stops the clock and ends a pause. Pause and reset on a solved board are
    // refused with a box. After unsolving, only a reset restarts the clock from 0.
    const std::vector<Step> steps = {
        {"pause", pause, false, true, "Resume", "Paused at 0:05 ", false},
        {"resume", pause, true, false, "Pause", "Paused at 0:05 ", true},
        {"pause again", pause, false, true, "Resume", "Paused at 0:05 ", false},
        {"resume again", pause, true, false, "Pause", "Paused at 0:05 ", true},
        {"tick", tick, true, false, "Pause", "0:06 ", true},
        {"pause", pause, false, true, "Resume", "Paused at 0:06 ", false},
        {"win while paused", win, false, false, "Pause", "Solved at 0:06 ", true},
        {"pause on the solved board", pause, false, false, "Pause", "Solved at 0:06 ", true},
        {"reset on the solved board", reset, false, false, "Pause", "Solved at 0:06 ", true},
        {"second win", win, false, false, "Pause", "Solved at 0:06 ", true},
        {"a change unsolves it", unsolve, false, false, "Pause", "Solved at 0:06 ", true},
        {"reset", reset, true, false, "Pause", "Solved at 0:06 ", true},
        {"tick", tick, true, false, "Pause", "0:01 ", true},
        {"win while running", win, false, false, "Pause", "Solved at 0:01 ", true},
    };
    // One OK each for the two refusal boxes.
    boxes_.answer(forms::vbOK).answer(forms::vbOK);
    for (const Step& s : steps) {
      s.act();
      EXPECT_EQ(f.tmrSolveTime.enabled(), s.running) << s.what;
      EXPECT_EQ(SolveClockPaused(), s.paused) << s.what;
      EXPECT_EQ(f.mnuPauseTime.caption(), s.item) << s.what;
      EXPECT_EQ(f.mnuTime.caption(), s.time) << s.what;
      EXPECT_EQ(InkInCell(f, 5, 5), s.digits) << s.what;
    }
    EXPECT_EQ(Asked(boxes_), (std::vector<std::string>{
                                 "Can't pause timer on a solved sudoku. [0] (default)",
                                 "Can't reset time on a solved sudoku. [0] (default)"}));

    // Real events: F12 is Pause's accelerator; a click on the Time menu runs its open
    // handler, which ends the win animation.
    unsolve();
    // A reset after unsolving runs the clock again, so the key can pause it.
    reset();
    forms::testing::keyClickOnWindow(f, 123);
    EXPECT_TRUE(SolveClockPaused());
    forms::testing::keyClickOnWindow(f, 123);
    EXPECT_FALSE(SolveClockPaused());
    PutSolution(false);
    GameWon();
    ASSERT_TRUE(f.tmrGameWon.enabled());
    // Opening the Time menu by its title ends the win animation.
    forms::testing::clickMenuTitle(f.mnuTime);
    EXPECT_FALSE(f.tmrGameWon.enabled());

    // The Time menu at the bar's right end, after short and long captions, Help to its left.
    for (const char* caption : {"0:01 ", "Paused at 10:00:00 "}) {
      f.mnuTime.setCaption(caption);
      RightJustifyTimeMenu();
      forms::testing::processEvents();
      const forms::testing::Rect bar = forms::testing::menuBarRect(f);
      const forms::testing::Rect time = forms::testing::menuTitleRect(f.mnuTime);
      const forms::testing::Rect help = forms::testing::menuTitleRect(f.mnuHelp);
      EXPECT_LE(bar.width - (time.left + time.width), 12) << caption;
      EXPECT_GE(bar.width - (time.left + time.width), 0) << caption;
      EXPECT_LT(help.left + help.width, time.left) << caption;
    }
    forms::testing::grabWindow(f).save(Out("time_menu.png"));
    GameModified = false;
    CloseMain();
  });
}

// The figures in stats.sdu of level l (1..5).
std::vector<int32_t> StatsOf(const std::vector<uint8_t>& file, int level) {
  // Stats come in 16-byte blocks per level, each with four little-endian int32_t fields. Level 2's
  // second field starts at 16 + 4 = 20. A short file yields fewer than four figures.
  std::vector<int32_t> out;
  for (int field = 0; field < 4; ++field) {
    const size_t at = size_t((level - 1) * 16 + field * 4);
    if (at + 4 > file.size()) return out;
    out.push_back(int32_t(uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 |
                          uint32_t(file[at + 2]) << 16 | uint32_t(file[at + 3]) << 24));
  }
  return out;
}

std::vector<uint8_t> StatsBytes(int level, int32_t solved, int32_t best, int32_t average) {
  // An 80-byte file of five 16-byte level blocks. Only the given level's block is filled, with its
  // first field left at 0.
  std::vector<uint8_t> b(80, 0);
  const int32_t v[4] = {0, solved, best, average};
  for (int field = 0; field < 4; ++field)
    for (int i = 0; i < 4; ++i) b[size_t((level - 1) * 16 + field * 4 + i)] = uint8_t(uint32_t(v[field]) >> (8 * i));
  return b;
}

// A full grid typed in is won as it starts; typed in again right after, it is won again. Each
// time the Time caption is "Solved at " and the clock's own time, which starts again at 0:00:
// never the caption left from before, nor "Solved at " twice.
TEST_F(ProgramTest, AWinRightAfterAWinShowsSolvedAtOnce) {
  std::string grid;
  for (int r = 1; r <= 9; ++r)
    for (int c = 1; c <= 9; ++c) grid += char('0' + SolvedDigit(c, r));
  // Each win uses one typed grid and one No from the script.
  boxes_.type(grid).answer(forms::vbNo).type(grid).answer(forms::vbNo);
  Run(nullptr, [&] {
    frmMain& f = Main();
    // A running caption of 0:03 shows that the win's caption replaces it rather than building on
    // it.
    SolveTime = 2;
    f.tmrSolveTime_Timer();
    ASSERT_EQ(f.mnuTime.caption(), "0:03 ");
    f.picBoard.setFocus();
    for (const char* when : {"first win", "second win"}) {
      forms::testing::strokeKey(f.picBoard, 'T', forms::vbCtrlMask);
      EXPECT_TRUE(IsGridSolved()) << when;
      EXPECT_FALSE(f.tmrSolveTime.enabled()) << when;
      EXPECT_EQ(f.mnuTime.caption(), "Solved at 0:00 ") << when;
    }
    StopWinAnimation();
    CloseMain();
  });
}

TEST_F(ProgramTest, WinsAreCountedOnceInTheSessionAndTheStatisticsFile) {
  const fs::path stats = folder_ / "stats.sdu";
  Run(nullptr, [&] {
    frmMain& f = Main();
    // One Medium win of the given seconds on a fresh game.
    auto winMedium = [&](double seconds) {
      PutSolution(true);
      GameLevel = LevelMedium;
      NoStatistics = false;
      SolveTime = seconds;
      f.tmrSolveTime.setEnabled(true);
      GameWon();
      StopWinAnimation();
    };
    winMedium(95);
    std::vector<uint8_t> file = ReadFile(stats);
    std::vector<uint8_t> expected(80, 0);
    // Level 2's block starts at 16. Offsets 20, 24 and 28 hold Solved 1, Best 95 and Average 95,
    // and the low byte holds each value.
    expected[20] = 1, expected[24] = 95, expected[28] = 95;
    EXPECT_EQ(file, expected) << "block 1, at offset 16, holds 0, 1, 95, 95";
    // A counted win sets NoStatistics, so the same game cannot count again.
    EXPECT_TRUE(NoStatistics);
    EXPECT_EQ(SessionStats.Level[1].Solved, 1);

    struct Case {
      std::vector<uint8_t> before;  // empty: no file
      std::vector<double> wins;
      std::vector<int32_t> after;  // Played, Solved, Best, Average
    };
    // Averages are rounded: (95 + 100) / 2 = 97.5 gives 98, and (98·2 + 100) / 3 ≈ 98.7 gives 99.
    // The 0 s win counts in the average, (0 + 50) / 2 = 25, but 50 becomes Best. Negative figures
    // restart from the new win, and a Solved of Max32 stays at Max32.
    const std::vector<Case> cases = {
        {StatsBytes(2, 1, 95, 95), {100}, {0, 2, 95, 98}},
        {StatsBytes(2, 2, 95, 98), {100}, {0, 3, 95, 99}},
        {{}, {0, 50}, {0, 2, 50, 25}},
        {StatsBytes(2, -5, -3, -1), {40}, {0, 1, 40, 40}},
        {StatsBytes(2, Max32, 1, Max32), {10}, {0, Max32, 1, Max32 - 1}},
    };
    for (const Case& c : cases) {
      fs::remove(stats);
      if (!c.before.empty()) WriteFile(stats, c.before);
      for (double w : c.wins) winMedium(w);
      EXPECT_EQ(StatsOf(ReadFile(stats), 2), c.after);
    }

    // A second GameWon of the same game, a set NoStatistics and levels outside 1..5 record
    // nothing, but still animate.
    fs::remove(stats);
    winMedium(30);
    // After the first win is recorded, a second GameWon of the same game must leave these bytes
    // unchanged.
    const std::vector<uint8_t> once = ReadFile(stats);
    GameWon();
    EXPECT_TRUE(f.tmrGameWon.enabled());
    StopWinAnimation();
    EXPECT_EQ(ReadFile(stats), once);
    // Levels outside 1..5 record nothing and leave NoStatistics down, but still start the
    // animation.
    for (int32_t level : {0, 6, 7}) {
      GameLevel = level;
      NoStatistics = false;
      GameWon();
      EXPECT_TRUE(f.tmrGameWon.enabled()) << level;
      StopWinAnimation();
      EXPECT_FALSE(NoStatistics) << level;
    }
    EXPECT_EQ(ReadFile(stats), once);

    // A cleared file with garbage left in AllStats counts only the new win; the open
    // statistics window is refilled.
    fs::remove(stats);
    // With the file gone, the new figures must not build on the leftovers in AllStats: level 2
    // reads 1, 12, 12 and level 1 reads zeros.
    for (auto& l : AllStats.Level) l = {7, 77, 777, 7777};
    forms::form<frmStatistics>().show(0);
    ASSERT_TRUE(StatisticsFormOpen);
    // A marker caption, which the win must replace with the new total.
    forms::form<frmStatistics>().lblMediumTotal(4).setCaption("not refilled");
    winMedium(12);
    EXPECT_EQ(StatsOf(ReadFile(stats), 2), (std::vector<int32_t>{0, 1, 12, 12}));
    EXPECT_EQ(StatsOf(ReadFile(stats), 1), (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(forms::form<frmStatistics>().lblMediumTotal(4).caption(), "0:00:12 ");
    forms::unload<frmStatistics>();

    // Crafted files: none may break the win; the tail past record 1 survives.
    std::mt19937 random(1234);
    std::vector<uint8_t> garbage(80);
    for (uint8_t& v : garbage) v = uint8_t(random());
    std::vector<uint8_t> long100(100, 0);
    for (size_t i = 80; i < 100; ++i) long100[i] = uint8_t(i);
    std::vector<uint8_t> minima(80, 0);
    // Each field's top byte is 0x80 and the rest 0, so every field reads as the smallest int32_t.
    for (size_t i = 0; i < 80; i += 4) minima[i + 3] = 0x80;
    // Files are empty, short, one byte short, longer than 80 bytes, random, at the minimum, and
    // all 0xFF. In every case the win records at least one solve with non-negative times.
    for (const std::vector<uint8_t>& before :
         {std::vector<uint8_t>(0), std::vector<uint8_t>(40, 1), std::vector<uint8_t>(79, 0xFF), long100,
          garbage, minima, std::vector<uint8_t>(80, 0xFF)}) {
      WriteFile(stats, before);
      winMedium(20);
      const std::vector<uint8_t> after = ReadFile(stats);
      ASSERT_GE(after.size(), 80u);
      // The file grows to 80 bytes or keeps its greater length, and bytes past 80 are kept.
      EXPECT_EQ(after.size(), std::max<size_t>(80, before.size()));
      if (before.size() > 80) {
        EXPECT_TRUE(std::equal(before.begin() + 80, before.end(), after.begin() + 80));
      }
      const std::vector<int32_t> medium = StatsOf(after, 2);
      EXPECT_GE(medium[1], 1);
      EXPECT_GE(medium[2], 0);
      EXPECT_GE(medium[3], 0);
    }

    // A stats.sdu that is a directory: the win counts in the session only, no box, no
    // temporary file, and it never counts twice.
    fs::remove(stats);
    // A directory where the file should be makes the write fail.
    fs::create_directory(stats);
    const int32_t session = SessionStats.Level[1].Solved;
    winMedium(33);
    EXPECT_EQ(SessionStats.Level[1].Solved, session + 1);
    EXPECT_TRUE(NoStatistics);
    EXPECT_TRUE(fs::is_directory(stats));
    // The failure is noted in LastErrorText under the win's location.
    EXPECT_NE(LastErrorText.find("Form Main GameWon"), std::string::npos) << LastErrorText;
    // No other entry in the folder has "stats" in its name, so no temporary file was left.
    for (const auto& e : fs::directory_iterator(folder_))
      if (e.path().filename() != "stats.sdu") {
        EXPECT_EQ(e.path().filename().string().find("stats"), std::string::npos) << e.path();
      }
    fs::remove(stats);
    // Absurd solve times give defined figures.
    for (double t : {std::nan(""), -5.0, 1e300, 2147483648.0}) {
      winMedium(t);
      const std::vector<int32_t> medium = StatsOf(ReadFile(stats), 2);
      EXPECT_GE(medium[2], 0) << t;
      EXPECT_GE(medium[3], 0) << t;
    }
    GameModified = false;
    CloseMain();
  });
}

TEST_F(ProgramTest, TheWinPlaysItsSoundAndRunsItsAnimation) {
  for (const char* name : {"fanfare.win", "tada.win"}) WriteFile(folder_ / name, {1, 2, 3});
  Run(nullptr, [&] {
    frmMain& f = Main();
    // The list starts with "2", followed by the two files written above, in name order.
    ASSERT_EQ(WinSoundFiles, (std::vector<std::string>{"2", "fanfare.win", "tada.win"}));
    struct Case {
      int32_t sound, volume;
      bool off;
      bool plays;
      uint32_t word;
    };
    // The volume is packed into both halves of the word: 32000 is 0x7D00, giving 0x7D007D00, and
    // 65280 is 0xFF00. SoundOff and the indexes 0, 3 and -4 play nothing.
    const std::vector<Case> cases = {{2, 32000, false, true, 0x7D007D00u},
                                     {1, 65280, false, true, 0xFF00FF00u},
                                     {1, 32000, true, false, 0},
                                     {0, 32000, false, false, 0},
                                     {3, 32000, false, false, 0},
                                     {-4, 32000, false, false, 0}};
    for (const Case& c : cases) {
      sound_.played.clear();
      WinSound = c.sound;
      Volumes[3] = c.volume;
      SoundOff = c.off;
      PutSolution(true);
      NoStatistics = true;
      GameWon();
      ASSERT_EQ(sound_.played.size(), c.plays ? 1u : 0u) << c.sound;
      if (c.plays) {
        EXPECT_EQ(sound_.played[0].path, AppFolder + WinSoundFiles[size_t(c.sound)]);
        EXPECT_EQ(SoundPath, sound_.played[0].path);
        // The win sound loops until the animation stops.
        EXPECT_TRUE(sound_.played[0].loop);
        EXPECT_EQ(forms::Sound::volume(), c.word);
      }
      StopWinAnimation();
      // Stopping the animation also stops the sound.
      EXPECT_FALSE(sound_.playing);
    }
    SoundOff = false;

    // The animation on a fake clock and a scripted generator.
    double now = 1000.25;
    forms::testing::setClock([&] { return forms::testing::LocalTime{{2023, 8, 20}, now}; });
    double u = 0;
    std::vector<double> script;
    size_t next = 0;
    // Each call takes the next scripted value, or 0.0 once the script runs out.
    SetAnimationRandomSource([&] {
      u = next < script.size() ? script[next++] : 0.0;
      return u;
    });
    auto colour = [](double v) { return Palette16[RandomPaletteColor(v)]; };
    PutSolution(true);
    GameWon();
    // GameWon sets phase 7 and shows every candidate digit. The first tick moves to phase 0 and
    // notes the whole second, 1000.
    EXPECT_EQ(WinAnimation[0], 7);
    EXPECT_EQ(DigitFilter, CandidateMask);
    f.tmrGameWon.setInterval(40);
    f.tmrGameWon_Timer();
    EXPECT_EQ(WinAnimation[0], 0) << "the first tick is phase 0";
    EXPECT_EQ(f.tmrGameWon.interval(), 40);
    EXPECT_EQ(f.WinAnimationClock[0], 1000);
    // More than 2 s after the noted second, the phase advances to 1 and the interval rises to 100.
    now = 1002.5;  // more than 2 s after the noted second
    f.tmrGameWon_Timer();
    EXPECT_EQ(WinAnimation[0], 1);
    EXPECT_EQ(f.tmrGameWon.interval(), 100);
    // Phase 1: three whites, then a random colour, running down from 5 to 1.
    script = {0.5, 0.5};
    next = 0;
    for (int32_t& w : WinAnimation) w = 0;
    WinAnimation[0] = 1;
    f.WinAnimationClock[0] = 1002;
    f.WinAnimationClock[1] = 0;
    std::vector<std::vector<int32_t>> seen;
    for (int i = 0; i < 5; ++i) {
      f.tmrGameWon_Timer();
      seen.push_back(std::vector<int32_t>(WinAnimation + 1, WinAnimation + 10));
    }
    const int32_t W = 0xFFFFFF, R = colour(0.5);
    EXPECT_EQ(seen[0], (std::vector<int32_t>{0, 0, 0, 0, W, 0, 0, 0, 0}));
    EXPECT_EQ(seen[2], (std::vector<int32_t>{0, 0, W, W, W, 0, 0, 0, 0}));
    EXPECT_EQ(seen[3], (std::vector<int32_t>{0, W, W, W, R, 0, 0, 0, 0}));
    EXPECT_EQ(seen[4], (std::vector<int32_t>{W, W, W, R, W, 0, 0, 0, 0}));

    // Phases 2 to 6 on the scripted colours, with a frame saved per phase.
    struct Phase {
      int32_t phase;
      std::vector<double> randoms;
      std::vector<int32_t> after;
    };
    const int32_t c1 = colour(0.0), c2 = colour(0.25), c3 = colour(0.75), c9 = colour(0.99);
    // Slots are preset to 1..9. In phase 2 the new colour enters slot 1 and the rest shift right,
    // dropping 9. Phase 3 drops slot 5 instead. Phase 5 replaces slots 1 and 2, and phase 6 draws
    // all nine. The check on next shows each phase uses exactly its randoms.
    const std::vector<Phase> phases = {
        {2, {0.0}, {c1, 1, 2, 3, 4, 5, 6, 7, 8}},
        {3, {0.0}, {c1, 1, 2, 3, 4, 6, 7, 8, 9}},
        {4, {0.25}, {c2, 1, 2, 3, 4, 5, 6, 7, 8}},
        {5, {0.25, 0.75}, {c2, c3, 3, 4, 5, 6, 7, 8, 9}},
        {6, {0.0, 0.25, 0.75, 0.99, 0.0, 0.25, 0.75, 0.99, 0.0}, {c1, c2, c3, c9, c1, c2, c3, c9, c1}},
    };
    for (const Phase& p : phases) {
      for (int i = 1; i <= 9; ++i) WinAnimation[i] = i;
      WinAnimation[0] = p.phase;
      f.WinAnimationClock[0] = 1002;
      f.WinAnimationClock[1] = 0;
      script = p.randoms;
      next = 0;
      f.tmrGameWon_Timer();
      EXPECT_EQ(std::vector<int32_t>(WinAnimation + 1, WinAnimation + 10), p.after) << p.phase;
      EXPECT_EQ(next, p.randoms.size()) << p.phase;
      forms::testing::imageOf(f.picBoardBuild).save(Out("win_phase_" + std::to_string(p.phase) + ".png"));
    }
    // The frame of phase 2 paints column k in colour k.
    for (int i = 1; i <= 9; ++i) WinAnimation[i] = Palette16[i + 2];
    WinAnimation[0] = 2;
    f.WinAnimationClock[0] = 1002;
    script = {0.0};
    next = 0;
    f.tmrGameWon_Timer();
    const forms::testing::Image frame = forms::testing::imageOf(f.picBoardBuild);
    EXPECT_EQ(frame.pixel(ColumnLeft(3) + 3, RowTop(6) + CellHeight - 4), Palette16[5]);
    // Phase 5 swaps three times after drawing its pair.
    WinAnimation[0] = 5;
    f.WinAnimationClock[1] = 0;
    script = {0.25, 0.75};
    next = 0;
    std::vector<int32_t> pairs;
    for (int i = 0; i < 5; ++i) {
      f.tmrGameWon_Timer();
      pairs.push_back(WinAnimation[1]);
    }
    EXPECT_EQ(pairs, (std::vector<int32_t>{c2, c3, c2, c3, c1})) << "three swaps, then a new pair";

    // Phases wrap from 6 to 0 and move on across midnight.
    WinAnimation[0] = 6;
    now = 86399.5;
    f.WinAnimationClock[0] = 0;
    script = std::vector<double>(30, 0.0);
    next = 0;
    f.tmrGameWon_Timer();
    EXPECT_EQ(f.WinAnimationClock[0], 86400);
    now = 0.75;
    f.tmrGameWon_Timer();
    EXPECT_EQ(WinAnimation[0], 6) << "0.75 s after the noted second";
    now = 2.5;
    f.tmrGameWon_Timer();
    EXPECT_EQ(WinAnimation[0], 0) << "past midnight the phase moves on and wraps";
    EXPECT_EQ(f.tmrGameWon.interval(), 40);

    // Each open handler ends the animation.
    for (forms::Menu* m : {&f.mnuGame, &f.mnuAction, &f.mnuView, &f.mnuTime, &f.mnuHelp}) {
      GameWon();
      forms::testing::chooseMenu(*m);
      EXPECT_FALSE(f.tmrGameWon.enabled()) << m->caption();
    }
    GameWon();
    f.mnuStatistics_Click();
    EXPECT_FALSE(f.tmrGameWon.enabled());
    EXPECT_TRUE(StatisticsFormOpen);
    forms::unload<frmStatistics>();
    // The real random source and a fixed clock are put back for the tests that follow.
    SetAnimationRandomSource(nullptr);
    forms::testing::setClock([] { return forms::testing::LocalTime{{2023, 8, 20}, 3600.25}; });
    GameModified = false;
    CloseMain();
  });
}

TEST_F(ProgramTest, TheViewMenuAndTheWindowsItOpens) {
  forms::testing::RecordingHelpPort help;
  forms::setHelpPort(&help);
  Run(nullptr, [&] {
    frmMain& f = Main();
    // Checks mirror the filter and the link mode whenever the menu opens.
    DigitFilter = Bit[2] | Bit[7];
    StrongLinksMode = 1;
    forms::testing::chooseMenu(f.mnuView);
    for (int i = 0; i <= 9; ++i) EXPECT_EQ(f.mnuGridView(i).checked(), i == 2 || i == 7) << i;
    for (int i = 0; i <= 2; ++i) EXPECT_EQ(f.mnuStrongLinks(i).checked(), i == 1) << i;
    DigitFilter = CandidateMask;
    StrongLinksMode = 5;
    forms::testing::chooseMenu(f.mnuView);
    EXPECT_FALSE(f.mnuGridView(0).checked()) << "never All";
    for (int i = 0; i <= 2; ++i) EXPECT_FALSE(f.mnuStrongLinks(i).checked()) << i;
    forms::testing::chooseMenu(f.mnuStrongLinks(2));
    EXPECT_EQ(StrongLinksMode, 2);

    // Coordinates: on with a margin of 10 gives 28 (the window itself, then through the open
    // configuration window); off keeps it.
    for (bool configureOpen : {false, true}) {
      // Each round starts with coordinates off.
      if (f.mnuViewCoordinates.checked()) f.mnuViewCoordinates_Click();
      EXPECT_FALSE(ShowCoordinates);
      ExtMarginThickness = 10;
      f.Form_Resize();
      const int32_t cell = CellWidth;
      if (configureOpen) forms::form<frmConfigure>().show(0);
      f.mnuViewCoordinates_Click();
      EXPECT_TRUE(ShowCoordinates) << configureOpen;
      EXPECT_TRUE(f.mnuViewCoordinates.checked());
      EXPECT_EQ(ExtMarginThickness, 28) << configureOpen;
      EXPECT_LT(CellWidth, cell) << configureOpen;
      if (configureOpen) {
        EXPECT_EQ(forms::form<frmConfigure>().hsbExtMarginThickness.value(), 28);
      }
      f.mnuViewCoordinates_Click();
      EXPECT_EQ(ExtMarginThickness, 28);
      forms::unload<frmConfigure>();
    }
    // The loop leaves coordinates off, so this turns them on for the screenshot.
    f.mnuViewCoordinates_Click();

    // Coordinates and status line in TextColor on screen.
    ExtMarginThickness = 40;
    f.Form_Resize();
    forms::testing::processEvents();
    const forms::testing::Image shot = forms::testing::grab(f);
    shot.save(Out("coordinates_status.png"));
    const forms::testing::Rect pic = forms::testing::controlRect(f.picBoard);
    // Counts pixels of exactly TextColor inside a rectangle clipped to the screenshot.
    auto inkIn = [&](int x0, int y0, int x1, int y1) {
      int n = 0;
      for (int y = std::max(0, y0); y < std::min(shot.height(), y1); ++y)
        for (int x = std::max(0, x0); x < std::min(shot.width(), x1); ++x) n += shot.pixel(x, y) == TextColor;
      return n;
    };
    EXPECT_GT(inkIn(pic.left + ColumnLeft(5), pic.top - 20, pic.left + ColumnLeft(5) + CellWidth, pic.top), 0)
        << "the column label E";
    EXPECT_GT(inkIn(pic.left - 30, pic.top + RowTop(5), pic.left, pic.top + RowTop(5) + CellHeight), 0)
        << "the row label 5";
    EXPECT_GT(inkIn(pic.left, pic.top + pic.height + 4, pic.left + pic.width, pic.top + pic.height + 24), 0)
        << "the status line";

    // Toolbar: hiding it hides the tips item and the board grows.
    const int32_t height = CellHeight;
    // Hiding the toolbar hides the tips item too and gives the board more height.
    f.mnuViewToolBar_Click();
    EXPECT_FALSE(ToolbarVisible);
    EXPECT_FALSE(f.mnuViewToolTips.visible());
    EXPECT_FALSE(f.picToolbar.visible());
    EXPECT_GT(CellHeight, height);
    f.mnuViewToolBar_Click();
    EXPECT_TRUE(f.mnuViewToolTips.visible());
    EXPECT_EQ(CellHeight, height);
    f.mnuViewToolTips_Click();
    EXPECT_FALSE(ShowToolTips);
    EXPECT_FALSE(f.mnuViewToolTips.checked());
    f.mnuViewToolTips_Click();
    EXPECT_TRUE(ShowToolTips);

    // The windows: Alerts on the Logic page, Print on the Print page, Configure as it was.
    f.mnuAlerts_Click();
    EXPECT_TRUE(ConfigureFormOpen);
    EXPECT_EQ(ConfigTab, 3);
    EXPECT_EQ(forms::form<frmConfigure>().helpContextID(), 208);
    forms::unload<frmConfigure>();
    f.mnuPrint_Click();
    EXPECT_EQ(ConfigTab, 2);
    EXPECT_EQ(forms::form<frmConfigure>().helpContextID(), 206);
    forms::unload<frmConfigure>();
    f.mnuConfigure_Click();
    EXPECT_TRUE(forms::form<frmConfigure>().visible());
    EXPECT_EQ(ConfigTab, 2);
    forms::unload<frmConfigure>();
    f.mnuHelpContents_Click();
    // Help contents makes one request for the program's help file, with command and data 0.
    ASSERT_EQ(help.requests.size(), 1u);
    EXPECT_EQ(help.requests[0].helpFile, AppFolder + "Kestrovan.chm");
    EXPECT_EQ(help.requests[0].command, 0);
    EXPECT_EQ(help.requests[0].data, 0);
    // About is modal: it is closed from the event loop.
    bool aboutShown = false;
    // About is modal, so its check and its OK click run from the event loop while it is shown.
    forms::testing::later([&] {
      aboutShown = forms::loaded<frmAbout>() && forms::form<frmAbout>().visible();
      forms::form<frmAbout>().cmdAboutOK.click();
    });
    f.mnuAbout_Click();
    EXPECT_TRUE(aboutShown);
    GameModified = false;
    CloseMain();
  });
  // Removes the recording help port so later tests do not use it.
  forms::setHelpPort(nullptr);
}

}  // namespace
