// The engine's host while the main window runs.
#pragma once

#include <cstdint>
#include <string>

#include "engine/host.h"

namespace CNST {

// Events, messages and sounds through the window toolkit, random numbers from the program's
// one twister.
class MainWindowHost : public EngineHost {
 public:
  void DoEvents() override;
  void ShowSearchProgress() override;
  void SetSolutionCountCaption(const std::string& text) override;
  void PlayAlertSound() override;
  void ShowMessage(const std::string& text) override;
  void SetBusyPointer(bool busy) override;
  uint32_t NextRandom() override;
  // init_genrand: the twister from the seed's 32-bit pattern.
  void SeedRandom(int32_t seed);
};
MainWindowHost& TheMainWindowHost();
// The twister back to its state before the start-up seeds it.
void ResetMainWindowHost();

}  // namespace CNST
