// Board sketches with one clear pattern each, shared by the technique and dispatcher tests.
// Every cell not named holds all nine candidates.
#pragma once

#include "technique_table.h"

namespace fixture::boards {

// Column A: 1 and 2 only in A1 {1,2}, A5 {1,2} and A9 {1,2,7}.
inline const BoardSketch NakedPairInColumn = {
    {"col A", "3456789"}, {"A1", "12"}, {"A5", "12"}, {"A9", "127"}};

// Row 1: A1 {1,2}, B1 {2,3}, D1 {1,3}, G1 {1,2,3}, four cells within three digits.
inline const BoardSketch OverfullTripleInRow = {
    {"row 1", "456789"}, {"A1", "12"}, {"B1", "23"}, {"D1", "13"}, {"G1", "123"}};

// Upper-left box: A1 {4} and B2 {4} are both decided, C3 {4,6}; no other 4 in rows 1..3 or
// columns A..C.
inline const BoardSketch TwoSinglesInBox = {
    {"row 1, row 2, row 3, col A, col B, col C", "12356789"},
    {"A1", "4"},
    {"B2", "4"},
    {"C3", "46"}};

// Row 9: A9 {1,2}, C9 {2,3}, E9 {3,4}, G9 {1,4} and H9 {1,5,6}.
inline const BoardSketch NakedQuadInRow = {
    {"row 9", "56789"}, {"A9", "12"}, {"C9", "23"}, {"E9", "34"}, {"G9", "14"}, {"H9", "156"}};

// Row 1: 3 and 7 only in A1 {3,7,8} and E1 {1,3,7}.
inline const BoardSketch HiddenPairInRow = {{"row 1", "1245689"}, {"A1", "378"}, {"E1", "137"}};

// Lower-right box: 1, 2 and 3 only in G7 {1,2,5}, H8 {2,3,6} and J9 {1,3,7}.
inline const BoardSketch HiddenTripleInBox = {
    {"box J9", "456789"}, {"G7", "125"}, {"H8", "236"}, {"J9", "137"}};

// Column J: 1..4 only in J1 {1,2,8}, J3 {3,4,9}, J5 {1,3} and J7 {2,4,6}.
inline const BoardSketch HiddenQuadInColumn = {
    {"col J", "56789"}, {"J1", "128"}, {"J3", "349"}, {"J5", "13"}, {"J7", "246"}};

// Center box: 5 only in E5 {2,5,9}.
inline const BoardSketch HiddenSingleInBox = {{"box E5", "12346789"}, {"E5", "259"}};

// Column D: 7 only in D2.
inline const BoardSketch SevenOnceInColumnD = {{"col D", "12345689"}, {"D2", "*"}};

// Columns B and G: 5 only in rows 3 and 8.
inline const BoardSketch XWingInColumns = {
    {"col B, col G", "12346789"}, {"B3", "*"}, {"B8", "*"}, {"G3", "*"}, {"G8", "*"}};

// Rows 2 and 7: 5 only in columns C and H (the X-wing above, transposed).
inline const BoardSketch XWingInRows = {
    {"row 2, row 7", "12346789"}, {"C2", "*"}, {"H2", "*"}, {"C7", "*"}, {"H7", "*"}};

// Columns B, E and H: 4 only in B2, B5, E2, E8, H5 and H8.
inline const BoardSketch SwordfishInColumns = {
    {"col B, col E, col H", "12356789"}, {"B2", "*"}, {"B5", "*"}, {"E2", "*"}, {"E8", "*"}, {"H5", "*"}, {"H8", "*"}};

// Columns A, C, F and J: 9 only in A1, A4, C4, C6, F6, F9, J1 and J9.
inline const BoardSketch JellyfishInColumns = {
    // clang-format off
    {"col A, col C, col F, col J", "12345678"}, {"A1", "*"}, {"A4", "*"}, {"C4", "*"},
    {"C6", "*"}, {"F6", "*"}, {"F9", "*"}, {"J1", "*"}, {"J9", "*"}};
// clang-format on

}  // namespace fixture::boards
