/*
 * Converts between the 80-byte statistics record and StatsRecord. FieldOffset maps a level and a
 * field to a byte position, and ReadField and WriteField move one little-endian 32-bit value. The
 * decoder and the encoder walk the five levels with the same field order, so a record whose fields
 * are all non-negative comes back unchanged from encoding and then decoding.
 */
#include "gamefiles/codec/stats_record.h"

namespace CNST {

namespace {

// Each level takes 16 bytes, four fields of 4 bytes. For example, level 2, field 3 starts at 2*16
// + 3*4 = 44.
size_t FieldOffset(int level, int field) { return size_t(level * 16 + field * 4); }

int32_t ReadField(const uint8_t* bytes, size_t size, size_t at) {
  uint32_t v = 0;
  for (size_t k = 0; k < 4; ++k)
    if (at + k < size) v |= uint32_t(bytes[at + k]) << (8 * k);
  const int32_t s = int32_t(v);
  return s < 0 ? 0 : s;
}

void WriteField(std::vector<uint8_t>& out, size_t at, int32_t value) {
  const uint32_t v = uint32_t(value);
  // The caller sizes out to StatsRecordLength first, so every offset up to 79 fits.
  for (size_t k = 0; k < 4; ++k) out[at + k] = uint8_t(v >> (8 * k));
}

}  // namespace

StatsRecord DecodeStatsRecord(const uint8_t* bytes, size_t size) {
  StatsRecord r;
  if (bytes == nullptr) return r;
  for (int i = 0; i < 5; ++i) {
    LevelStats& l = r.Level[i];
    l.Played = ReadField(bytes, size, FieldOffset(i, 0));
    l.Solved = ReadField(bytes, size, FieldOffset(i, 1));
    l.BestTime = ReadField(bytes, size, FieldOffset(i, 2));
    l.AverageTime = ReadField(bytes, size, FieldOffset(i, 3));
  }
  return r;
}

std::vector<uint8_t> EncodeStatsRecord(const StatsRecord& record) {
  std::vector<uint8_t> out(size_t(StatsRecordLength), 0);
  for (int i = 0; i < 5; ++i) {
    const LevelStats& l = record.Level[i];
    WriteField(out, FieldOffset(i, 0), l.Played);
    WriteField(out, FieldOffset(i, 1), l.Solved);
    WriteField(out, FieldOffset(i, 2), l.BestTime);
    WriteField(out, FieldOffset(i, 3), l.AverageTime);
  }
  return out;
}

}  // namespace CNST
