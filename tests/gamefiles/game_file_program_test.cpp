// The game-file procedures in the whole program: loads that are rejected change nothing, a
// passing file starts as a loaded game, free text starts a new puzzle, saves by name, and
// failed saves that lose nothing.
#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/cells.h"
#include "engine/settings.h"
#include "forms/dialogs.h"
#include "forms/environment.h"
#include "forms/testing/driver.h"
#include "forms/testing/testing.h"
#include "gamefiles/frm_file.h"
#include "gamefiles/codec/game_file_codec.h"
#include "gamefiles/game_file.h"
#include "golden_game.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/toolbar.h"
#include "mainwindow/startup.h"
#include "program_fixture.h"
#include "support/read_only_folder.h"

namespace fs = std::filesystem;

namespace {

using namespace mwtest;

// Everything a load may touch.
struct GameSnapshot {
  int32_t cells[10][10];
  int32_t history[CNST::HistorySlots][10][10];
  int32_t historyCount, undoPosition, gameNumber, gameLevel;
  bool noStatistics, snapshotItem, modified;
  double solveTime;
  std::string gameFile, caption;
  bool operator==(const GameSnapshot& o) const {
    return std::memcmp(cells, o.cells, sizeof cells) == 0 && std::memcmp(history, o.history, sizeof history) == 0 &&
           historyCount == o.historyCount && undoPosition == o.undoPosition && gameNumber == o.gameNumber &&
           gameLevel == o.gameLevel && noStatistics == o.noStatistics && snapshotItem == o.snapshotItem &&
           modified == o.modified && std::memcmp(&solveTime, &o.solveTime, sizeof solveTime) == 0 &&
           gameFile == o.gameFile && caption == o.caption;
  }
};

std::unique_ptr<GameSnapshot> Snapshot() {
  auto s = std::make_unique<GameSnapshot>();
  std::memcpy(s->cells, CNST::Cells, sizeof s->cells);
  std::memcpy(s->history, CNST::GridHistory, sizeof s->history);
  s->historyCount = CNST::HistoryCount;
  s->undoPosition = CNST::UndoPosition;
  s->gameNumber = CNST::GameNumber;
  s->gameLevel = CNST::GameLevel;
  s->noStatistics = CNST::NoStatistics;
  s->snapshotItem = Main().mnuUseSnapshot.enabled();
  s->modified = CNST::GameModified;
  s->solveTime = CNST::SolveTime;
  s->gameFile = CNST::GameFileName;
  s->caption = Main().caption();
  return s;
}

// A game in progress: a few givens, the history of a new game, markers in the backup slots.
void SetUpAGame() {
  for (auto& col : CNST::Cells)
    for (int32_t& w : col) w = 0;
  CNST::Cells[1][1] = CNST::GivenBit | CNST::Bit[5];
  CNST::Cells[2][3] = CNST::GivenBit | CNST::Bit[7];
  CNST::Cells[9][9] = CNST::Bit[1] | CNST::Bit[2];
  CNST::StartGame(CNST::StartKindNew);
  for (int k = 102; k < CNST::HistorySlots; ++k) CNST::GridHistory[k][4][4] = 0x1000 + k;
  Main().mnuUseSnapshot.setEnabled(true);
  CNST::GameNumber = 777;
  CNST::NoStatistics = true;
  CNST::SolveTime = 42.25;
  CNST::GameFileName = "/somewhere/current.sdk";
  Main().setCaption("Kestrovan (current.sdk)");
}

// A clean game for the file: no alert bits, a history of three steps and a snapshot.
CNST::GameFileState CleanGame() {
  CNST::GameFileState s;
  s.GameNumber = 0x01020304;
  s.NoStatistics = true;
  s.SolveTime = 99.5;
  s.Cells[3][3] = CNST::GivenBit | CNST::Bit[4];
  s.Cells[6][2] = CNST::Bit[2] | CNST::Bit[8];
  s.HistoryCount = 3;
  s.UndoPosition = 2;
  s.SnapshotEnabled = true;
  for (int k = 0; k <= 3; ++k) {
    s.GridHistory[k][3][3] = CNST::GivenBit | CNST::Bit[4];
    if (k > 0) s.GridHistory[k][6][2] = CNST::Bit[2] | CNST::Bit[k + 4];
  }
  std::memcpy(s.GridHistory[1], s.Cells, sizeof s.Cells);  // the newest step is the board
  s.GridHistory[101][7][7] = CNST::Bit[9];
  return s;
}

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class GameFileProgramTest : public ProgramTest {
 protected:
  // Runs the program with the body while the main window is up, then closes it unmodified.
  void WithTheProgram(const std::function<void()>& body) {
    Run(nullptr, [&] {
      CNST::AlertTechniques = 0;  // the words stay as they are stored
      body();
      CNST::GameModified = false;
      CloseMain();
    });
  }
  fs::path Games() {
    const fs::path p = root_ / "games";
    fs::create_directories(p);
    return p;
  }
  std::vector<std::string> Entries(const fs::path& folder) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(folder)) out.push_back(e.path().filename().string());
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(GameFileProgramTest, ARejectedFileChangesNothing) {
  WithTheProgram([&] {
    const fs::path dir = Games();
    const std::vector<uint8_t> good = CNST::EncodeGameFile(CleanGame());
    auto edit = [&](auto change) {
      std::vector<uint8_t> b = good;
      change(b);
      return b;
    };
    auto time = [&](double t) {
      return edit([t](std::vector<uint8_t>& b) { std::memcpy(&b[80], &t, 8); });
    };
    const struct {
      const char* what;
      std::vector<uint8_t> bytes;
    } rows[] = {
        {"41,359 bytes", edit([](auto& b) { b.resize(41359); })},
        {"41,361 bytes", edit([](auto& b) { b.push_back(0); })},
        {"1,000 bytes", edit([](auto& b) { b.resize(1000); })},
        {"40 bytes", edit([](auto& b) { b.resize(40); })},
        {"HistoryCount -1", edit([](auto& b) { goldengame::Put32(b, 14, 1, -1); })},
        {"HistoryCount 101", edit([](auto& b) { goldengame::Put32(b, 14, 1, 101); })},
        {"UndoPosition -1", edit([](auto& b) { goldengame::Put32(b, 14, 2, -1); })},
        {"UndoPosition count + 1", edit([](auto& b) { goldengame::Put32(b, 14, 2, 4); })},
        {"border in Cells", edit([](auto& b) { goldengame::Put32(b, 4 + 2, 0, 8); })},
        {"border in slot 0", edit([](auto& b) { goldengame::Put32(b, 15, 3, 8); })},
        {"border in slot 101", edit([](auto& b) { goldengame::Put32(b, 15 + 1010 + 5, 0, 8); })},
        {"SolveTime NaN", time(std::numeric_limits<double>::quiet_NaN())},
        {"SolveTime +inf", time(std::numeric_limits<double>::infinity())},
        {"SolveTime -1", time(-1)},
        {"SolveTime 2^31", time(2147483648.0)},
    };
    SetUpAGame();
    const auto before = Snapshot();
    int n = 0;
    for (const auto& row : rows) {
      const fs::path p = dir / ("bad" + std::to_string(n++) + ".sdk");
      WriteFile(p, row.bytes);
      EXPECT_FALSE(CNST::LoadGameFile(p.string())) << row.what;
      EXPECT_TRUE(*Snapshot() == *before) << row.what;
      EXPECT_EQ(ReadFile(p), row.bytes) << row.what << ": a load never writes";
    }
    EXPECT_EQ(boxes_.calls().size(), 0u);
    // Unreadable in either form: recorded, nothing changed.
    CNST::LastErrorText.clear();
    EXPECT_FALSE(CNST::LoadGameFile((dir / "missing.sdk").string()));
    EXPECT_NE(CNST::LastErrorText.find("occurred, at: Game File Load"), std::string::npos);
    EXPECT_FALSE(CNST::LoadGameFile(dir.string()));
    EXPECT_FALSE(CNST::LoadGameFile(""));
    const fs::path locked = dir / "locked.sdk";
    WriteFile(locked, good);
    ::chmod(locked.c_str(), 0);
    {
      testsupport::ReadOnlyFolder guard(dir.string());
      CNST::LastErrorText.clear();
      EXPECT_FALSE(CNST::LoadGameFile(locked.string()));
      EXPECT_NE(CNST::LastErrorText.find("occurred, at: Game File Load"), std::string::npos);
    }
    ::chmod(locked.c_str(), 0644);
    EXPECT_TRUE(*Snapshot() == *before);
  });
}

TEST_F(GameFileProgramTest, APassingFileCommitsEverythingAndStartsAsLoaded) {
  WithTheProgram([&] {
    const CNST::GameFileState game = CleanGame();
    const fs::path p = Games() / "game.sdk";
    const std::vector<uint8_t> bytes = CNST::EncodeGameFile(game);
    WriteFile(p, bytes);
    SetUpAGame();
    Main().mnuUseSnapshot.setEnabled(false);
    CNST::DigitFilter = 0x4;
    CNST::GameFileForm form = CNST::GameFileForm::FreeText;
    ASSERT_TRUE(CNST::LoadGameFile(p.string(), &form));
    EXPECT_EQ(form, CNST::GameFileForm::Binary);
    EXPECT_EQ(CNST::GameNumber, 0x01020304);
    EXPECT_TRUE(CNST::NoStatistics);
    EXPECT_EQ(CNST::SolveTime, 99.5);
    EXPECT_EQ(CNST::HistoryCount, 3);
    EXPECT_EQ(CNST::UndoPosition, 2);
    EXPECT_TRUE(Main().mnuUseSnapshot.enabled());
    EXPECT_EQ(0, std::memcmp(CNST::Cells, game.Cells, sizeof game.Cells));
    EXPECT_EQ(0, std::memcmp(CNST::GridHistory, game.GridHistory, sizeof game.GridHistory));
    // Slot 102 is the rating's scratch board; the solutions backups are kept.
    for (int k = 103; k < CNST::HistorySlots; ++k) EXPECT_EQ(CNST::GridHistory[k][4][4], 0x1000 + k) << k;
    EXPECT_EQ(CNST::DigitFilter, 0x3FE);
    EXPECT_NE(CNST::GameLevel, CNST::LevelNoRating) << "rated";
    EXPECT_EQ(CNST::GameFileName, "/somewhere/current.sdk") << "the caller sets the name";
    // Saved again, the same bytes.
    CNST::GameFileName = (Games() / "again.sdk").string();
    ASSERT_TRUE(CNST::SaveGameFile());
    EXPECT_EQ(ReadFile(Games() / "again.sdk"), bytes);
    // The legacy title loads the same game.
    std::vector<uint8_t> legacy = bytes;
    const std::string title = "Kestro Van game file v1.0";
    for (size_t i = 0; i < 32; ++i) legacy[8 + i] = i < title.size() ? uint8_t(title[i]) : ' ';
    WriteFile(Games() / "legacy.txt", legacy);  // reading goes by content, not by name
    SetUpAGame();
    ASSERT_TRUE(CNST::LoadGameFile((Games() / "legacy.txt").string(), &form));
    EXPECT_EQ(form, CNST::GameFileForm::Binary);
    EXPECT_EQ(CNST::HistoryCount, 3);
  });
}

TEST_F(GameFileProgramTest, FreeTextStartsANewPuzzleOrLeavesTheBoard) {
  WithTheProgram([&] {
    const fs::path dir = Games();
    std::string several;
    for (int i = 0; i < 3; ++i) several += std::string(80, '0') + char('1' + i) + "\r\n";
    WriteFile(dir / "several.txt", Bytes(several));
    WriteFile(dir / "short.txt", Bytes(std::string(80, '0')));
    WriteFile(dir / "empty.txt", {});
    SetUpAGame();
    int32_t old[10][10];
    std::memcpy(old, CNST::Cells, sizeof old);
    const auto before = Snapshot();
    for (const char* name : {"short.txt", "empty.txt"}) {
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) CNST::GridHistory[102][x][y] = 0x1000 + 102;
      EXPECT_FALSE(CNST::LoadGameFile((dir / name).string())) << name;
      EXPECT_EQ(0, std::memcmp(CNST::Cells, old, sizeof old)) << name;
      for (int x = 1; x <= 9; ++x)
        for (int y = 1; y <= 9; ++y) ASSERT_EQ(CNST::GridHistory[102][x][y], old[x][y]) << name;
      EXPECT_EQ(CNST::HistoryCount, before->historyCount);
      EXPECT_EQ(CNST::GameFileName, before->gameFile);
    }
    CNST::GameFileForm form = CNST::GameFileForm::Binary;
    ASSERT_TRUE(CNST::LoadGameFile((dir / "several.txt").string(), &form));
    EXPECT_EQ(form, CNST::GameFileForm::FreeText);
    EXPECT_EQ(CNST::Cells[9][9], CNST::GivenBit | CNST::Bit[1]) << "the first puzzle";
    EXPECT_EQ(CNST::Cells[1][1], 0);
    EXPECT_EQ(CNST::HistoryCount, 1);
    EXPECT_EQ(CNST::GameFileName, "");
    EXPECT_FALSE(CNST::NoStatistics);
    EXPECT_FALSE(Main().mnuUseSnapshot.enabled());
    EXPECT_EQ(Main().caption(), "Kestrovan");
  });
}

