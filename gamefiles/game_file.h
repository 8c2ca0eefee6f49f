// The game's files: saving the current game as a binary game file or a text grid, loading a
// game file or any text with a board in it, and the name part of a path.
#pragma once

#include <string>

namespace CNST {

// The name after the last "/", blanks trimmed and ASCII letters lower-cased.
std::string FileNameOfPath(const std::string& Path);

// Writes the current game to GameFileName: a name ending exactly in ".txt" gets the text grid,
// any other the binary game file, which also clears GameModified. True when the file was
// written; false after a reported failure (the old file unchanged), and false silently for an
// empty GameFileName.
bool SaveGameFile();

// The form a file was read in.
enum class GameFileForm {
  Binary,
  FreeText
};

// Reads a game file, or any text with at least 81 cells, into the game and starts it (a binary
// game as a loaded game, a text as a new puzzle). False, with nothing changed, for an empty
// path, a file that cannot be read, a binary file that fails its checks or a text with too few
// cells. Sets neither GameFileName, the caption nor GameModified, and does not redraw.
bool LoadGameFile(const std::string& Path, GameFileForm* readAs = nullptr);

}  // namespace CNST
