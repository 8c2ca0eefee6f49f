// Tests of windows: message and input boxes answered from a script. Each call is recorded
// with its prompt, flags, title and default; an unexpected call fails the test.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "forms/dialogs.h"
#include "forms/runtime_error.h"
#include "forms/testing/driver.h"

namespace forms::testing {

class ScriptedDialogs : public Dialogs {
 public:
  struct Call {
    bool input = false;  // InputBox, else MsgBox
    std::string prompt;
    int flags = 0;
    std::optional<std::string> title;
    std::string defaultText;
  };

  // Installs itself for its lifetime.
  ScriptedDialogs() { previous_ = setDialogs(this); }
  ~ScriptedDialogs() override {
    setDialogs(previous_);
    EXPECT_TRUE(msgAnswers_.empty()) << msgAnswers_.size() << " message box answer(s) not used";
    EXPECT_TRUE(inputAnswers_.empty()) << inputAnswers_.size() << " input box answer(s) not used";
  }
  ScriptedDialogs(const ScriptedDialogs&) = delete;
  ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

  // Queues the answer of the next message box (1 OK, 2 Cancel, 6 Yes, 7 No).
  ScriptedDialogs& answer(int result) { return answer(result, nullptr); }
  // The same, given once whileUp has run while the box stands: from an event loop of the
  // box's own, once it waits for input, as a person acts elsewhere while a box is up.
  ScriptedDialogs& answer(int result, std::function<void()> whileUp) {
    msgAnswers_.push_back({result, std::move(whileUp)});
    return *this;
  }
  // Queues the text the next input box returns ("" is Cancel).
  ScriptedDialogs& type(const std::string& text) {
    inputAnswers_.push_back(text);
    return *this;
  }

  const std::vector<Call>& calls() const { return calls_; }

  int msgBox(const std::string& prompt, int flags, const std::optional<std::string>& title) override {
    calls_.push_back({false, prompt, flags, title, {}});
    if (msgAnswers_.empty()) {
      ADD_FAILURE() << "unexpected message box: \"" << prompt << "\"";
      return vbCancel;
    }
    MsgAnswer a = std::move(msgAnswers_.front());
    msgAnswers_.pop_front();
    if (a.whileUp) {
      const bool ran = whileWaiting([&] {
        try {
          a.whileUp();
        } catch (const RuntimeError& e) {
          ADD_FAILURE() << "the step while \"" << prompt << "\" stood raised error " << e.number;
        } catch (const std::exception& e) {
          ADD_FAILURE() << "the step while \"" << prompt << "\" stood raised " << e.what();
        }
      });
      if (!ran) ADD_FAILURE() << "no loop came to wait for input while \"" << prompt << "\" stood";
    }
    return a.result;
  }

  std::string inputBox(const std::string& prompt, const std::optional<std::string>& title,
                       const std::string& defaultText) override {
    calls_.push_back({true, prompt, 0, title, defaultText});
    if (inputAnswers_.empty()) {
      ADD_FAILURE() << "unexpected input box: \"" << prompt << "\"";
      return {};
    }
    std::string a = inputAnswers_.front();
    inputAnswers_.pop_front();
    return a;
  }

 private:
  struct MsgAnswer {
    int result = 0;
    std::function<void()> whileUp;
  };
  Dialogs* previous_ = nullptr;
  std::deque<MsgAnswer> msgAnswers_;
  std::deque<std::string> inputAnswers_;
  std::vector<Call> calls_;
};

}  // namespace forms::testing
