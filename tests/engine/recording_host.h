// An engine host for tests: records every call in order and can script DoEvents and the
// random numbers.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/host.h"

namespace fixture {

class RecordingHost : public CNST::EngineHost {
 public:
  struct Call {
    std::string name;
    std::string argument;
    bool operator==(const Call&) const = default;
  };

  // Installs itself as the engine's host; the destructor puts the default host back.
  RecordingHost();
  ~RecordingHost() override;
  RecordingHost(const RecordingHost&) = delete;
  RecordingHost& operator=(const RecordingHost&) = delete;

  void DoEvents() override;
  void ShowSearchProgress() override;
  void SetSolutionCountCaption(const std::string& text) override;
  void PlayAlertSound() override;
  void ShowMessage(const std::string& text) override;
  void SetBusyPointer(bool busy) override;
  uint32_t NextRandom() override;

  // Runs an action at the n-th DoEvents call (1-based), e.g. clearing SearchRunning.
  void OnDoEvents(int n, std::function<void()> action);
  // Random numbers from a seeded twister (the default is a default-seeded one)...
  void SeedRandom(uint32_t seed);
  // ...or from a list, used in order before falling back to the twister.
  void ScriptRandom(std::vector<uint32_t> values);

  std::vector<Call> calls;
  int Count(const std::string& name) const;
  // The calls' names in order, separated by blanks.
  std::string Names() const;

 private:
  int doEventsCalls_ = 0;
  std::vector<std::pair<int, std::function<void()>>> doEventsActions_;
  std::mt19937 twister_;
  std::vector<uint32_t> scripted_;
  size_t scriptedNext_ = 0;
};

}  // namespace fixture
