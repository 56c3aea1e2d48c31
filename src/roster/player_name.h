// How a player's name is stored in PLAYERS records: last name in capitals, ", ", then the first
// name with a capital first letter and the rest in lower case; just the last name when there is
// no first name.
#pragma once
#include <string>
#include <string_view>

// The stored form of a name typed as last and first name (each trimmed of blanks first).
std::string StoredPlayerName(std::string_view last, std::string_view first);
