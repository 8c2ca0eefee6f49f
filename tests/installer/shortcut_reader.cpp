/*
 * ReadDesktopEntry reads the text line by line and keeps only the key=value lines that follow a
 * "[Desktop Entry]" header, undoing the escapes \n, \t, \r and \s; any other escaped character
 * stands for itself. ExecArguments splits on spaces and treats a double-quoted run as one word in
 * which a backslash takes the next character literally, then turns each "%%" into "%". PngSize
 * checks the PNG signature and the IHDR chunk type, then reads width and height as big-endian
 * integers.
 */
#include "shortcut_reader.h"

#include <sstream>

namespace insttest {

std::map<std::string, std::string> ReadDesktopEntry(const std::string& text) {
  std::map<std::string, std::string> keys;
  std::istringstream in(text);
  std::string line;
  bool inGroup = false;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      // Any other header ends the group, and a later "[Desktop Entry]" header starts it again.
      inGroup = line == "[Desktop Entry]";
      continue;
    }
    if (!inGroup) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) continue;
    std::string value;
    const std::string raw = line.substr(eq + 1);
    for (size_t i = 0; i < raw.size(); ++i) {
      // A backslash at the very end of the value has no character to escape, so it is kept as it
      // is.
      if (raw[i] == '\\' && i + 1 < raw.size()) {
        const char c = raw[++i];
        value += c == 'n' ? '\n' : c == 't' ? '\t'
                               : c == 'r'   ? '\r'
                               : c == 's'   ? ' '
                                            : c;
      } else {
        value += raw[i];
      }
    }
    // The key is everything before the first '=', with no trimming, and a repeated key keeps its
    // last value.
    keys[line.substr(0, eq)] = value;
  }
  return keys;
}

std::vector<std::string> ExecArguments(const std::string& exec) {
  std::vector<std::string> args;
  std::string cur;
  bool any = false;
  for (size_t i = 0; i < exec.size(); ++i) {
    const char c = exec[i];
    if (c == '"') {
      any = true;
      for (++i; i < exec.size() && exec[i] != '"'; ++i) {
        if (exec[i] == '\\' && i + 1 < exec.size()) ++i;
        cur += exec[i];
      }
    } else if (c == ' ') {
      // The flag lets an empty quoted "" become an empty argument, while a run of spaces adds no
      // argument.
      if (any) args.push_back(cur);
      cur.clear();
      any = false;
    } else {
      cur += c;
      any = true;
    }
  }
  if (any) args.push_back(cur);
  // "%%" stands for "%".
  for (std::string& a : args) {
    std::string out;
    for (size_t i = 0; i < a.size(); ++i) {
      out += a[i];
      // For example, "a%%%b" becomes "a%%b": the first pair gives one '%', and the third '%' is
      // copied as it is.
      if (a[i] == '%' && i + 1 < a.size() && a[i + 1] == '%') ++i;
    }
    a = out;
  }
  return args;
}

std::pair<int, int> PngSize(const std::string& b) {
  if (b.size() < 24 || b.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto be = [&](size_t o) {
    return int((unsigned char)b[o] << 24 | (unsigned char)b[o + 1] << 16 | (unsigned char)b[o + 2] << 8 |
               (unsigned char)b[o + 3]);
  };
  return {be(16), be(20)};
}

}  // namespace insttest
