/*
 * Writes and searches lists of exit keys held as text, two digits to a code.
 */
#include "machine/keys.h"

bool ExtraKeyMatches(std::string_view keys, int code) {
  if (code < 0 || code > 99) return false;
  const char digits[2] = {static_cast<char>('0' + code / 10), static_cast<char>('0' + code % 10)};
  // Stepping by two keeps to pair boundaries, and an odd last character is never compared.
  for (size_t i = 0; i + 1 < keys.size(); i += 2)
    if (keys[i] == digits[0] && keys[i + 1] == digits[1]) return true;
  return false;
}

std::string ExitKeyList(std::initializer_list<int> codes) {
  std::string keys;
  for (int code : codes) {
    if (code < 0 || code > 99) continue;
    keys += static_cast<char>('0' + code / 10);
    keys += static_cast<char>('0' + code % 10);
  }
  return keys;
}
