/*
 * Runs a shell command through popen and collects its standard output, which pdfPageCount then
 * searches for the Pages line that pdfinfo prints.
 */
#include "forms/testing/pdf_tools.h"

#include <cstdio>
#include <cstdlib>

namespace forms::testing {

std::string shellOutput(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (p == nullptr) return out;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
  pclose(p);
  return out;
}

std::string quotedPath(const std::string& path) { return "'" + path + "'"; }

int pdfPageCount(const std::string& pdf) {
  const std::string info = shellOutput("pdfinfo " + quotedPath(pdf) + " 2>/dev/null");
  const size_t at = info.find("Pages:");
  if (at == std::string::npos) return -1;
  // Skips the six characters of "Pages:"; atoi passes the blanks before the number.
  return std::atoi(info.c_str() + at + 6);
}

}  // namespace forms::testing
