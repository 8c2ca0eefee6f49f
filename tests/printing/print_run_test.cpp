// The Print button's run: the current game and pages of new games into PDF files and onto the
// recording printer, stops, printer failures and what may happen while a run lets events in.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/generator.h"
#include "engine/settings.h"
#include "engine/solver.h"
#include "engine/technique.h"
#include "forms/application.h"
#include "forms/printer.h"
#include "forms/runtime_error.h"
#include "forms/testing/driver.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/main_window_host.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/startup.h"
#include "print_fixture.h"
#include "printing/print_board.h"

namespace prtest {
namespace {

using namespace CNST;
namespace ft = forms::testing;
namespace fs = std::filesystem;

// Message boxes answered from a script, with a look at the game at each question.
class WatchedDialogs : public ft::ScriptedDialogs {
 public:
  // Called with the prompt before the scripted answer goes back, so a test can check the game at
  // the moment the box appears.
  std::function<void(const std::string&)> atBox;
  int msgBox(const std::string& prompt, int flags, const std::optional<std::string>& title) override {
    if (atBox) atBox(prompt);
    return ScriptedDialogs::msgBox(prompt, flags, title);
  }
};

// The stop question is a Yes/No question whose default button is the second one, No.
const char* const StopQuestion = "Would you like to stop searching?";
constexpr int StopFlags = forms::vbYesNo | forms::vbQuestion | forms::vbDefaultButton2;

class PrintRun : public PrintTest {
 protected:
  void SetUp() override {
    PrintTest::SetUp();
    // Sizing, solve logic and pencil-mark options are off, and only Easy is wanted, so every
    // generated game is rated Easy and prints the word Easy.
    PrintAspect = PrintFullPage = PrintCenter = false;
    FillPMs = ApplySolveLogic = false;
    WantedLevels = Bit[LevelEasy];
  }
  void TearDown() override {
    // The hooks are cleared before the base tear-down, so the print run never calls an engine
    // member after this fixture is gone.
    SetPrintEngineHooks(nullptr);
    PrintTest::TearDown();
  }
  // The Print page set for new games.
  frmConfigure& NewGames(int pages, int perPageIndex, bool solutions) {
    // In these tests, list index 1 gives two games a page, 3 gives four and 6 gives twelve.
    frmConfigure& f = Open(TabPrint);
    f.optPrintGame(1).setValue(true);
    f.txtNumPages.setText(std::to_string(pages));
    f.cmbGamesPerPage.setListIndex(perPageIndex);
    f.chkIncludeSolutions.setValue(solutions ? 1 : 0);
    return f;
  }
  static void ClickPrint(frmConfigure& f) {
    // The click lands at (5, 5), inside the button, and the event pass after it lets what the
    // click started be handled before the test checks anything.
    ft::click(f.cmdPrint, 5, 5);
    ft::processEvents();
  }
  void UseScripted() { SetPrintEngineHooks(&engine_); }
  void UseRealEngine(int32_t seed) {
    // The engine runs through the main window's host, and the seed makes each case generate the
    // same games on every run.
    SetHost(&TheMainWindowHost());
    TheMainWindowHost().SeedRandom(seed);
  }
  // The pages a record makes: breaks taken by a later drawing, and the last page.
  static int RecordedPages(const std::vector<forms::SurfaceCall>& calls) {
    // A page is counted only when a break follows some drawing, plus one for drawing after the
    // last break; endDoc and killDoc are not drawing. For print, newPage, newPage, print, endDoc
    // the count is 1 + 1 = 2.
    int pages = 0;
    bool drawn = false;
    for (const auto& c : calls) {
      if (c.name == "newPage") {
        if (drawn) ++pages;
        drawn = false;
      } else if (c.name != "endDoc" && c.name != "killDoc") {
        drawn = true;
      }
    }
    return pages + (drawn ? 1 : 0);
  }
  static std::vector<std::string> Labels(const std::vector<forms::SurfaceCall>& calls) {
    std::vector<std::string> out;
    for (const auto& c : calls)
      if (c.name == "print" && c.text.rfind("Game #", 0) == 0) out.push_back(c.text);
    return out;
  }
  static int Count(const std::vector<forms::SurfaceCall>& calls, const std::string& name) {
    return int(std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.name == name; }));
  }
  // The "#n" words of a PDF page, in reading order (rows top to bottom, left to right).
  static std::vector<std::string> Numbers(const std::vector<Word>& words, int page) {
    std::vector<const Word*> marks;
    for (const Word& w : words)
      if (w.page == page && w.text.rfind('#', 0) == 0) marks.push_back(&w);
    // Words whose yMax values are within 2 points are read as one row and ordered left to right;
    // otherwise the higher word, the one with smaller yMax, comes first.
    std::sort(marks.begin(), marks.end(), [](const Word* a, const Word* b) {
      if (std::abs(a->yMax - b->yMax) > 2) return a->yMax < b->yMax;
      return a->xMin < b->xMin;
    });
    std::vector<std::string> out;
    for (const Word* w : marks) out.push_back(w->text);
    return out;
  }
  static std::vector<std::string> Range(int from, int to) {
    std::vector<std::string> out;
    // Range(3, 5) gives #3, #4, #5, and from greater than to gives an empty list.
    for (int i = from; i <= to; ++i) out.push_back("#" + std::to_string(i));
    return out;
  }

