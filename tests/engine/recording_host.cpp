/*
 * A test host that appends each engine callback, as a name and an argument, to calls in order. The
 * constructor installs it with SetHost and the destructor passes nullptr. DoEvents counts its
 * calls and runs the actions registered for that count. NextRandom serves scripted values first
 * and then draws from the twister.
 */
#include "recording_host.h"

namespace fixture {

RecordingHost::RecordingHost() { CNST::SetHost(this); }

RecordingHost::~RecordingHost() { CNST::SetHost(nullptr); }

void RecordingHost::DoEvents() {
  calls.push_back({"DoEvents", ""});
  ++doEventsCalls_;
  // Every action registered for the same n runs, in the order it was registered; an action
  // registered for a count already passed never runs.
  for (auto& [n, action] : doEventsActions_)
    if (n == doEventsCalls_ && action) action();
}

void RecordingHost::ShowSearchProgress() { calls.push_back({"ShowSearchProgress", ""}); }

void RecordingHost::SetSolutionCountCaption(const std::string& text) {
  calls.push_back({"SetSolutionCountCaption", text});
}

void RecordingHost::PlayAlertSound() { calls.push_back({"PlayAlertSound", ""}); }

void RecordingHost::ShowMessage(const std::string& text) { calls.push_back({"ShowMessage", text}); }

void RecordingHost::SetBusyPointer(bool busy) {
  calls.push_back({"SetBusyPointer", busy ? "true" : "false"});
}

uint32_t RecordingHost::NextRandom() {
  // When the script runs out, draws fall back to the twister; ScriptRandom restarts the script
  // from its first value.
  if (scriptedNext_ < scripted_.size()) return scripted_[scriptedNext_++];
  return static_cast<uint32_t>(twister_());
}

void RecordingHost::OnDoEvents(int n, std::function<void()> action) {
  doEventsActions_.emplace_back(n, std::move(action));
}

void RecordingHost::SeedRandom(uint32_t seed) { twister_.seed(seed); }

void RecordingHost::ScriptRandom(std::vector<uint32_t> values) {
  scripted_ = std::move(values);
  scriptedNext_ = 0;
}

int RecordingHost::Count(const std::string& name) const {
  int n = 0;
  for (const Call& call : calls)
    if (call.name == name) ++n;
  return n;
}

std::string RecordingHost::Names() const {
  std::string names;
  for (const Call& call : calls) {
    // A blank goes only between names, so there is no leading or trailing blank.
    if (!names.empty()) names += ' ';
    names += call.name;
  }
  return names;
}

}  // namespace fixture
