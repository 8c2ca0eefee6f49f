// The two tolerant passes that find a board's cells in any text.
#include "engine/cells.h"
#include "gamefiles/codec/game_file_codec.h"

namespace CNST {

FreeTextScan::FreeTextScan(int pass) : pass_(pass == 2 ? 2 : 1) {
  if (pass_ == 2) col_ = 1;
}

bool FreeTextScan::feed(const uint8_t* data, size_t size) {
  for (size_t i = 0; i < size && !done_; ++i) {
    const uint8_t c = data[i];
    const bool digit = c >= '1' && c <= '9';
    const bool empty = c == '0' || c == '.';
    if (pass_ == 1) {
      // A new cell starts at "0", "." or the first digit of a run; the advance past the
      // 81st cell ends the pass and the character is not used.
      if (empty || (digit && !prevDigit_)) {
        if (++col_ > 9) {
          if (row_ == 9) {
            done_ = true;
            break;
          }
          ++row_;
          col_ = 1;
        }
        ++found_;
        if (empty) cells_[col_][row_] = 0;
      }
      if (digit) {
        int32_t& w = cells_[col_][row_];
        if (w == 0)
          w |= GivenBit;
        else
          w &= ~GivenBit;
        w |= Bit[c - '0'];
      }
      prevDigit_ = digit;
    } else if (digit || empty) {
      cells_[col_][row_] = digit ? (GivenBit | Bit[c - '0']) : 0;
      ++found_;
      if (++col_ > 9) {
        col_ = 1;
        ++row_;
      }
      if (found_ == 81) done_ = true;
    }
  }
  return !done_;
}

std::optional<FreeTextBoard> ReadFreeText(const uint8_t* bytes, size_t size) {
  for (int pass = 1; pass <= 2; ++pass) {
    FreeTextScan scan(pass);
    if (size > 0) scan.feed(bytes, size);
    if (scan.cellsFound() >= 81) {
      FreeTextBoard b;
      for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 10; ++y) b.Cells[x][y] = scan.cells()[x][y];
      b.pass = pass;
      return b;
    }
  }
  return std::nullopt;
}

}  // namespace CNST
