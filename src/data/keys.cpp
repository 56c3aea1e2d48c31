/*
 * Copies the parts of each index key from a record into a key of blanks, and makes and reads the
 * two-byte random suffix. BuildKeys runs BuildKey once per index, and an unknown file number gives
 * empty keys. NewRandomSuffix and SeedRandomSuffix share one generator, so a seed fixes only the
 * suffixes drawn after it.
 */
#include "data/keys.h"

#include <random>

#include "data/records.h"

namespace {

std::mt19937& Generator() {
  static std::mt19937 generator{std::random_device{}()};
  return generator;
}

}  // namespace

std::string BuildKey(int fileNo, int indexNo, std::string_view record) {
  if (!ValidFileNumber(fileNo)) return "";
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  if (indexNo < 1 || indexNo > d.indexCount) return "";
  std::string key(size_t(d.keyLengths[size_t(indexNo)]), ' ');
  size_t at = 0;
  for (int p = 1; p <= d.keyPartCounts[size_t(indexNo)]; ++p) {
    const KeyPart& part = d.keyParts[size_t(indexNo)][size_t(p)];
    const size_t length = size_t(part.length);
    std::string_view columns;
    if (part.start >= 1 && size_t(part.start) < record.size()) columns = record.substr(size_t(part.start), length);
    const std::string text = TrimBlanks(columns);
    // A number part of length 4 holding "12" gets offset 2 and is stored as "  12". The trimmed
    // text never exceeds the part's length, so the subtraction cannot wrap.
    const size_t offset = part.kind == '2' ? length - text.size() : 0;
    key.replace(at + offset, text.size(), text);
    at += length;
  }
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