TEST_F(GameFileProgramTest, TheNameChoosesTheFormAndTheFileEndsAtItsLength) {
  WithTheProgram([&] {
    const fs::path dir = Games();
    SetUpAGame();
    const std::string grid = CNST::EncodeTextGrid(CNST::Cells);
    const struct {
      const char* name;
      bool text;
    } rows[] = {{"x.txt", true}, {"x.TXT", false}, {"x.Txt", false}, {"x.txt.bak", false}, {"txt", false}};
    for (const auto& row : rows) {
      const fs::path p = dir / row.name;
      WriteFile(p, std::vector<uint8_t>(60000, 'j'));  // a longer junk file first
      CNST::GameFileName = p.string();
      CNST::GameModified = true;
      ASSERT_TRUE(CNST::SaveGameFile()) << row.name;
      const std::vector<uint8_t> b = ReadFile(p);
      if (row.text) {
        EXPECT_EQ(b, Bytes(grid)) << row.name;
        EXPECT_TRUE(CNST::GameModified) << "a text save leaves the game modified";
      } else {
        EXPECT_EQ(b.size(), 41360u) << row.name;
        EXPECT_TRUE(CNST::HasGameFileHeader(b.data(), b.size())) << row.name;
        EXPECT_FALSE(CNST::GameModified) << row.name;
      }
    }
    // Through a link: the target gets the bytes, the link stays.
    fs::create_symlink(dir / "target.sdk", dir / "link.sdk");
    WriteFile(dir / "target.sdk", Bytes("old"));
    CNST::GameFileName = (dir / "link.sdk").string();
    ASSERT_TRUE(CNST::SaveGameFile());
    EXPECT_TRUE(fs::is_symlink(dir / "link.sdk"));
    EXPECT_EQ(ReadFile(dir / "target.sdk").size(), 41360u);
    // No name: nothing, silently.
    CNST::GameFileName.clear();
    EXPECT_FALSE(CNST::SaveGameFile());
    EXPECT_TRUE(boxes_.calls().empty());
  });
}

