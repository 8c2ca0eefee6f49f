#include "gamefiles/game_file.h"

#include "mainwindow/game_flow.h"

namespace CNST {

std::string FileNameOfPath(const std::string& Path) {
  const size_t first = Path.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  const size_t last = Path.find_last_not_of(' ');
  std::string s = Path.substr(first, last - first + 1);
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
  const size_t slash = s.rfind('/');
  return slash == std::string::npos ? s : s.substr(slash + 1);
}

GameFileScript& TheGameFileScript() {
  static GameFileScript script;
  return script;
}

// stand-in until the real game files exist: nothing is written.
bool SaveGameFile() {
  if (GameFileName.empty()) return false;
  GameFileScript& s = TheGameFileScript();
  s.saves.push_back(GameFileName);
  return s.saveResult;
}

// stand-in until the real game files exist: the scripted result, and the loaded game starts
// as the real one starts it.
bool LoadGameFile(const std::string& Path, GameFileForm* readAs) {
  if (Path.empty()) return false;
  GameFileScript& s = TheGameFileScript();
  s.loads.push_back(Path);
  if (s.onLoad) s.onLoad();
  if (!s.loadResult) return false;
  if (readAs) *readAs = GameFileForm::Binary;
  StartGame(StartKindLoaded);
  return true;
}

}  // namespace CNST
