// Index keys built from records, and the random suffix that keeps otherwise equal keys apart.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/file_definitions.h"

// One key per index of a table (entries 1..index count).
using KeyArray = std::array<std::string, MaxIndexes + 1>;

// The key of one index: for each key part, the part's columns of the record (after the status
// byte) with blanks trimmed, left-justified for a text part and right-justified for a number part,
// in a key of blanks of the key length. A signed part holds a whole number so that keys sort in
// numeric order: zero and up as digits with leading zeros ("7" and "007" give "007"), below zero
// as "-" and the complement to the next power of ten ("-7" gives "-93", "-99" gives "-01"); text
// that is no whole number is right-justified as in a number part.
std::string BuildKey(int fileNo, int indexNo, std::string_view record);
// The same into a key kept by the caller (a pass over many records reuses its memory).
void BuildKeyInto(int fileNo, int indexNo, std::string_view record, std::string& key);
// The keys of every index of the table; the other entries are emptied.
void BuildKeys(int fileNo, KeyArray& keys, std::string_view record);

// A new randomSuffix: a random number 1-86400 cut to its last four decimal digits (0-9999), as a
// 16-bit integer in two bytes, low byte first.
std::string NewRandomSuffix();
// The value held in a randomSuffix field.
int RandomSuffixValue(std::string_view field);
// Makes the suffixes that follow repeatable (tests, delivered files).
void SeedRandomSuffix(uint32_t seed);
