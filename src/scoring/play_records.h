// The weekly scoring program's view of its tables: the field numbers of a play (PLAYS and the
// week play table share the record) and of the PLAYERS and POINTS fields it reads, the week's file
// names, numbers read from fields, and the error box of a table.
#pragma once
#include <string>
#include <string_view>

// Fields of a play record.
constexpr int PlayJerseyField = 2;
constexpr int PlayNameField = 3;
constexpr int PlayPositionField = 4;
constexpr int PlayTeamField = 5;
constexpr int PlayTypeField = 6;
constexpr int PlayYardsField = 7;
constexpr int PlayCodeField = 8;
constexpr int PlayPointsField = 9;
constexpr int PlayWeekField = 10;
constexpr int PlaySuffixField = 11;
constexpr int PlayScoredField = 12;

// Indexes of the week play table: name, NFL team, position, scored flag.
constexpr int PlaysByName = 1;
constexpr int PlaysByTeam = 2;
constexpr int PlaysByPosition = 3;
constexpr int PlaysByScored = 4;
// Index 1 of PLAYS begins with the week.
constexpr int SeasonPlaysByWeek = 1;

// Fields of PLAYERS used here.
constexpr int PlayerNameField = 2;
constexpr int PlayerCodeField = 3;
constexpr int PlayerTeamField = 4;
constexpr int PlayerJerseyField = 5;
constexpr int PlayerFranchiseField = 6;
constexpr int PlayerStatusField = 7;
constexpr int PlayerWeekField = 8;
constexpr int PlayerPointsField = 9;
constexpr int PlayerPositionField = 10;
// PLAYERS indexes: week + status + franchise + name + position; week + name + position;
// jersey + week; week + position + name.
constexpr int PlayersByRoster = 1;
constexpr int PlayersByRosterPosition = 2;
constexpr int PlayersByWeekName = 6;
constexpr int PlayersByJersey = 8;
constexpr int PlayersByWeekPosition = 9;

// Fields of POINTS used here.
constexpr int PointsLowerField = 4;
constexpr int PointsUpperField = 5;
constexpr int PointsValueField = 6;

constexpr std::string_view BaseWeek = "00";

// A two-digit week without its leading zero ("05" gives "5"; "00" gives "0").
std::string WeekNumberText(std::string_view week);
// The week's update file, "PLAY." + week number, in the program directory.
std::string UpdateFileName(std::string_view week);
// The week after a two-digit week, as two digits.
std::string FollowingWeek(std::string_view week);
// A number field read as a whole number: rounded to the nearest, halves to the even neighbour
// (0 without digits).
int WholeNumber(std::string_view field);
// A position or play type number as two digits with a leading zero ("5" gives "05").
std::string TwoDigitCode(std::string_view number);
// The table's name as its messages write it ("PLAY05").
std::string TableName(int fileNo);
// The error box (waiting for F10): the message, the table's name, the error number.
void ShowTableError(std::string_view message, int fileNo, int error);

// Opens the week play table and its indexes 1..indexes (0: none), showing "ERROR OPENING " or
// "ERROR OPENING INDEX FOR " on failure; false then, with whatever opened closed again.
bool OpenWeekPlays(int indexes);
// Closes the week play table and all its indexes, showing "ERROR CLOSING INDEX FOR " and
// "ERROR CLOSING " on failure.
void CloseWeekPlays();
