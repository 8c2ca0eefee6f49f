// The engine's only way out to the rest of the program. The program installs its own host;
// until then a do-nothing host answers, so the engine never calls through a null pointer.
#pragma once

#include <cstdint>
#include <string>

namespace CNST {

class EngineHost {
 public:
  virtual ~EngineHost() = default;
  // Lets waiting events run (once per solver pass, before SearchRunning is tested).
  virtual void DoEvents() {}
  // The generator's progress, before each attempt; may overwrite MessageText.
  virtual void ShowSearchProgress() {}
  // The solutions count while solutions are listed.
  virtual void SetSolutionCountCaption(const std::string& text) { (void)text; }
  // A cell carries a new alert; the host decides whether and what to play.
  virtual void PlayAlertSound() {}
  // A plain OK box with the default title.
  virtual void ShowMessage(const std::string& text) { (void)text; }
  // The hourglass pointer on (true) or off (false).
  virtual void SetBusyPointer(bool busy) { (void)busy; }
  // Raw 32-bit output of the program's one Mersenne Twister.
  virtual uint32_t NextRandom();
};

// The installed host (the do-nothing host when none is installed).
EngineHost& Host();
// Installs a host; nullptr puts the do-nothing host back. The host must outlive its use.
void SetHost(EngineHost* host);

// Events let through by DoEvents may reach a window that calls the engine again. The entry
// points (SolveGame, RateGame, GenerateNewGame, RunAlertLogic) refuse such a nested call:
// each holds an EngineCall while it runs and returns at once, changing nothing, when the
// call is refused. Windows ask EngineBusy() to refuse their commands before they call in.
bool EngineBusy();
// Engine calls begun so far, refused ones not counted: a host can tell from it that a pump
// belongs to a call that has started since its last pump.
uint64_t EngineCallsBegun();
class EngineCall {
 public:
  EngineCall();
  ~EngineCall();
  EngineCall(const EngineCall&) = delete;
  EngineCall& operator=(const EngineCall&) = delete;
  // True when another engine call was already running.
  bool Refused() const { return refused_; }

 private:
  bool refused_;
};

}  // namespace CNST
