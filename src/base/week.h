// A week of the season as the program holds it. Records, keys and settings keep a week as two
// digits ("03"), messages and update file names as its bare number ("3"). In PLAYERS week 00 is a
// player's base record and 99 a waiver record, so a week a league works in is 1 to 17, never 0:
// a key prefix of week 0 would take in the base records.
#pragma once
#include <compare>
#include <string>
#include <string_view>

constexpr int LastSeasonWeek = 17;

struct Week {
  int number = 1;

  // A stored week text ("03", " 3", "3"): 0 when blank or not a number of one or two digits.
  static Week FromText(std::string_view stored);
  // A stored current or latest week as the league works in it: below 1 (blank, "0", "00",
  // damaged) it is week 1, where a new league begins.
  static Week PlayWeek(std::string_view stored);

  // Two digits, the form of records, keys and settings ("03"); also the key prefix of the week.
  std::string Text() const;
  // The bare number, the form of messages and update file names ("3").
  std::string Bare() const;
  Week Next() const { return Week{number + 1}; }
  Week Previous() const { return Week{number - 1}; }
  // A week of play: 1 to 17.
  bool InSeason() const { return number >= 1 && number <= LastSeasonWeek; }

  friend auto operator<=>(const Week&, const Week&) = default;
};
