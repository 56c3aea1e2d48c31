#include "data/keys.h"

#include <algorithm>
#include <cstring>
#include <random>

#include "data/records.h"

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

// A signed whole number in a part of `length` characters, in an order that text comparison keeps:
// zero and up as digits with leading zeros (the form a range is stored in), below zero as "-"
// and the complement to the next power of ten ("-7" in three: "-93"), which sorts before "000"
// and in numeric order among itself. False for any other text, or a number that does not fit.
bool SignedKeyNumber(std::string_view text, size_t length, std::string& part) {
  const bool negative = !text.empty() && text[0] == '-';
  const std::string digits(text.substr(negative ? 1 : 0));
  if (digits.empty() || length < 2 || length > 9 || digits.size() > 9) return false;
  for (char c : digits)
    if (c < '0' || c > '9') return false;
  const long value = std::stol(digits);
  long room = 1;
  for (size_t i = 1; i < length; ++i) room *= 10;  // 10^(length-1)
  std::string number;
  if (!negative || value == 0) {
    if (value >= room * 10) return false;
    number = std::to_string(value);
    part = std::string(length - number.size(), '0') + number;
  } else {
    if (value >= room) return false;
    number = std::to_string(room - value);
    part = "-" + std::string(length - 1 - number.size(), '0') + number;
  }
  return true;
}

}  // namespace

void BuildKeyInto(int fileNo, int indexNo, std::string_view record, std::string& key) {
  key.clear();
  if (!ValidFileNumber(fileNo)) return;
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  if (indexNo < 1 || indexNo > d.indexCount) return;
  key.assign(size_t(d.keyLengths[size_t(indexNo)]), ' ');
  size_t at = 0;
  for (int p = 1; p <= d.keyPartCounts[size_t(indexNo)]; ++p) {
    const KeyPart& part = d.keyParts[size_t(indexNo)][size_t(p)];
    const size_t length = size_t(part.length);
    std::string_view columns;
    if (part.start >= 1 && size_t(part.start) < record.size()) columns = record.substr(size_t(part.start), length);
    if (part.kind == '1') {
      // Left-justified: the trailing blanks copied are the key's own.
      const size_t first = std::min(columns.find_first_not_of(' '), columns.size());
      if (first < columns.size()) std::memcpy(key.data() + at, columns.data() + first, columns.size() - first);
      at += length;
      continue;
    }
    const std::string_view text = BlankTrimmed(columns);
    std::string signedPart;
    if (part.kind == '3' && SignedKeyNumber(text, length, signedPart)) {
      key.replace(at, length, signedPart);
    } else {
      const size_t offset = part.kind == '1' ? 0 : length - text.size();
      if (!text.empty()) std::memcpy(key.data() + at + offset, text.data(), text.size());
    }
    at += length;
  }
}

std::string BuildKey(int fileNo, int indexNo, std::string_view record) {
  std::string key;
  BuildKeyInto(fileNo, indexNo, record, key);
  return key;
}

void BuildKeys(int fileNo, KeyArray& keys, std::string_view record) {
  for (auto& k : keys) k.clear();
  if (!ValidFileNumber(fileNo)) return;
  for (int i = 1; i <= FileDefinitions[size_t(fileNo)].indexCount; ++i) keys[size_t(i)] = BuildKey(fileNo, i, record);
}

std::string NewRandomSuffix() {
  std::uniform_int_distribution<int> pick(1, 86400);
  const int value = pick(Generator()) % 10000;
  std::string field(2, '\0');
  field[0] = char(value & 0xFF);
  field[1] = char(value >> 8);
  return field;
}

int RandomSuffixValue(std::string_view field) {
  if (field.size() < 2) return 0;
  // The casts keep bytes above 127 from going negative where char is signed: D2 04 gives 210 + 4 *
  // 256 = 1234.
  return uint8_t(field[0]) | uint8_t(field[1]) << 8;
}

void SeedRandomSuffix(uint32_t seed) { Generator().seed(seed); }