  ScriptedEngine engine_;
  WatchedDialogs boxes_;
};

// --- The current game ---

TEST_F(PrintRun, TheCurrentGameAtFourInchesMakesOnePage) {
  // The played game is Medium, and its base puzzle has 30 givens, which gives the "30" checked
  // below.
  PlayedGame();
  PrintWidth = PrintHeight = 4;
  PrintLeft = PrintTop = 0;
  frmConfigure& f = Open(TabPrint);
  ClickPrint(f);
  const std::vector<std::string> pdfs = Pdfs();
  ASSERT_EQ(pdfs.size(), 1u);
  const std::string pdf = pdfs[0];
  EXPECT_NE(fs::path(pdf).filename().string().find("Kestrovan print "), std::string::npos);
  EXPECT_EQ(PageCount(pdf), 1);
  // A 612 by 792 point page is 8.5 by 11 inches.
  EXPECT_NE(Shell("pdfinfo " + Quoted(pdf)).find("612 x 792 pts"), std::string::npos);
  // The board spans 400 pixels at 100 dpi from the printable area's corner (25, 25).
  const std::string png = (root_ / "page").string();
  // At 100 dpi, a 4 inch board is 400 pixels wide starting at 25, so columns 24 and 426 must be
  // white while 26 and 423 fall on the board.
  Shell("pdftoppm -r 100 -png -singlefile " + Quoted(pdf) + " " + Quoted(png));
  forms::ImageSurface page;
  ASSERT_TRUE(page.loadPicture(png + ".png"));
  EXPECT_EQ(page.point(24, 200), 0xFFFFFF);
  EXPECT_EQ(page.point(200, 24), 0xFFFFFF);
  EXPECT_EQ(page.point(426, 200), 0xFFFFFF);
  EXPECT_EQ(page.point(200, 426), 0xFFFFFF);
  EXPECT_NE(page.point(26, 200), 0xFFFFFF);
  EXPECT_NE(page.point(200, 423), 0xFFFFFF);
  forms::ImageSurface& board = main_->picBoardBuild;
  const int bw = board.width(), bh = board.height();
  // Each box's centre, or the nearest point of plain colour to it (digits have soft edges).
  auto plain = [&](int x, int y) {
    // A point counts as plain when the 7 by 7 square around it has a single colour.
    for (int dy = -3; dy <= 3; ++dy)
      for (int dx = -3; dx <= 3; ++dx)
        if (board.point(x + dx, y + dy) != board.point(x, y)) return false;
    return true;
  };
  for (int i = 0; i < 3; ++i)
    for (int j = 0; j < 3; ++j) {
      // Box centres are at odd sixths of the board: bw / 6, bw / 2 and 5bw / 6.
      int bx = (2 * i + 1) * bw / 6, by = (2 * j + 1) * bh / 6;
      // Step s adds s when even and subtracts it when odd, so x visits bx, bx − 1, bx + 1, bx − 2,
      // bx + 2 and so on, up to 20 pixels either way.
      for (int step = 0; step < 40 && !plain(bx, by); ++step) bx += step % 2 ? -step : step;
      ASSERT_TRUE(plain(bx, by)) << i << "," << j;
      const int32_t want = board.point(bx, by);
      // The board pixel is scaled to the 400 pixel print and moved by the 25 pixel margin.
      const int32_t got = page.point(25 + bx * 400 / bw, 25 + by * 400 / bh);
      // Each of the three colour bytes must come within 4, which allows for the resampling when
      // the PDF is rendered.
      for (int shift = 0; shift <= 16; shift += 8)
        EXPECT_NEAR((got >> shift) & 0xFF, (want >> shift) & 0xFF, 4) << i << "," << j;
    }
  // The level word under the left corner, the count ending at the right edge.
  const std::vector<Word> words = Words(pdf);
  ASSERT_GE(words.size(), 4u);
  EXPECT_EQ(words[0].text, "Medium");
  // 18 points is the margin. The 4 inch board is 288 points, so the level word starts below y =
  // 306 and the count ends at x = 18 + 288 = 306.
  EXPECT_NEAR(words[0].xMin, 18, 1);
  EXPECT_NEAR(words[0].yMin, 18 + 288, 3);
  EXPECT_EQ(words.back().text, "30");
  EXPECT_NEAR(words.back().xMax, 306, 1);
  EXPECT_EQ(Lines(words, 1), std::vector<std::string>{"Medium # given cells: 30"});
  EXPECT_FALSE(PrintRunActive);
}

