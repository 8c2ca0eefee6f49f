// Help: our own HTML pages in one modeless browser window.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace forms {

class Form;

// HtmlHelp commands.
constexpr int32_t HelpDisplayTopic = 0;  // the default page
constexpr int32_t HelpContext = 15;      // the page of context `data`

// Where help requests go: the help window in the program, a recorder in tests.
class HelpPort {
 public:
  virtual ~HelpPort() = default;
  virtual void show(const std::string& helpFile, int32_t command, int32_t data) = 0;
};

// Opens help beside helpFile: help/index.html for command 0, help/<data>.html for command 15
// (index.html when that page is missing; a "not installed" page when the folder is missing).
// The window is raised on every request. form may be nullptr; the result means nothing.
int32_t HtmlHelp(Form* form, const std::string& helpFile, int32_t command, int32_t data);

// The page a request shows, or "" when help is not installed.
std::string helpPagePath(const std::string& helpFile, int32_t command, int32_t data);

// Closes the help window (also done when the program quits).
void closeHelp();

// Replaces the port (nullptr restores the help window); the caller keeps ownership.
void setHelpPort(HelpPort* port);

namespace testing {

class RecordingHelpPort : public HelpPort {
 public:
  struct Request {
    std::string helpFile;
    int32_t command = 0;
    int32_t data = 0;
  };
  void show(const std::string& helpFile, int32_t command, int32_t data) override {
    requests.push_back({helpFile, command, data});
  }
  std::vector<Request> requests;
};

}  // namespace testing

}  // namespace forms
