/*
 * Moves the game between its global state and files. SaveGameFile writes either the board alone as
 * a text grid or a snapshot of the game globals as a binary game file. LoadGameFile streams a file
 * through a GameFileStream that tells binary from text, and commits the result to the same globals
 * before starting the game. CurrentGame gathers those globals into one GameFileState for the
 * encoder, and the binary load writes the same fields back.
 */
#include "gamefiles/game_file.h"

#include <cstring>
#include <memory>

#include "engine/cells.h"
#include "engine/settings.h"
#include "engine/technique.h"
#include "forms/dialogs.h"
#include "forms/files.h"
#include "forms/form.h"
#include "forms/runtime_error.h"
#include "gamefiles/codec/game_file_codec.h"
#include "mainwindow/frm_main.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"

namespace CNST {

std::string FileNameOfPath(const std::string& Path) {
  size_t begin = 0, end = Path.size();
  while (begin < end && Path[begin] == ' ') ++begin;
  while (end > begin && Path[end - 1] == ' ') --end;
  std::string name = Path.substr(begin, end - begin);
  // Lower-casing runs before the split, so "  /Home/User/Game.SDU " gives "game.sdu"; only spaces
  // are trimmed and only "/" separates.
  for (char& c : name)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  const size_t slash = name.find_last_of('/');
  return slash == std::string::npos ? name : name.substr(slash + 1);
}

namespace {

bool EndsWithTxt(const std::string& name) {
  // The comparison is case-sensitive, so "GAME.TXT" is saved as a binary game file.
  return name.size() >= 4 && name.compare(name.size() - 4, 4, ".txt") == 0;
}

std::unique_ptr<GameFileState> CurrentGame() {
  auto s = std::make_unique<GameFileState>();
  s->GameNumber = GameNumber;
  s->NoStatistics = NoStatistics;
  s->SolveTime = SolveTime;
  std::memcpy(s->Cells, Cells, sizeof s->Cells);
  s->HistoryCount = HistoryCount;
  s->UndoPosition = UndoPosition;
  // The snapshot menu's enabled state is part of the saved game.
  s->SnapshotEnabled = forms::form<frmMain>().mnuUseSnapshot.enabled();
  std::memcpy(s->GridHistory, GridHistory, sizeof s->GridHistory);
  return s;
}

}  // namespace

bool SaveGameFile() {
  if (GameFileName.empty()) return false;
  const std::string path = GameFileName;
  const bool text = EndsWithTxt(path);
  forms::Trap trap(LastErrorText, "Game File Save");
  // The file is written to a temporary file and renamed over the old one, so a failure
  // leaves any earlier file of that name as it was.
  const bool written = trap([&] {
    if (text) {
      forms::writeTextFile(path, EncodeTextGrid(Cells));
    } else {
      const std::vector<uint8_t> bytes = EncodeGameFile(*CurrentGame());
      // The binary bytes are passed unchanged as a string of the same length.
      forms::writeTextFile(path, std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }
  });
  if (!written) {
    MessageText = "Unable to save file.\r\rThe file was not written; an earlier file of that name is unchanged.";
    forms::MsgBox(MessageText, forms::vbOKOnly | forms::vbExclamation);
    return false;
  }
  // A text grid holds only the cells, so saving one leaves the game marked as modified.
  if (!text) GameModified = false;
  return true;
}

bool LoadGameFile(const std::string& Path, GameFileForm* readAs) {
  if (Path.empty()) return false;
  forms::Trap trap(LastErrorText, "Game File Load");
  GameFileStream stream;
  if (!trap([&] {
        forms::readFileBlocks(Path, [&](const uint8_t* data, size_t size) { return stream.feed(data, size); });
      }))
    return false;
  // Called once, after the last block has been fed.
  stream.finish();

  if (stream.binary()) {
    const std::vector<uint8_t>& bytes = stream.binaryBytes();
    const std::optional<GameFileState> game = DecodeGameFile(bytes.data(), bytes.size());
    // A file the decoder rejects returns here, before any global changes.
    if (!game) return false;
    // Committed in the file's order; slots 102..104 keep what they held.
    GameNumber = game->GameNumber;
    NoStatistics = game->NoStatistics;
    SolveTime = game->SolveTime;
    std::memcpy(Cells, game->Cells, sizeof game->Cells);
    HistoryCount = game->HistoryCount;
    UndoPosition = game->UndoPosition;
    forms::form<frmMain>().mnuUseSnapshot.setEnabled(game->SnapshotEnabled);
    std::memcpy(GridHistory, game->GridHistory, sizeof game->GridHistory);
    if (readAs) *readAs = GameFileForm::Binary;
    StartGame(StartKindLoaded);
    return true;
  }

  // Free text: pass 1 ran as the file streamed past; pass 2 reads it again from its start.
  FreeTextScan pass2(2);
  const FreeTextScan* scan = &stream.firstPass();
  // The first pass is used when it found a full board; otherwise the file is read again by a
  // second pass.
  if (scan->cellsFound() < 81) {
    if (!trap([&] {
          forms::readFileBlocks(Path, [&](const uint8_t* data, size_t size) { return pass2.feed(data, size); });
        }))
      return false;
    scan = &pass2;
  }
  // The old board goes to slot 102 whether or not the text held a board.
  for (int x = 1; x <= 9; ++x)
    for (int y = 1; y <= 9; ++y) GridHistory[SlotBackup][x][y] = Cells[x][y];
  if (scan->cellsFound() < 81) return false;
  std::memcpy(Cells, scan->cells(), sizeof Cells);
  if (readAs) *readAs = GameFileForm::FreeText;
  // A text board starts as a new puzzle, while a binary file starts as a loaded game.
  StartGame(StartKindNew);
  return true;
}

}  // namespace CNST