TEST_F(PrintRun, ANarrowBoardPrintsTheLevelWordAloneAndAnUnratedGameSaysNone) {
  // A board one inch wide has room only for the level word, and level 0 prints as None.
  PrintWidth = PrintHeight = 1;
  GameLevel = 0;
  frmConfigure& f = Open(TabPrint);
  ClickPrint(f);
  ASSERT_EQ(Pdfs().size(), 1u);
  EXPECT_EQ(Lines(Words(Pdfs()[0]), 1), std::vector<std::string>{"None"});
  // A level outside 0..7 prints as None too; each print is a new file.
  GameLevel = 12;
  ClickPrint(f);
  ASSERT_EQ(Pdfs().size(), 2u);
  EXPECT_EQ(Lines(Words(Pdfs()[1]), 1), std::vector<std::string>{"None"});
}

TEST_F(PrintRun, NoSizeNoPrintAndNoMessage) {
  frmConfigure& f = Open(TabPrint);
  // A zero, empty, lone minus or negative width each ends the click with no file and no box.
  for (const char* text : {"0", "", "-", "-2"}) {
    f.txtPrintWidth.setText(text);
    ClickPrint(f);
  }
  EXPECT_TRUE(Pdfs().empty());
  EXPECT_TRUE(boxes_.calls().empty());
}

TEST_F(PrintRun, TheCurrentGameOnTheRecordingPrinter) {
  std::vector<forms::SurfaceCall> calls;
  ft::recordPrinterCalls(&calls, false);
  PrintWidth = 4;
  PrintHeight = 3;
  PrintLeft = 1;
  PrintTop = -0.5;
  GameLevel = LevelHard;
  frmConfigure& f = Open(TabPrint);
  ClickPrint(f);
  EXPECT_TRUE(Pdfs().empty());
  ASSERT_EQ(Count(calls, "stretchBlt"), 1);
  // Run units are 600 per inch. Left 1 becomes 600, top −0.5 becomes −300 and is not clamped, and
  // 4 by 3 inches becomes 2400 by 1800, copied from the whole board picture.
  const std::vector<double> copy{600, -300, 2400, 1800, 0, 0,
                                 double(main_->picBoardBuild.width()),
                                 double(main_->picBoardBuild.height())};
  for (const auto& c : calls) {
    if (c.name == "stretchBlt") {
      EXPECT_EQ(c.args, copy);
    }
  }
  // The font name and transparent text, never a size or a colour of the run's own.
  for (const auto& c : calls)
    if (c.name == "print") {
      EXPECT_EQ(c.state.fontName, "Arial");
      EXPECT_TRUE(c.state.fontTransparent);
      EXPECT_EQ(c.state.fontSize, 10);
      EXPECT_EQ(c.state.foreColor, 0);
    }
  EXPECT_EQ(calls.back().name, "endDoc");
  // The printer's scale mode is set back to twips once the run ends.
  EXPECT_EQ(forms::Printer().scaleMode(), forms::ScaleTwips);
}

// --- New games with the real engine ---

