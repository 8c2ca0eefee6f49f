// Game files: saving and loading the current game, and the name shown in the caption.
#pragma once

#include <string>
#include <vector>

namespace CNST {

// The trimmed, ASCII-lower-cased text after the path's last "/".
std::string FileNameOfPath(const std::string& Path);

// Saves the current game to GameFileName; true when the file was written.
bool SaveGameFile();

enum class GameFileForm { Binary, FreeText };
// Loads a game file and starts it; false when it cannot be read (the board unchanged).
bool LoadGameFile(const std::string& Path, GameFileForm* readAs = nullptr);

// stand-in until the real game files exist: scripted results and recorded calls.
struct GameFileScript {
  bool saveResult = true;
  bool loadResult = false;
  std::vector<std::string> saves;  // GameFileName at each SaveGameFile
  std::vector<std::string> loads;  // the path of each LoadGameFile
  // Runs as LoadGameFile is called (e.g. to look at the board picture).
  void (*onLoad)() = nullptr;
};
GameFileScript& TheGameFileScript();

}  // namespace CNST
