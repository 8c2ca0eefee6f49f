/*
 * Builds one table entry per CNST global of the engine and window files, each pairing the
 * variable's name with a reader that returns its value as bytes and a scribbler that changes it. A
 * snapshot is the list of those byte images in table order. TakeStartSnapshot stores one in a
 * function-local static, and DifferencesFrom compares the current values with a snapshot index by
 * index. Because the comparison goes by position, an entry's place in the table must not change
 * between taking a snapshot and comparing against it.
 */
#include "state_table.h"

#include <cstring>
#include <type_traits>

#include "engine/chain_search.h"
#include "configure/frm_configure.h"
#include "engine/cnst.h"
#include "gamefiles/frm_file.h"
#include "mainwindow/board_input.h"
#include "mainwindow/board_renderer.h"
#include "mainwindow/game_flow.h"
#include "mainwindow/primitives.h"
#include "mainwindow/settings_store.h"
#include "mainwindow/solve_timer.h"
#include "mainwindow/startup.h"
#include "mainwindow/toolbar.h"

namespace mwtest {

namespace {

// Turns a value into bytes for comparison. Texts give their characters. Lists give each text
// followed by a 0 byte, then the count cut to one byte. Any other type must be trivially copyable
// and is copied byte for byte with memcpy.
template <class T>
std::vector<uint8_t> BytesOf(const T& v) {
  if constexpr (std::is_same_v<T, std::string>) {
    return std::vector<uint8_t>(v.begin(), v.end());
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    std::vector<uint8_t> out;
    for (const std::string& s : v) {
      out.insert(out.end(), s.begin(), s.end());
      out.push_back(0);
    }
    out.push_back(uint8_t(v.size()));
    return out;
  } else {
    static_assert(std::is_trivially_copyable_v<T>);
    std::vector<uint8_t> out(sizeof v);
    std::memcpy(out.data(), &v, sizeof v);
    return out;
  }
}

// Changes a value so it no longer equals what it was. Booleans flip, integers are XORed with 0x5A
// (a nonzero mask, so always a change), floating values gain 1.5, texts and lists grow by "x",
// arrays change element by element, and plain records have every byte XORed.
template <class T>
void Scribble(T& v) {
  if constexpr (std::is_same_v<T, bool>) {
    v = !v;
  } else if constexpr (std::is_integral_v<T>) {
    v = T(v ^ T(0x5A));
  } else if constexpr (std::is_floating_point_v<T>) {
    v = v + T(1.5);
  } else if constexpr (std::is_same_v<T, std::string>) {
    v += "x";
  } else if constexpr (std::is_same_v<T, std::vector<std::string>>) {
    v.push_back("x");
  } else if constexpr (std::is_array_v<T>) {
    for (auto& e : v) Scribble(e);
  } else if constexpr (std::is_trivially_copyable_v<T>) {
    // A plain record (the statistics): every byte changes.
    auto* bytes = reinterpret_cast<unsigned char*>(&v);
    for (size_t i = 0; i < sizeof v; ++i) bytes[i] = static_cast<unsigned char>(bytes[i] ^ 0x5A);
  } else {
    // The condition depends on T, so this assertion fires only when the template is instantiated
    // for an unhandled type, turning a new kind of state variable into a compile error.
    static_assert(sizeof(T) == 0, "a state type the table cannot change");
  }
}

// Both lambdas capture the variable by reference, so the table reads and changes the live global
// on every call rather than a copy.
template <class T>
StateVariable Var(const char* name, T& v) {
  return {name, [&v] { return BytesOf(v); }, [&v] { Scribble(v); }};
}

// The stringized argument is both the entry's name and the CNST variable it refers to, so the
// names reported by DifferencesFrom match the variables.
#define STATE(v) Var(#v, CNST::v)

}  // namespace

// Built once on first call as a function-local static; the comments group the entries by the
// source file that defines each variable.
const std::vector<StateVariable>& StateTable() {
  // clang-format off
  static const std::vector<StateVariable> table = {
      // engine/cells.cpp
      STATE(Cells), STATE(GridHistory), STATE(HistoryCount), STATE(UndoPosition),
      STATE(GivenCount), STATE(GameModified), STATE(GameLevel),
      // engine/alert_dispatcher.cpp
      STATE(MessageText), STATE(MessageTitle), STATE(PatternX), STATE(PatternY),
      // engine/solver.cpp
      STATE(SearchRunning), STATE(SolutionCount), STATE(UsedTechniques), STATE(SolutionsText),
      STATE(LastRating), STATE(RatingStopped),
      // engine/generator.cpp
      STATE(GamesScreened), STATE(SearchState),
      // engine/chain_search.cpp
      STATE(ChainSearchStepsTaken),
      // engine/settings.cpp
      STATE(SolveTechniques), STATE(AlertTechniques), STATE(LevelTechniques),
      STATE(ColumnNotation), STATE(RowNotation), STATE(CoordSeparator), STATE(CoordBrackets),
      STATE(RowFirst), STATE(RevealPattern), STATE(MinGivens), STATE(MaxGivens),
      STATE(WantedLevels), STATE(MaxSinglesLinks), STATE(MaxRPLinks), STATE(MaxXYLinks),
      STATE(GameNumber), STATE(IncludeSingles),
      // mainwindow/startup.cpp
      STATE(AppFolder), STATE(LastFolder), STATE(PrintableWidth), STATE(PrintableHeight),
      STATE(AnnouncerSoundFiles), STATE(AlertSoundFiles), STATE(WinSoundFiles),
      STATE(SoundPath), STATE(LastErrorText),
      // mainwindow/settings_store.cpp
      STATE(PrimaryGridThickness), STATE(SecondaryGridThickness), STATE(Ext3DBorderThickness),
      STATE(ExtMarginThickness), STATE(ExposedCells3D), STATE(UnknownCells3D),
      STATE(SelectedCells3D), STATE(PrimGrid3D), STATE(SecGrid3D), STATE(ExposedTexture),
      STATE(UnexposedTexture), STATE(BoardTexture), STATE(Colors), STATE(HighlightColors),
      STATE(PencilmarkGridLines), STATE(PencilmarkGrid), STATE(SolutionsFormat),
      STATE(ConfigSpare), STATE(ConfigTab), STATE(FillPMs), STATE(ApplySolveLogic),
      STATE(MainFormLeft), STATE(MainFormTop), STATE(MainFormWidth), STATE(MainFormHeight),
      STATE(ConfigureFormOpen), STATE(ConfigureFormLeft), STATE(ConfigureFormTop),
      STATE(ConfigureFormWidth), STATE(ConfigureFormHeight), STATE(SolutionsFormOpen),
      STATE(SolutionsFormLeft), STATE(SolutionsFormTop), STATE(SolutionsFormWidth),
      STATE(SolutionsFormHeight), STATE(FileFormLeft), STATE(FileFormTop),
      STATE(FileFormWidth), STATE(FileFormHeight), STATE(StatisticsFormOpen),
      STATE(StatisticsFormLeft), STATE(StatisticsFormTop), STATE(PrintAspect),
      STATE(PrintCenter), STATE(PrintFullPage), STATE(PrintWidth), STATE(PrintHeight),
      STATE(PrintLeft), STATE(PrintTop), STATE(PrintSolutions), STATE(ShowCoordinates),
      STATE(StrongLinksMode), STATE(ToolbarVisible), STATE(ShowToolTips),
      STATE(AnnouncerSound), STATE(AlertSound), STATE(WinSound), STATE(Volumes),
      STATE(SoundOff),
      // mainwindow/primitives.cpp
      STATE(TextColor),
      // mainwindow/board_input.cpp
      STATE(CursorCol), STATE(CursorRow), STATE(DragCol), STATE(DragRow),
      // mainwindow/board_renderer.cpp
      STATE(CellWidth), STATE(CellHeight), STATE(ValueFontSize), STATE(CandFontSize3),
      STATE(CandFontSize4), STATE(CandFontSize5),
      // mainwindow/toolbar.cpp
      STATE(ToolbarMode), STATE(ToolbarAction), STATE(DigitFilter),
      // mainwindow/game_flow.cpp
      STATE(MessageResult), STATE(GameFileName), STATE(SelectedFileName), STATE(NoStatistics),
      // mainwindow/solve_timer.cpp
      STATE(WinAnimation), STATE(SolveTime), STATE(SolveHours), STATE(SolveMinutes),
      STATE(SolveSeconds), STATE(SessionStats), STATE(AllStats), STATE(ClockPaused),
      STATE(WinAwaitsRating),
      // gamefiles/frm_file.cpp
      STATE(LastFileName),
      // configure/frm_configure.cpp
      STATE(PrintRunActive), STATE(PrintGreyScale),
  };
  // clang-format on
  return table;
}

// One byte image per table entry, in table order, which is the layout DifferencesFrom indexes
// into.
StateSnapshot TakeSnapshot() {
  StateSnapshot out;
  for (const StateVariable& v : StateTable()) out.push_back(v.read());
  return out;
}

namespace {
// The start snapshot stays empty until TakeStartSnapshot fills it.
StateSnapshot& Start() {
  static StateSnapshot start;
  return start;
}
}  // namespace

void TakeStartSnapshot() { Start() = TakeSnapshot(); }
const StateSnapshot& StartSnapshot() { return Start(); }

// An entry past the end of the snapshot also counts as a difference, so a table longer than the
// snapshot reports its extra variables.
std::vector<std::string> DifferencesFrom(const StateSnapshot& snapshot) {
  std::vector<std::string> names;
  const std::vector<StateVariable>& table = StateTable();
  for (size_t i = 0; i < table.size(); ++i)
    if (i >= snapshot.size() || table[i].read() != snapshot[i]) names.push_back(table[i].name);
  return names;
}

}  // namespace mwtest
