// The start-up's rules that need no window: the program folder, the seed, the sound lists.
#include <gtest/gtest.h>

#include <cmath>

#include "mainwindow/startup.h"

namespace {

// One slash is appended only when the path lacks one, the letters keep their case, and the root
// stays a single "/".
TEST(StartupRules, ProgramFolderKeepsItsCaseAndGetsOneSlash) {
  EXPECT_EQ(CNST::ProgramFolderOf("/home/Player/Games/Kestrovan"), "/home/Player/Games/Kestrovan/");
  EXPECT_EQ(CNST::ProgramFolderOf("/opt/KV/"), "/opt/KV/");
  EXPECT_EQ(CNST::ProgramFolderOf("/"), "/");
}

// The expected seed is (30·month + day) · year factor · 100000 plus the seconds rounded to even.
// For example 20 August 2023 gives 260 · 23 · 100000 = 598000000, and 3600.25 s adds 3600. The
// 2100 case is worked out in unsigned 32-bit and wraps to a negative int32_t.
TEST(StartupRules, SeedFromTheDateAndTime) {
  struct Case {
    const char* name;
    int32_t year, month, day;
    float seconds;
    int32_t seed;
    bool overflowed;
  };
  const Case cases[] = {
      {"20 August 2023, year factor 23", 2023, 8, 20, 3600.25f, (30 * 8 + 20) * 23 * 100000 + 3600, false},
      {"1 January 2000, year factor 1", 2000, 1, 1, 0.0f, 31 * 100000, false},
      {"1 January 1990, factor 10", 1990, 1, 1, 10.5f, 310 * 100000 + 10, false},
      {"31 December 2100 wraps negative", 2100, 12, 31, 0.0f, int32_t(uint32_t(391 * 100) * 100000u), false},
      {"zero date, 0.5 s rounds to even", 0, 0, 0, 0.5f, 0, false},
      {"zero date, 1.5 s rounds to even", 0, 0, 0, 1.5f, 2, false},
      {"zero date, late evening", 0, 0, 0, 86399.75f, 86400, false},
      {"a half second rounds to even", 2023, 8, 20, 0.5f, 598000000, false},
      {"21 November 2673 at 06:00 overflows", 2673, 11, 21, 21600.0f, 236223, true},
  };
  for (const Case& c : cases) {
    const CNST::StartupSeed s = CNST::ComputeStartupSeed(c.year, c.month, c.day, c.seconds);
    EXPECT_EQ(s.seed, c.seed) << c.name;
    EXPECT_EQ(s.overflowed, c.overflowed) << c.name;
  }
  // Adding 100 s to the wrapped 2100 product leaves the seed negative.
  EXPECT_LT(CNST::ComputeStartupSeed(2100, 12, 31, 100.0f).seed, 0);
}

// Entry 0 of a sound list holds the count as text and the names follow in the order given, so an
// empty list is just {"0"}. SoundCount reads that count back and gives 0 for a list with no
// entries.
TEST(StartupRules, SoundListsHoldTheirCountFirst) {
  EXPECT_EQ(CNST::MakeSoundList({}), std::vector<std::string>{"0"});
  const std::vector<std::string> three = {"a.alr", "Ring 2.ALR", "z.alr"};
  EXPECT_EQ(CNST::MakeSoundList(three), (std::vector<std::string>{"3", "a.alr", "Ring 2.ALR", "z.alr"}));
  EXPECT_EQ(CNST::SoundCount(CNST::MakeSoundList(three)), 3);
  EXPECT_EQ(CNST::SoundCount({}), 0);
}

// The returned index counts from 1 past the count entry. The preferred name matches regardless of
// case. With no match the result is 1, the first sound. An empty list gives 0 when a name is
// preferred, and the kept index when none is.
TEST(StartupRules, DefaultSoundIsRing2InAnyCaseElseTheFirst) {
  struct Case {
    std::vector<std::string> names;
    const char* preferred;
    int32_t kept, expected;
  };
  const Case cases[] = {
      {{"a.alr", "Ring 2.ALR", "z.alr"}, "ring 2.alr", 0, 2},
      {{"a.alr", "ring 2.alr"}, "ring 2.alr", 0, 2},
      {{"a.alr", "b.alr"}, "ring 2.alr", 0, 1},
      {{}, "ring 2.alr", 0, 0},
      {{}, "", 7, 7},
      {{"x.win", "y.win"}, "", 0, 1},
      {{"ring 2.alr", "RING 2.alr"}, "ring 2.alr", 0, 2},  // the loop keeps the last match
  };
  for (const Case& c : cases)
    EXPECT_EQ(CNST::DefaultSoundIndex(CNST::MakeSoundList(c.names), c.kept, c.preferred), c.expected);
}

}  // namespace
