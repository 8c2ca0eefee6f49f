// Tests read printed PDF files back with the poppler tools (pdfinfo, pdftotext, pdftoppm).
#pragma once

#include <string>

namespace forms::testing {

// The standard output of a shell command.
std::string shellOutput(const std::string& command);
// A path in single quotes for the shell (test folders hold no quotes).
std::string quotedPath(const std::string& path);
// The page count pdfinfo gives, or -1.
int pdfPageCount(const std::string& pdf);

}  // namespace forms::testing
