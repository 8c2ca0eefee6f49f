// An independent reader of Desktop Entries for the tests: the string escapes, then the Exec
// key's quoting, then "%%"; and the size a PNG's header gives.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace insttest {

// The keys of the [Desktop Entry] group, string escapes undone.
std::map<std::string, std::string> ReadDesktopEntry(const std::string& text);
// The arguments of an Exec value whose string escapes are already undone.
std::vector<std::string> ExecArguments(const std::string& exec);
// Width and height from a PNG's IHDR, or (0, 0).
std::pair<int, int> PngSize(const std::string& bytes);

}  // namespace insttest
