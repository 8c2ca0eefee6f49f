// Support for tests of the layer and of the windows: resetting the program state between
// tests and reaching events that a headless run cannot produce.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace forms {
class Form;
}

namespace forms::testing {

// The form a session end reaches (run() sets the start-up form).
void setStartupForm(Form* form);

// Unloads every form without its events, releases them and forgets End(), so the next test
// starts with no form loaded.
void resetForms();
// The next `count` forms built raise run-time error `number` as their build starts, as a build
// that fails would (count 0: none). resetForms() clears it.
void failFormBuilds(int number, int count);
// The same with any exception, such as std::bad_alloc or another error that is not the
// layer's.
void failFormBuilds(std::exception_ptr error, int count);
// Ends the desktop session: the start-up form's QueryUnload runs with mode 2.
void simulateSessionEnd();
// The frame a window manager draws around a window, in pixels.
struct FrameMargins {
  int left = 0, top = 0, right = 0, bottom = 0;
};
// Stands in for the window manager's frame around every framed window (nullptr: the real
// frame). The hook is asked whenever the layer reads the frame, so it can differ by state; a
// frame of all 0 around a bordered window means the window manager has not framed it yet.
void setFrameMarginsHook(std::function<FrameMargins(const Form& form)> hook);
// Forgets the frames of the windows framed so far, as at the program's start: until the next
// window is framed, the layer has no frame to go by.
void forgetFrameMargins();

// The QT_QPA_PLATFORM value the entry point sets for these environment values (or none).
std::optional<std::string> platformToSet(const char* qpa, const char* waylandDisplay,
                                         const char* sessionType);

// Where the next atomic write fails, as the system would: at the open of the temporary file,
// after half the bytes are written, at the file's fsync, at its close, or at the rename. It
// cleans up as on a real failure and raises the number the error maps to there (EACCES 70,
// ENOSPC 61, EIO 57 at a write, fsync or close, or 75).
enum class WriteStep {
  Open,
  Write,
  Sync,
  Close,
  Rename
};
void failNextWrite(WriteStep step, int error);
// Clears a pending failNextWrite.
void clearWriteFailure();

// The drives the drive lists offer instead of the mounted volumes; a drive is ready while its
// folder exists. An empty list puts the real volumes back.
void setMountPoints(const std::vector<std::string>& mountPoints);

}  // namespace forms::testing
