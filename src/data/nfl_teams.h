// The league's own NFL: a small CSV file beside the tables (NFLTEAMS.CSV) holding the season and
// the teams, each by number, name, abbreviation and nickname (the name of its defence and special
// teams entries). A league without it plays the NFL of 1992;
// its files are untouched by this, so a 1992 league stays byte for byte what it was.
#pragma once
#include <string>

inline const std::string NflTeamsFileName = "NFLTEAMS.CSV";
constexpr int FirstTableSeason = 2020, LastTableSeason = 2099;

// Reads the league's team table into TheLeague (NflTeams, NflTeamAbbreviations,
// NflTeamNicknames, NflTeamCount, SeasonYear) when the league directory has one; without it the teams of 1992 stay. False with a
// message naming the file and line when the table is not sound (numbers 1 on without a gap, at
// most 32, names of 1 to 10 characters and abbreviations of 1 to 4 letters, none twice, one
// season of four digits); the teams of 1992 stay then too.
[[nodiscard]] bool LoadNflTeams(std::string& error);

// The file's text for a season: the 32 teams the NFL has had since the Raiders came to Las Vegas
// (2020). A team of 1992 keeps its number, under its home of today where it moved (10 Houston is
// Tennessee, 13 Las Vegas, 14 LA Rams, 22 Arizona, 24 LA Charger); the four teams since are
// 29-32. False for a season before 2020 or after 2099.
[[nodiscard]] bool NflTeamsText(int season, std::string& text, std::string& error);
