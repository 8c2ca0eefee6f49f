// Replays the checked-in corpus through every fuzz target, each file with its truncations,
// and checks the golden game file against the bytes built from the record table.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "fuzz_targets.h"
#include "gamefiles/golden_game.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> ReadAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<fs::path> CorpusFiles() {
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(KESTROVAN_CORPUS_DIR))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());
  return files;
}

// 0, 1, 39, 40, 41, every multiple of 40 and its neighbours, every length of a file under
// 2 KiB, the whole file and the file plus one byte.
std::set<size_t> Lengths(size_t size) {
  std::set<size_t> out = {0, 1, 39, 40, 41};
  for (size_t m = 40; m <= size + 40; m += 40)
    for (size_t l : {m - 1, m, m + 1}) out.insert(l);
  if (size < 2048)
    for (size_t l = 0; l <= size; ++l) out.insert(l);
  out.insert(size);
  out.insert(size + 1);
  std::set<size_t> kept;
  for (size_t l : out)
    if (l <= size + 1) kept.insert(l);
  return kept;
}

TEST(FuzzReplay, TheCheckedInGoldenIsTheBuiltOne) {
  const std::vector<uint8_t> checkedIn = ReadAll(fs::path(KESTROVAN_CORPUS_DIR) / "game_file" / "golden.sdk");
  EXPECT_EQ(checkedIn, goldengame::Bytes(goldengame::State()));
}

TEST(FuzzReplay, EveryCorpusFileAndItsTruncationsPassEveryTarget) {
  const std::vector<fs::path> files = CorpusFiles();
  ASSERT_GE(files.size(), 30u);
  for (const fs::path& p : files) {
    std::vector<uint8_t> bytes = ReadAll(p);
    const size_t size = bytes.size();
    bytes.push_back(0x20);  // the file plus one byte
    for (size_t length : Lengths(size)) {
      // A copy of exactly that length, so a read past its end is caught by the sanitizer.
      const std::vector<uint8_t> piece(bytes.begin(), bytes.begin() + std::ptrdiff_t(length));
      const uint8_t* d = piece.empty() ? nullptr : piece.data();
      EXPECT_EQ(fuzz::FuzzGameFile(d, length), "") << p.filename() << " at " << length;
      EXPECT_EQ(fuzz::FuzzFreeText(d, length), "") << p.filename() << " at " << length;
      EXPECT_EQ(fuzz::FuzzAnyFile(d, length), "") << p.filename() << " at " << length;
      EXPECT_EQ(fuzz::FuzzStatsRecord(d, length), "") << p.filename() << " at " << length;
    }
  }
}

TEST(FuzzReplay, TheCorpusCoversAcceptedAndRejectedFiles) {
  int accepted = 0, rejected = 0, text = 0;
  for (const fs::path& p : CorpusFiles()) {
    const std::vector<uint8_t> b = ReadAll(p);
    const CNST::GameFileContent c = CNST::ReadGameFileBytes(b.data(), b.size());
    accepted += c.game.has_value();
    rejected += c.binary && !c.game;
    text += c.board.has_value();
  }
  EXPECT_GE(accepted, 4);
  EXPECT_GE(rejected, 10);
  EXPECT_GE(text, 8);
}

}  // namespace