TEST_F(PrintRun, RealRunsToPdf) {
  struct Case {
    int pages, index;
    bool solutions;
    int pdfPages;
  };
  // Solutions go 24 to a page. For example, 2 pages of 4 games make 8 solutions on 1 page, 3 PDF
  // pages in all, and 3 pages of 12 make 36 solutions on 2 pages, 5 in all.
  const Case cases[] = {{1, 0, false, 1}, {2, 3, true, 3}, {2, 6, true, 3}, {3, 6, true, 5}};
  int32_t seed = 11;
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.pages << " pages, index " << c.index);
    PlayedGame();
    // The run must leave the played game exactly as it found it, word for word.
    const GameState before = Snapshot();
    UseRealEngine(seed++);
    frmConfigure& f = NewGames(c.pages, c.index, c.solutions);
    ClickPrint(f);
    EXPECT_FALSE(PrintRunActive);
    EXPECT_FALSE(f.Busy);
    EXPECT_TRUE(Snapshot() == before);
    ASSERT_EQ(Pdfs().size(), 1u);
    const std::string pdf = Pdfs()[0];
    EXPECT_EQ(PageCount(pdf), c.pdfPages);
    const std::vector<Word> words = Words(pdf);
    const int perPage = GamesPerPage(c.index), games = c.pages * perPage;
    for (int p = 1; p <= c.pages; ++p)
      EXPECT_EQ(Numbers(words, p), Range((p - 1) * perPage + 1, p * perPage)) << "page " << p;
    if (c.solutions) {
      // Solution page p holds #(p − pages − 1) × 24 + 1 to the smaller of games and (p − pages) ×
      // 24, so with 36 games page 4 holds #1–#24 and page 5 holds #25–#36.
      for (int p = c.pages + 1; p <= c.pdfPages; ++p)
        EXPECT_EQ(Numbers(words, p), Range((p - c.pages - 1) * 24 + 1, std::min(games, (p - c.pages) * 24)));
    }
    // Level words under the left corners, labels ending at the right edges of the slots.
    const PageSlots slots = PageSlotLayout(4800, 6300, c.index);
    int easy = 0;
    for (const Word& w : words) {
      if (w.page > c.pages) continue;
      if (w.text == "Easy") {
        ++easy;
        // The nth Easy word, counted from 0, sits in slot n mod perPage, which assumes the words
        // come in slot order: with four a page, the sixth word takes slot 5 − 4 = 1.
        const double left = 18 + slots.slotX(easy - 1 - ((easy - 1) / perPage) * perPage) * 72.0 / 600;
        EXPECT_NEAR(w.xMin, left, 1.5) << "level word " << easy;
      }
      if (w.text.rfind('#', 0) == 0) {
        const int n = std::stoi(w.text.substr(1)) - 1;
        const int i = n % perPage;
        // "#n" sits in slot (n − 1) mod perPage and ends at the slot's right edge, slotX + s.
        EXPECT_NEAR(w.xMax, 18 + (slots.slotX(i) + slots.s) * 72.0 / 600, 1.5) << w.text;
      }
    }
    // Every game is Easy, because Easy is the only wanted level.
    EXPECT_EQ(easy, games);
    fs::remove(pdf);
    FreshWindows();
  }
}

// --- New games on the recording printer with the scripted engine ---

