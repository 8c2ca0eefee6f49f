// The statistics record of "stats.sdu": five levels of four little-endian 32-bit fields.
// Pure functions on bytes; the file calls are the main window's and the statistics window's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace CNST {

// The figures of one level (four little-endian 32-bit fields in the file).
struct LevelStats {
  int32_t Played = 0;  // never increased
  int32_t Solved = 0;
  int32_t BestTime = 0;  // seconds, 0 none yet
  int32_t AverageTime = 0;
};
// One record of "stats.sdu": Easy, Medium, Hard, Very hard, Extreme.
struct StatsRecord {
  LevelStats Level[5];
};
inline constexpr int32_t StatsRecordLength = 80;

// The record held in the first 80 bytes: a shorter input reads as zeros past its end, and
// bytes after the 80th are ignored. A negative field reads as 0, so every field is >= 0.
StatsRecord DecodeStatsRecord(const uint8_t* bytes, size_t size);
// The 80 bytes of a record.
std::vector<uint8_t> EncodeStatsRecord(const StatsRecord& record);

}  // namespace CNST
