// Fuzz targets of the game-file readers. Each takes any bytes, runs one reader and checks what
// it gave; the result is "" when every check held, else what failed. The replay test runs them
// over the corpus, and the libFuzzer programs over generated inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace fuzz {

// The header check and the binary decoder: an accepted file meets the ranges, and encoding
// it again gives the input back outside the unused fields, the titles and the two flags.
std::string FuzzGameFile(const uint8_t* data, size_t size);
// The free-text reading: the same result however the bytes are split into blocks, words of
// bits 0..9 only, givens with one candidate, and a board that survives its own text grid.
std::string FuzzFreeText(const uint8_t* data, size_t size);
// The dispatcher the loader uses, on any bytes.
std::string FuzzAnyFile(const uint8_t* data, size_t size);
// The statistics record: every field >= 0, each the input's field when that is whole and not
// negative (else 0), and the record survives its own encoding.
std::string FuzzStatsRecord(const uint8_t* data, size_t size);

}  // namespace fuzz
