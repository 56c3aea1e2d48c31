// The weeks of the season as the program reads them. Records, keys and settings hold a week as
// two digits ("01"); in PLAYERS "00" is a player's base record and "99" a waiver record, so a
// week a league works in is 1 to 17 and never 0: a key prefix of week 0 would take in the base
// records, and a prefix shorter than two digits would take in every week that begins with it.
#pragma once
#include <string>
#include <string_view>

// The number of a stored week text ("03", " 3", "3"): 0 when blank or not a number.
int WeekNumber(std::string_view week);
// The two-digit text of a week number, the form of records, keys and settings ("01").
std::string WeekText(int week);
// A stored current or latest week as the league works in it: two digits, and a week below 1
// (blank, "0", "00", damaged) is week 1, where a new league begins.
std::string PlayWeekText(std::string_view stored);
