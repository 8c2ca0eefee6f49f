// A flag held set for a scope: it gets back the value it had, also when an error leaves.
#pragma once

namespace CNST {

class KeepSet {
 public:
  explicit KeepSet(bool& flag) : flag_(flag), was_(flag) { flag_ = true; }
  ~KeepSet() { flag_ = was_; }
  KeepSet(const KeepSet&) = delete;
  KeepSet& operator=(const KeepSet&) = delete;

 private:
  bool& flag_;
  bool was_;
};

}  // namespace CNST