TEST_F(PrintRun, NinetyNinePagesOfTwelveWithSolutions) {
  std::vector<forms::SurfaceCall> calls;
  ft::recordPrinterCalls(&calls, false);
  UseScripted();
  frmConfigure& f = NewGames(99, 6, true);
  ClickPrint(f);
  // 99 pages × 12 games = 1188 games. The solutions take 1188 / 24 = 49.5, so 50 pages, which
  // makes 149 pages.
  EXPECT_EQ(engine_.generated, 1188);
  EXPECT_EQ(RecordedPages(calls), 149);
  const std::vector<std::string> labels = Labels(calls);
  // Each game has a label on its game page and another on a solution page, so label 1187, counting
  // from 0, is the last game label and the list also ends with #1188.
  ASSERT_EQ(labels.size(), 2u * 1188);
  EXPECT_EQ(labels[1187], "Game #1188");
  EXPECT_EQ(labels.back(), "Game #1188");
  EXPECT_EQ(Count(calls, "stretchBlt"), 2 * 1188);
  // Each page begins with a blank line, and the last (half-full) page gets no break after it.
  EXPECT_EQ(Count(calls, "newPage"), 148);
  EXPECT_EQ(calls.back().name, "endDoc");
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(PrintRun, SolutionSlotKIsTheRenderOfGameKsSolution) {
  std::vector<forms::SurfaceCall> calls;
  ft::recordPrinterCalls(&calls, false);
  UseScripted();
  frmConfigure& f = NewGames(2, 3, true);
  ClickPrint(f);
  std::vector<std::string> digests;
  for (const auto& c : calls)
    if (c.name == "stretchBlt") digests.push_back(c.text);
  // 2 pages of 4 games give 8 game boards followed by 8 solution boards.
  ASSERT_EQ(digests.size(), 16u);
  // Game k again, as its solution board, rendered by hand.
  ScriptedEngine again;
  for (int k = 1; k <= 8; ++k) {
    again.GenerateNewGame();
    for (int c = 1; c <= 9; ++c)
      for (int r = 1; r <= 9; ++r) {
        const uint32_t w = uint32_t(Cells[c][r]);
        // Moves the solution bits, 11–19 (mask 0xFF800), down by 10 into the candidate bits, 1–9
        // (mask 0x3FE), and keeps every other bit. A cell whose solution is 5 goes from bit 15 to
        // bit 5.
        Cells[c][r] = int32_t((w & ~0x3FEu) | ((w & 0xFF800u) >> 10));
      }
    DrawPrintBoard(true);
    // Solution k is board 7 + k and game k is board k − 1, counting from 0, and the two must
    // differ.
    EXPECT_EQ(digests[size_t(7 + k)], ft::imageDigest(main_->picPrint)) << k;
    EXPECT_NE(digests[size_t(7 + k)], digests[size_t(k - 1)]) << k;
  }
  const std::vector<std::string> labels = Labels(calls);
  // Eight game labels come first, so label 8 is the first solution label. The run fills 2 game
  // pages and 1 solution page.
  EXPECT_EQ(labels[8], "Game #1");
  EXPECT_EQ(RecordedPages(calls), 3);
}

TEST_F(PrintRun, ZeroPagesGivesTheMessageAndNothingElse) {
  UseScripted();
  // "0", an empty field, "-5" and "0.4" all count as no pages. Each click shows the message, which
  // is answered with OK, and the engine is never called.
  for (const char* text : {"0", "", "-5", "0.4"}) {
    frmConfigure& f = NewGames(1, 0, true);
    f.txtNumPages.setText(text);
    boxes_.answer(forms::vbOK);
    ClickPrint(f);
    EXPECT_FALSE(PrintRunActive) << text;
    EXPECT_FALSE(f.Busy) << text;
  }
  ASSERT_EQ(boxes_.calls().size(), 4u);
  EXPECT_EQ(boxes_.calls()[0].prompt, "Please enter the number of pages you'd like to print.");
  EXPECT_EQ(boxes_.calls()[0].flags, forms::vbOKOnly);
  EXPECT_EQ(engine_.calls, 0);
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(PrintRun, TheBannerStandsOnThePreviewDuringTheRun) {
  UseScripted();
  frmConfigure& f = NewGames(1, 0, false);
  bool bannerSeen = false, sampleNow = false;
  engine_.during = [&](int, const char*) {
    EXPECT_TRUE(PrintRunActive);
    // A repaint during the run keeps the banner, never a sample of the half-made board.
    f.picPrintPreview.refresh();
    ft::processEvents();
    const ft::Image shot = ft::imageOf(f.picPrintPreview);
    SaveGrab("preview_searching", f.picPrintPreview);
    forms::PictureBox& p = f.picPrintPreview;
    // The banner is the text " Searching " centred in the preview.
    const double tw = p.textWidth(" Searching "), th = p.textHeight(" Searching ");
    const int x0 = int(std::nearbyint(p.scaleWidth() - tw)) / 2;
    const int y0 = int(std::nearbyint(p.scaleHeight() - th)) / 2;
    // Expects a black band from 1 to 10 pixels outside the text box on both corners, white beyond
    // it, and white at the text box's own corner.
    bannerSeen = shot.pixel(x0 - 10, y0 - 10) == 0 && shot.pixel(x0 - 11, y0 - 11) == 0xFFFFFF &&
                 shot.pixel(x0 - 1, y0 - 1) == 0 && shot.pixel(x0, y0) == 0xFFFFFF &&
                 shot.pixel(x0 + int(tw) + 10, y0 + int(th) + 10) == 0 &&
                 shot.pixel(x0 + int(tw) + 11, y0 + int(th) + 11) == 0xFFFFFF;
  };
  ClickPrint(f);
  EXPECT_TRUE(bannerSeen);
  // Afterwards the sample page is back.
  const ft::Image shot = ft::imageOf(f.picPrintPreview);
  const PageSlots p = PageSlotLayout(shot.width(), shot.height(), 0);
  // The centre of the first slot has the unknown-cell colour again, which means the sample page
  // has been drawn.
  sampleNow = shot.pixel(p.slotX(0) + p.s / 2, p.slotY(0) + p.s / 2) == Colors[ColorUnknownCells];
  EXPECT_TRUE(sampleNow);
}

// --- Stops ---

TEST_F(PrintRun, AYesFromPrintStopsARealGeneration) {
  PlayedGame();
  const GameState before = Snapshot();
  UseRealEngine(5);
  WantedLevels = 0;  // no wanted level: the generator searches until stopped
  frmConfigure& f = NewGames(1, 0, true);
  // The first Print click during the run gets No and the search goes on; the second gets Yes and
  // the run stops.
  boxes_.answer(forms::vbNo).answer(forms::vbYes);
  int clicks = 0;
  ft::Ticker clicker(20, [&] {
    if (PrintRunActive && clicks < 2) {
      ++clicks;
      ft::click(f.cmdPrint, 5, 5);
    }
  });
  ClickPrint(f);
  clicker.stop();
  EXPECT_EQ(clicks, 2);
  ASSERT_EQ(boxes_.calls().size(), 2u);
  EXPECT_EQ(boxes_.calls()[1].prompt, StopQuestion);
  EXPECT_EQ(boxes_.calls()[1].flags, StopFlags);
  EXPECT_FALSE(boxes_.calls()[1].title.has_value());
  // The stop leaves the played game as it was and no finished page, so no file is made.
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_FALSE(PrintRunActive);
  EXPECT_FALSE(f.Busy);
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(PrintRun, AYesStopsWhileApplyingTheSolveLogic) {
  PlayedGame();
  const GameState before = Snapshot();
  UseRealEngine(9);
  // Trial and error solves every puzzle outright: each is dropped, the run goes on until stopped.
  ApplySolveLogic = true;
  SolveTechniques = TechTrialAndError | Bit[1] | Bit[2];
  frmConfigure& f = NewGames(1, 0, false);
  // The single click during the run is answered Yes.
  boxes_.answer(forms::vbYes);
  bool asked = false;
  ft::Ticker clicker(30, [&] {
    if (PrintRunActive && !asked) {
      asked = true;
      ft::click(f.cmdPrint, 5, 5);
    }
  });
  ClickPrint(f);
  EXPECT_TRUE(asked);
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_TRUE(Pdfs().empty());
}

TEST_F(PrintRun, StopsAtEachEngineCallRestoreTheGameWordForWord) {
  struct Case {
    int stopAt;  // the engine call that sees the stop
    const char* how;
    int pdfPages;  // -1: no file
  };
  // With ApplySolveLogic, each game takes a generation and a solve: call 2k-1 and 2k.
  // Three pages of two: a stop on page 3 prints the two finished pages and the page begun.
  // clang-format off
  const Case cases[] = {{1, "print", -1}, {2, "print", -1}, {3, "main", 1},
                        {4, "scripted", 1}, {9, "scripted", 3}, {10, "print", 3}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "stop at call " << c.stopAt << " by " << c.how);
    PlayedGame();
    const GameState before = Snapshot();
    ScriptedEngine engine;
    SetPrintEngineHooks(&engine);
    ApplySolveLogic = true;
    frmConfigure& f = NewGames(3, 1, true);
    const std::string how = c.how;
    // A stop by the scripted engine clears SearchRunning directly and asks nothing, so no answer
    // is queued for it.
    if (how != "scripted") boxes_.answer(forms::vbYes);
    engine.during = [&](int n, const char*) {
      if (n != c.stopAt) return;
      // "print" clicks Print again and "main" asks through the main window; both get the queued
      // Yes to the stop question.
      if (how == "print") {
        // Check the pdfPages values against the case table: a stop at call 1 or 2 leaves no file,
        // calls 3–4 give 1 page, and calls 9–10 give 3 pages.
        ft::click(f.cmdPrint, 5, 5);
        ft::processEvents();
      } else if (how == "main") {
        main_->QueryStopSearch();
      } else {
        SearchRunning = false;
      }
    };
    ClickPrint(f);
    EXPECT_TRUE(Snapshot() == before);
    EXPECT_FALSE(PrintRunActive);
    EXPECT_FALSE(f.Busy);
    const std::vector<std::string> pdfs = Pdfs();
    if (c.pdfPages < 0) {
      EXPECT_TRUE(pdfs.empty());
    } else {
      ASSERT_EQ(pdfs.size(), 1u);
      EXPECT_EQ(PageCount(pdfs[0]), c.pdfPages);
      fs::remove(pdfs[0]);
    }
    SetPrintEngineHooks(nullptr);
    FreshWindows();
  }
}

TEST_F(PrintRun, TheNextPrintAfterAStopStartsANewDocument) {
  std::vector<forms::SurfaceCall> calls;
  ft::recordPrinterCalls(&calls, false);
  UseScripted();
  frmConfigure& f = NewGames(1, 3, false);
  // Four games a page. Call 2, the second generation, sees the stop.
  engine_.during = [&](int n, const char*) {
    if (n == 2) SearchRunning = false;
  };
  ClickPrint(f);
  EXPECT_EQ(calls.back().name, "endDoc");
  const size_t first = calls.size();
  engine_.during = nullptr;
  ClickPrint(f);
  // The second run begins a new document with its opening blank line, and its games are numbered
  // from #1 again.
  EXPECT_EQ(calls[first].name, "print");
  EXPECT_EQ(calls[first].text, " ");
  EXPECT_EQ(Labels(std::vector<forms::SurfaceCall>(calls.begin() + long(first), calls.end())),
            (std::vector<std::string>{"Game #1", "Game #2", "Game #3", "Game #4"}));
}

// --- Printer failures ---

TEST_F(PrintRun, PrinterFailuresAreReportedAfterTheRestore) {
  struct Case {
    const char* where;
    int call;  // the failing printer call of the run, 0 for an unwritable folder
  };
  // A run of one page of two games: " ", two boards with two texts each, the break, the end.
  // clang-format off
  const Case cases[] = {{"first drawing", 1}, {"second board", 5}, {"page break", 8},
                        {"end of document", 9}, {"unwritable folder", 0}};
  // clang-format on
  for (const Case& c : cases) {
    SCOPED_TRACE(c.where);
    PlayedGame();
    const GameState before = Snapshot();
    ScriptedEngine engine;
    SetPrintEngineHooks(&engine);
    frmConfigure& f = NewGames(1, 1, false);
    if (c.call > 0) {
      ft::failPrinterCall(c.call);
    } else {
      // A plain file named "not a folder" makes any folder below it impossible to create.
      std::ofstream(root_ / "not a folder") << "x";
      ft::setPdfFolder((root_ / "not a folder" / "pdf").string());
    }
    LastErrorText.clear();
    bool restoredAtBox = false;
    // The check runs at the moment the error box shows, so it holds only if the game is restored
    // and the run is over before the report.
    boxes_.atBox = [&](const std::string&) {
      restoredAtBox = Snapshot() == before && !PrintRunActive;
    };
    boxes_.answer(forms::vbOK);
    ClickPrint(f);
    boxes_.atBox = nullptr;
    ASSERT_FALSE(boxes_.calls().empty());
    const auto& box = boxes_.calls().back();
    EXPECT_EQ(box.prompt, "Unable to print.\r\r" + forms::errorDescription(482));
    EXPECT_EQ(box.flags, forms::vbExclamation);
    EXPECT_FALSE(box.title.has_value());
    EXPECT_TRUE(restoredAtBox);
    // The error log names the error number and the place the printer call failed.
    EXPECT_NE(LastErrorText.find("Error #482"), std::string::npos);
    EXPECT_NE(LastErrorText.find(PrintFailurePlace), std::string::npos);
    EXPECT_TRUE(Pdfs().empty());
    EXPECT_EQ(forms::Printer().scaleMode(), forms::ScaleTwips);
    // The next print works.
    ft::failPrinterCall(0);
    ft::setPdfFolder(pdfFolder_.string());
    ClickPrint(f);
    EXPECT_EQ(Pdfs().size(), 1u);
    for (const std::string& p : Pdfs()) fs::remove(p);
    SetPrintEngineHooks(nullptr);
    FreshWindows();
  }
}

TEST_F(PrintRun, ACurrentGameFailureLeavesNoFile) {
  frmConfigure& f = Open(TabPrint);
  // Each run fails at a different printer call of the current-game print, and none of them may
  // leave a file behind.
  for (int call : {1, 2, 4}) {
    ft::failPrinterCall(call);
    boxes_.answer(forms::vbOK);
    ClickPrint(f);
    EXPECT_TRUE(Pdfs().empty()) << call;
  }
  ASSERT_EQ(boxes_.calls().size(), 3u);
  EXPECT_EQ(boxes_.calls()[0].prompt, "Unable to print.\r\r" + forms::errorDescription(482));
  // The print after the failed ones makes exactly one file.
  ClickPrint(f);
  EXPECT_EQ(Pdfs().size(), 1u);
}

// --- What may happen while a run lets events in ---

TEST_F(PrintRun, TheSolutionsBoxIsReadOnceBeforeTheSolutionPages) {
  for (bool tickedAtStart : {false, true}) {
    std::vector<forms::SurfaceCall> calls;
    ft::recordPrinterCalls(&calls, false);
    ScriptedEngine engine;
    SetPrintEngineHooks(&engine);
    frmConfigure& f = NewGames(1, 3, tickedAtStart);
    engine.during = [&](int n, const char*) {
      // Call 3 falls in the third of the four games, so the box is toggled in the middle of the
      // run.
      if (n == 3) {
        ft::click(f.chkIncludeSolutions, 4, 4);
        ft::processEvents();
      }
    };
    ClickPrint(f);
    // Every game's solution is kept, so the box as it stands at the end decides.
    EXPECT_EQ(Labels(calls).size(), tickedAtStart ? 4u : 8u);
    // PrintSolutions ends up holding the toggled value.
    EXPECT_EQ(PrintSolutions, !tickedAtStart);
    SetPrintEngineHooks(nullptr);
    ft::recordPrinterCalls(nullptr, true);
    FreshWindows();
  }
}

TEST_F(PrintRun, ASolvedPuzzleIsDroppedAndTheNumberingStaysContinuous) {
  std::vector<forms::SurfaceCall> calls;
  ft::recordPrinterCalls(&calls, false);
  UseScripted();
  ApplySolveLogic = true;
  // Game 1 stays unsolved and game 2 is solved and dropped; later solves run past the script and
  // answer unsolved, so 5 generations give the 4 games.
  engine_.solveResults = {SolveResultUnsolved, SolveResultSolved};
  PlayedGame();
  const GameState before = Snapshot();
  frmConfigure& f = NewGames(1, 3, false);
  ClickPrint(f);
  EXPECT_EQ(engine_.generated, 5);
  EXPECT_EQ(Labels(calls), (std::vector<std::string>{"Game #1", "Game #2", "Game #3", "Game #4"}));
  EXPECT_TRUE(Snapshot() == before);
}

TEST_F(PrintRun, PrintDoesNothingWhileTheMainWindowSearches) {
  frmConfigure& f = Open(TabPrint);
  for (bool current : {true, false}) {
    f.optPrintGame(current ? 0 : 1).setValue(true);
    // A search running in the main window makes the click do nothing for both print options.
    SearchRunning = true;
    ClickPrint(f);
    SearchRunning = false;
  }
  EXPECT_TRUE(boxes_.calls().empty());
  EXPECT_TRUE(Pdfs().empty());
  EXPECT_FALSE(PrintRunActive);
}

TEST_F(PrintRun, TheCloseBoxDuringARun) {
  for (int answer : {forms::vbNo, forms::vbYes}) {
    SCOPED_TRACE(answer == forms::vbYes ? "Yes" : "No");
    ScriptedEngine engine;
    SetPrintEngineHooks(&engine);
    frmConfigure& f = NewGames(1, 1, false);
    boxes_.answer(answer);
    bool loadedAfterClose = false;
    engine.during = [&](int n, const char*) {
      if (n != 1) return;
      // The close happens during the first generation. The form is checked while the stop question
      // is open, so it must still be loaded and open at that point.
      ft::closeByCloseBox(f);
      ft::processEvents();
      loadedAfterClose = forms::loaded<frmConfigure>() && ConfigureFormOpen;
    };
    ClickPrint(f);
    EXPECT_TRUE(loadedAfterClose);
    EXPECT_EQ(boxes_.calls().back().prompt, StopQuestion);
    EXPECT_FALSE(PrintRunActive);
    ft::processEvents();
    // Yes stops the run before any game is made and lets the form close. No lets the run make its
    // 2 games and a file, and the form stays open.
    if (answer == forms::vbYes) {
      EXPECT_EQ(engine.generated, 0);
      EXPECT_FALSE(ConfigureFormOpen);
    } else {
      EXPECT_EQ(engine.generated, 2);
      EXPECT_TRUE(ConfigureFormOpen);
      EXPECT_EQ(Pdfs().size(), 1u);
    }
    for (const std::string& p : Pdfs()) fs::remove(p);
    SetPrintEngineHooks(nullptr);
    FreshWindows();
  }
}

TEST_F(PrintRun, ClosingTheMainWindowDuringARunRestoresFirst) {
  PlayedGame();
  const GameState before = Snapshot();
  UseScripted();
  frmConfigure& f = NewGames(3, 1, true);
  bool restoredAtQuestion = false;
  boxes_.atBox = [&](const std::string&) { restoredAtQuestion = Snapshot() == before && !PrintRunActive; };
  boxes_.answer(forms::vbNo);  // the save question, once the run is over
  engine_.during = [&](int n, const char*) {
    // Call 2 sees the close, so only the first game was generated.
    if (n == 2) ft::closeByCloseBox(*main_);
  };
  ClickPrint(f);
  EXPECT_EQ(engine_.generated, 1);
  EXPECT_TRUE(Snapshot() == before);
  // The program ends after the No to the save question, and the settings file config.sdu is
  // written to AppFolder on the way out.
  ASSERT_TRUE(ft::waitUntil([] { return forms::ended(); }));
  EXPECT_TRUE(restoredAtQuestion);
  EXPECT_TRUE(fs::exists(fs::path(AppFolder) / "config.sdu"));
}

// A close from the window manager stops the run like a stop; once the close is cancelled the
// program goes on with the game as before, and nothing of the stopped run is printed, though a
// page was finished (a stop of the player's prints that page).
TEST_F(PrintRun, ACloseOfTheMainWindowCancelledDuringARunPrintsNothingAndKeepsTheGame) {
  PlayedGame();
  const GameState before = Snapshot();
  UseScripted();
  frmConfigure& f = NewGames(3, 1, true);
  boxes_.answer(forms::vbCancel);  // the save question, once the run is over
  engine_.during = [&](int n, const char*) {
    if (n == 3) ft::closeByWindowManager(*main_);
  };
  ClickPrint(f);
  EXPECT_EQ(engine_.generated, 2) << "page 1 was finished";
  // Wait until the save question has been answered Cancel and the main window has dropped its
  // pending close.
  ASSERT_TRUE(ft::waitUntil([&] { return boxes_.calls().size() == 1u && !main_->ClosePending; }));
  ft::processEvents();
  EXPECT_FALSE(forms::ended());
  EXPECT_EQ(boxes_.calls()[0].prompt, "Would you like to save this game first?");
  EXPECT_TRUE(Snapshot() == before);
  EXPECT_FALSE(PrintRunActive);
  EXPECT_FALSE(f.Busy);
  EXPECT_TRUE(Pdfs().empty());
}

}  // namespace
}  // namespace prtest
