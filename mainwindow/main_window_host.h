// The engine's host while the main window runs.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/host.h"

namespace CNST {

// Events, messages and sounds through the window toolkit, random numbers from the program's
// one twister.
class MainWindowHost : public EngineHost {
 public:
  using PumpClock = std::chrono::steady_clock;
  // Waiting events pass at the first pump of every engine call, then at most once every
  // PumpInterval of engine work (the time the events themselves take does not count): a
  // search spends next to nothing on its pumps and a stop still comes within a few ms.
  static constexpr std::chrono::milliseconds PumpInterval{5};
  // The search banner is drawn at its first call in every engine call, then at most once every
  // BannerInterval: its count still climbs smoothly, and a screened puzzle costs no redraw.
  static constexpr std::chrono::milliseconds BannerInterval{50};

  void DoEvents() override;
  void ShowSearchProgress() override;
  void SetSolutionCountCaption(const std::string& text) override;
  void PlayAlertSound() override;
  void ShowMessage(const std::string& text) override;
  void SetBusyPointer(bool busy) override;
  uint32_t NextRandom() override;
  // init_genrand: the twister from the seed's 32-bit pattern.
  void SeedRandom(int32_t seed);
  // The clock the pumps and the banner go by, for tests (nullptr puts the steady clock back).
  void SetPumpClock(std::function<PumpClock::time_point()> clock);
  // The steady clock back, and the next pump passes events.
  void ResetPumps();

 private:
  std::function<PumpClock::time_point()> pumpClock_;
  PumpClock::time_point Now() const;
  uint64_t pumpCall_ = 0, bannerCall_ = 0;
  PumpClock::time_point lastPump_{}, lastBanner_{};
};
MainWindowHost& TheMainWindowHost();
// The twister back to its state before the start-up seeds it; the pumps as at start.
void ResetMainWindowHost();

}  // namespace CNST
