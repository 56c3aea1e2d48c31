/*
 * Builds the one spelling of a name that the player form and the roster import both store and
 * compare.
 */
#include "roster/player_name.h"

#include <cctype>

#include "base/text.h"

namespace {

// The cast matters because std::toupper is undefined for negative char values other than EOF.
char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

}  // namespace

std::string StoredPlayerName(std::string_view last, std::string_view first) {
  std::string name = TrimText(last);
  for (char& c : name) c = Upper(c);
  std::string given = TrimText(first);
  if (given.empty()) return name;
  for (size_t i = 0; i < given.size(); ++i) given[i] = i == 0 ? Upper(given[i]) : Lower(given[i]);
  return name + ", " + given;
}