TEST_F(GameFileProgramTest, AFailedSaveSaysSoAndLosesNothing) {
  WithTheProgram([&] {
    SetUpAGame();
    const fs::path dir = Games();
    const std::string message =
        "Unable to save file.\r\rThe file was not written; an earlier file of that name is unchanged.";
    using forms::testing::WriteStep;
    const struct {
      WriteStep step;
      int error;
    } steps[] = {{WriteStep::Open, EACCES}, {WriteStep::Write, ENOSPC}, {WriteStep::Rename, EIO}};
    for (const auto& s : steps) {
      for (const char* name : {"game.sdk", "game.txt"}) {
        for (bool existing : {true, false}) {
          SCOPED_TRACE(std::string(name) + " step " + std::to_string(int(s.step)) + (existing ? " over a file" : " new"));
          fs::remove_all(dir);
          fs::create_directories(dir);
          const std::vector<uint8_t> old = Bytes("the old game, byte for byte");
          if (existing) WriteFile(dir / name, old);
          CNST::GameFileName = (dir / name).string();
          CNST::GameModified = true;
          CNST::LastErrorText.clear();
          forms::testing::ScriptedDialogs boxes;
          boxes.answer(1);
          forms::testing::failNextWrite(s.step, s.error);
          EXPECT_FALSE(CNST::SaveGameFile());
          ASSERT_EQ(boxes.calls().size(), 1u);
          EXPECT_EQ(boxes.calls()[0].prompt, message);
          EXPECT_EQ(boxes.calls()[0].flags, forms::vbOKOnly | forms::vbExclamation);
          EXPECT_EQ(boxes.calls()[0].title, std::nullopt);
          EXPECT_NE(CNST::LastErrorText.find("occurred, at: Game File Save"), std::string::npos);
          EXPECT_TRUE(CNST::GameModified);
          if (existing) {
            EXPECT_EQ(ReadFile(dir / name), old);
            EXPECT_EQ(Entries(dir), std::vector<std::string>{name});
          } else {
            EXPECT_TRUE(Entries(dir).empty());
          }
        }
      }
    }
    // Real failures: a folder in the way, a removed folder, a read-only folder.
    fs::create_directories(dir / "folder.sdk");
    const fs::path gone = root_ / "gone";
    fs::create_directories(gone);
    fs::remove_all(gone);
    fs::create_directories(root_ / "ro");
    WriteFile(root_ / "ro" / "game.sdk", Bytes("old"));
    for (const fs::path& p : {dir / "folder.sdk", gone / "game.sdk", root_ / "ro" / "game.sdk"}) {
      SCOPED_TRACE(p.string());
      CNST::GameFileName = p.string();
      CNST::GameModified = true;
      forms::testing::ScriptedDialogs boxes;
      boxes.answer(1);
      {
        testsupport::ReadOnlyFolder guard((root_ / "ro").string());
        EXPECT_FALSE(CNST::SaveGameFile());
      }
      EXPECT_TRUE(CNST::GameModified);
      EXPECT_EQ(boxes.calls().size(), 1u);
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.sdk"));
    EXPECT_EQ(ReadFile(root_ / "ro" / "game.sdk"), Bytes("old"));
    EXPECT_EQ(Entries(root_ / "ro"), std::vector<std::string>{"game.sdk"});
  });
}

const std::string OpenFailed =
    "Unable to open file.\r\rSelected file is either corrupted or is not a sudoku game file. [0] (default)";
const std::string SaveFailed =
    "Unable to save file.\r\rThe file was not written; an earlier file of that name is unchanged. [48] (default)";
const std::string SaveQuestion = "Would you like to save this game first? [35] (default)";

std::string Overwrite(const fs::path& p) {
  return p.string() + "\ralready exists.\r\rDo you want to overwrite it? [292] Overwrite?";
}

// The Game menu over real files and the real dialog: Open of a binary game, of a text of
// several puzzles (whose Save asks for a name and guards the text), of files it cannot read,
// and an Open that the save question's Cancel ends.
TEST_F(GameFileProgramTest, TheGameMenuOpensAndSavesRealFiles) {
  WithTheProgram([&] {
    frmMain& f = Main();
    const fs::path dir = Games();
    const CNST::GameFileState game = CleanGame();
    WriteFile(dir / "My Game.SDK", CNST::EncodeGameFile(game));

    // A binary game: its name in lower case, not modified, the saved history to walk back.
    SetUpAGame();
    CNST::GameModified = false;
    OnFileDialog([&](frmFile& d) { ChooseFile(d, (dir / "My Game.SDK").string()); });
    f.mnuOpen_Click();
    EXPECT_EQ(f.caption(), "Kestrovan (my game.sdk)");
    EXPECT_EQ(CNST::GameFileName, (dir / "My Game.SDK").string());
    EXPECT_FALSE(CNST::GameModified);
    EXPECT_EQ(CNST::HistoryCount, 3);
    EXPECT_EQ(CNST::UndoPosition, 2);
    EXPECT_EQ(0, std::memcmp(CNST::GridHistory, game.GridHistory, sizeof(int32_t) * 102 * 100));
    forms::testing::chooseMenu(f.mnuAction);
    EXPECT_TRUE(f.mnuUndo.enabled()) << "a step to go back to";
    EXPECT_TRUE(f.mnuReDo.enabled());
    // Undo walks back to the oldest saved step, Redo forward to the newest.
    f.mnuUndo_Click();
    EXPECT_EQ(CNST::UndoPosition, 3);
    EXPECT_EQ(CNST::Cells[6][2] & CNST::CandidateMask, CNST::Bit[2] | CNST::Bit[7]);
    f.mnuUndo_Click();
    EXPECT_EQ(CNST::UndoPosition, 3) << "nothing older";
    f.mnuReDo_Click();
    f.mnuReDo_Click();
    EXPECT_EQ(CNST::UndoPosition, 1);
    EXPECT_EQ(CNST::Cells[6][2] & CNST::CandidateMask, game.Cells[6][2]) << "the newest step is the board";
    CNST::GameModified = false;
    EXPECT_TRUE(boxes_.calls().empty());

    // A text of several puzzles: the first one, the file's name in the caption, but no file to
    // save to. Save asks for a name: No to "Overwrite?" keeps the dialog, Close keeps the text.
    std::string several;
    for (int i = 0; i < 3; ++i) several += std::string(80, '0') + char('1' + i) + "\r\n";
    const fs::path text = dir / "several.txt";
    WriteFile(text, Bytes(several));
    OnFileDialog([&](frmFile& d) { ChooseFile(d, text.string()); });
    f.mnuOpen_Click();
    EXPECT_EQ(f.caption(), "Kestrovan (several.txt)");
    EXPECT_EQ(CNST::GameFileName, "");
    EXPECT_FALSE(CNST::GameModified);
    EXPECT_EQ(CNST::Cells[9][9], CNST::GivenBit | CNST::Bit[1]) << "the first puzzle";
    std::string caption;
    boxes_.answer(forms::vbNo);
    OnFileDialog([&](frmFile& d) {
      caption = d.caption();
      ChooseFile(d, text.string());
      EXPECT_TRUE(forms::loaded<frmFile>()) << "not overwritten: the dialog stays";
      CloseFileDialog(d);
    });
    f.mnuSave_Click();
    EXPECT_EQ(caption, "Save Game As");
    EXPECT_EQ(Asked(boxes_).back(), Overwrite(text));
    EXPECT_EQ(ReadFile(text), Bytes(several));
    EXPECT_EQ(CNST::GameFileName, "");
    // Yes writes the board as a text grid over it, and the name becomes the file.
    boxes_.answer(forms::vbYes);
    OnFileDialog([&](frmFile& d) { ChooseFile(d, text.string()); });
    f.mnuSave_Click();
    EXPECT_EQ(ReadFile(text), Bytes(CNST::EncodeTextGrid(CNST::Cells)));
    EXPECT_EQ(CNST::GameFileName, text.string());
    EXPECT_EQ(f.caption(), "Kestrovan (several.txt)");
    EXPECT_EQ(boxes_.calls().size(), 2u);

    // Files it cannot read: the message, and the board as it was.
    WriteFile(dir / "short.txt", Bytes(std::string(80, '1')));
    std::vector<uint8_t> rejected = CNST::EncodeGameFile(game);
    rejected.resize(41359);
    WriteFile(dir / "rejected.sdk", rejected);
    for (const char* name : {"short.txt", "rejected.sdk"}) {
      SetUpAGame();
      CNST::GameModified = false;
      // A text read to its end leaves the old board in slot 102, as the rating's scratch.
      std::memcpy(CNST::GridHistory[102], CNST::Cells, sizeof CNST::Cells);
      const auto before = Snapshot();
      boxes_.answer(forms::vbOK);
      OnFileDialog([&](frmFile& d) { ChooseFile(d, (dir / name).string()); });
      f.mnuOpen_Click();
      EXPECT_EQ(Asked(boxes_).back(), OpenFailed) << name;
      EXPECT_TRUE(*Snapshot() == *before) << name;
    }

    // Cancel in the save question ends Open before the dialog.
    CNST::GameModified = true;
    const size_t asked = boxes_.calls().size();
    boxes_.answer(forms::vbCancel);
    f.mnuOpen_Click();
    const std::vector<std::string> all = Asked(boxes_);
    EXPECT_EQ(std::vector<std::string>(all.begin() + long(asked), all.end()), std::vector<std::string>{SaveQuestion});
    EXPECT_TRUE(CNST::GameModified);
    EXPECT_EQ(fileDialogShows_, 6);
  });
}

// Interrupted saves through the menus: each write step fails, in both forms, through Save over
// an existing file and through Save As to a new name. Nothing is lost, the message comes once,
// and Save As puts the name and the caption back.
TEST_F(GameFileProgramTest, AnInterruptedSaveThroughTheMenusLosesNothing) {
  WithTheProgram([&] {
    frmMain& f = Main();
    SetUpAGame();
    const fs::path dir = Games();
    using forms::testing::WriteStep;
    const struct {
      WriteStep step;
      int error;
    } steps[] = {{WriteStep::Open, EACCES}, {WriteStep::Write, ENOSPC}, {WriteStep::Rename, EIO}};
    const std::vector<uint8_t> old = Bytes("the old game, byte for byte");
    auto check = [&](size_t asked, const std::vector<std::string>& expected) {
      const std::vector<std::string> all = Asked(boxes_);
      EXPECT_EQ(std::vector<std::string>(all.begin() + long(asked), all.end()), expected);
      EXPECT_NE(CNST::LastErrorText.find("occurred, at: Game File Save"), std::string::npos);
      EXPECT_TRUE(CNST::GameModified);
    };
    for (const auto& s : steps) {
      for (const char* name : {"game.sdk", "game.txt"}) {
        SCOPED_TRACE(std::string(name) + " step " + std::to_string(int(s.step)));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // Save over an existing file.
        WriteFile(dir / name, old);
        CNST::GameFileName = (dir / name).string();
        f.setCaption("Kestrovan (" + std::string(name) + ")");
        CNST::GameModified = true;
        CNST::LastErrorText.clear();
        size_t asked = boxes_.calls().size();
        boxes_.answer(forms::vbOK);
        forms::testing::failNextWrite(s.step, s.error);
        f.mnuSave_Click();
        check(asked, {SaveFailed});
        EXPECT_EQ(ReadFile(dir / name), old);
        EXPECT_EQ(Entries(dir), std::vector<std::string>{name});
        EXPECT_EQ(f.caption(), "Kestrovan (" + std::string(name) + ")");
        // Save As to a new name: the name and the caption go back to the last save's.
        const fs::path fresh = dir / ("new-" + std::string(name));
        CNST::LastErrorText.clear();
        asked = boxes_.calls().size();
        boxes_.answer(forms::vbOK);
        OnFileDialog([&](frmFile& d) {
          forms::testing::failNextWrite(s.step, s.error);
          ChooseFile(d, fresh.string());
        });
        f.mnuSaveAs_Click();
        check(asked, {SaveFailed});
        EXPECT_EQ(CNST::GameFileName, (dir / name).string());
        EXPECT_EQ(f.caption(), "Kestrovan (" + std::string(name) + ")");
        EXPECT_FALSE(fs::exists(fresh));
        EXPECT_EQ(Entries(dir), std::vector<std::string>{name});
      }
    }

    // Real failures that hold also for root: a folder in the way and a removed folder (Save),
    // and a read-only folder (Save As; the dialog accepts a new name there).
    fs::create_directories(dir / "folder.sdk");
    const fs::path gone = root_ / "gone";
    for (const fs::path& p : {dir / "folder.sdk", gone / "game.sdk"}) {
      SCOPED_TRACE(p.string());
      CNST::GameFileName = p.string();
      CNST::GameModified = true;
      const size_t asked = boxes_.calls().size();
      boxes_.answer(forms::vbOK);
      f.mnuSave_Click();
      check(asked, {SaveFailed});
    }
    EXPECT_TRUE(fs::is_directory(dir / "folder.sdk"));
    fs::create_directories(root_ / "ro");
    CNST::GameFileName = (dir / "game.sdk").string();
    f.setCaption("Kestrovan (game.sdk)");
    {
      // Only the save is denied: the folder turns read-only once the dialog is up, until the
      // save has failed.
      std::optional<testsupport::ReadOnlyFolder> guard;
      const size_t asked = boxes_.calls().size();
      boxes_.answer(forms::vbOK);
      OnFileDialog([&](frmFile& d) {
        guard.emplace((root_ / "ro").string());
        ChooseFile(d, (root_ / "ro" / "new.sdk").string());
      });
      f.mnuSaveAs_Click();
      EXPECT_TRUE(guard.has_value()) << "the dialog showed";
      guard.reset();
      check(asked, {SaveFailed});
    }
    EXPECT_EQ(CNST::GameFileName, (dir / "game.sdk").string());
    EXPECT_EQ(f.caption(), "Kestrovan (game.sdk)");
    EXPECT_TRUE(Entries(root_ / "ro").empty());

    // The save question's Save As: a failed write gives 2 and no name.
    CNST::GameFileName.clear();
    CNST::GameModified = true;
    size_t asked = boxes_.calls().size();
    boxes_.answer(forms::vbYes);
    boxes_.answer(forms::vbOK);
    OnFileDialog([&](frmFile& d) {
      forms::testing::failNextWrite(WriteStep::Rename, EIO);
      ChooseFile(d, (dir / "asked.sdk").string());
    });
    f.QuerySaveGame();
    check(asked, {SaveQuestion, SaveFailed});
    EXPECT_EQ(CNST::MessageResult, 2);
    EXPECT_EQ(CNST::GameFileName, "");
    EXPECT_FALSE(fs::exists(dir / "asked.sdk"));

    // And so a close whose save fails keeps the program running, on the same game.
    asked = boxes_.calls().size();
    boxes_.answer(forms::vbYes);
    boxes_.answer(forms::vbOK);
    OnFileDialog([&](frmFile& d) {
      forms::testing::failNextWrite(WriteStep::Write, ENOSPC);
      ChooseFile(d, (dir / "closing.sdk").string());
    });
    CloseMain();
    check(asked, {SaveQuestion, SaveFailed});
    EXPECT_TRUE(forms::loaded<frmMain>() && Main().visible()) << "the program keeps running";
    EXPECT_FALSE(fs::exists(dir / "closing.sdk"));
  });
}

TEST(FileNameOfPath, TrimsLowersAsciiAndCutsAfterTheLastSlash) {
  const struct {
    const char* path;
    const char* name;
  } rows[] = {
      {"  /Home/U/Game.SDK  ", "game.sdk"},
      {"/home/u/", ""},
      {"a\\b.SDK", "a\\b.sdk"},
      {"\xC3\x9C"
       "bung.SDK",
       "\xC3\x9C"
       "bung.sdk"},
      {"plain", "plain"},
      {"", ""},
  };
  for (const auto& row : rows) EXPECT_EQ(CNST::FileNameOfPath(row.path), row.name) << row.path;
}

// The name box takes at most 60 characters that the player types or pastes, and of a pasted
// text only its first line, whichever line break ends it: the name saved is the name shown. A
// longer name taken from the file list stays whole: OK opens that file, or saves over it, and
// the next dialog opens with it.
TEST_F(GameFileProgramTest, TheNameBoxTakesWhatFitsAndANameFromTheListWhole) {
  namespace ft = forms::testing;
  WithTheProgram([&] {
    frmMain& f = Main();
    const fs::path dir = Games();
    CNST::LastFolder = dir.string() + "/";
    CNST::GameFileName.clear();
    // Runs the dialog that the key opens: act, then what the name box shows, then OK by a click.
    auto dialog = [&](int16_t key, const std::function<void(frmFile&)>& act) {
      std::string shown;
      OnFileDialog([&](frmFile& d) {
        ASSERT_TRUE(ft::waitShown(d));
        act(d);
        shown = d.txtFileName.text();
        ft::click(d.cmdOK, 10, 10);
      });
      ft::strokeKey(f.picBoard, key, forms::vbCtrlMask);
      return shown;
    };
    // "File &Name:" selects the name box's text; what comes next replaces it.
    auto typed = [&](const std::string& text) {
      return [text](frmFile& d) {
        ft::accessKey(d, 'N');
        ft::typeText(d, text);
      };
    };
    auto pasted = [&](const std::string& text) {
      return [text](frmFile& d) {
        forms::Clipboard::setText(text);
        ft::accessKey(d, 'N');
        ft::keyPress(d, 'V', forms::vbCtrlMask);
      };
    };
    const std::string t60(60, 't'), p60(60, 'p');
    EXPECT_EQ(dialog('A', typed(std::string(75, 't'))), t60);
    EXPECT_EQ(CNST::GameFileName, (dir / (t60 + ".sdk")).string());
    EXPECT_EQ(dialog('A', pasted(std::string(75, 'p'))), p60);
    EXPECT_EQ(CNST::GameFileName, (dir / (p60 + ".sdk")).string());
    for (const char* lines : {"two\rlines", "two\nlines", "two\r\nlines"}) {
      SCOPED_TRACE(testing::PrintToString(lines));
      EXPECT_EQ(dialog('A', pasted(lines)), "two");
      EXPECT_EQ(CNST::GameFileName, (dir / "two.sdk").string());
      EXPECT_EQ(f.caption(), "Kestrovan (two.sdk)");
      fs::remove(dir / "two.sdk");
    }
    EXPECT_EQ(Entries(dir), (std::vector<std::string>{p60 + ".sdk", t60 + ".sdk"}));

    // A name of 70 characters, first in the list.
    const std::string longName = std::string(66, 'l') + ".sdk";
    fs::copy_file(dir / (t60 + ".sdk"), dir / longName);
    auto fromTheList = [](frmFile& d) { ft::click(d.filFiles, 10, 8); };
    EXPECT_EQ(dialog('O', fromTheList), longName);
    EXPECT_EQ(CNST::GameFileName, (dir / longName).string()) << "opened";
    EXPECT_EQ(f.caption(), "Kestrovan (" + longName + ")");
    std::string reopened;
    OnFileDialog([&](frmFile& d) {
      reopened = d.txtFileName.text();
      CloseFileDialog(d);
    });
    ft::strokeKey(f.picBoard, 'A', forms::vbCtrlMask);
    EXPECT_EQ(reopened, longName) << "the next dialog opens with it";
    WriteFile(dir / longName, Bytes("an older file"));
    boxes_.answer(forms::vbYes);
    EXPECT_EQ(dialog('A', fromTheList), longName);
    EXPECT_EQ(Asked(boxes_).back(), (dir / longName).string() +
                                        "\ralready exists.\r\rDo you want to overwrite it? [292] Overwrite?");
    EXPECT_EQ(ReadFile(dir / longName).size(), 41360u) << "the game saved over the older file";
  });
}

// A game whose file name is as long as a name can be (250 and 255 bytes) opens from the Open
// Game list, takes a digit and saves over itself with Ctrl+S, leaving no other file.
TEST_F(GameFileProgramTest, AGameWithTheLongestFileNameSavesOverItself) {
  namespace ft = forms::testing;
  WithTheProgram([&] {
    frmMain& f = Main();
    const fs::path dir = Games();
    CNST::LastFolder = dir.string() + "/";
    // The longest name the folder takes: 255 bytes but on odd file systems.
    const long nameMax = ::pathconf(dir.c_str(), _PC_NAME_MAX);
    const size_t longest = nameMax > 0 && nameMax < 255 ? size_t(nameMax) : 255;
    for (size_t length : {std::min<size_t>(250, longest), longest}) {
      SCOPED_TRACE(std::to_string(length) + " bytes");
      const std::string name = std::string(length - 4, 'g') + ".sdk";
      const std::vector<uint8_t> old = CNST::EncodeGameFile(CleanGame());
      WriteFile(dir / name, old);
      CNST::GameModified = false;
      OnFileDialog([&](frmFile& d) {
        ASSERT_TRUE(ft::waitShown(d));
        ft::click(d.filFiles, 10, 8);  // the only file
        ft::click(d.cmdOK, 10, 10);
      });
      ft::strokeKey(f.picBoard, 'O', forms::vbCtrlMask);
      ASSERT_EQ(CNST::GameFileName, (dir / name).string());
      // A 5 typed into the empty middle cell.
      f.picBoard.setFocus();
      ft::click(f.picBoard, CNST::ColumnLeft(5) + CNST::CellWidth / 2, CNST::RowTop(5) + CNST::CellHeight / 2);
      ft::strokeSymbol(f.picBoard, '5');
      ASSERT_TRUE(CNST::GameModified);
      ft::strokeKey(f.picBoard, 'S', forms::vbCtrlMask);
      EXPECT_EQ(Asked(boxes_), std::vector<std::string>{}) << "no message";
      EXPECT_FALSE(CNST::GameModified);
      const std::vector<uint8_t> saved = ReadFile(dir / name);
      const std::optional<CNST::GameFileState> game = CNST::DecodeGameFile(saved.data(), saved.size());
      ASSERT_TRUE(game.has_value());
      EXPECT_EQ(game->Cells[5][5] & CNST::CandidateMask, CNST::Bit[5]) << "the digit is in the file";
      EXPECT_EQ(0, std::memcmp(game->Cells, CNST::Cells, sizeof CNST::Cells)) << "the board as it is";
      EXPECT_EQ(Entries(dir), std::vector<std::string>{name});
      fs::remove(dir / name);
    }
  });
}

}  // namespace
