// What the fields and indexes of the league tables hold: each table's field numbers (field 1 is
// the status byte), its indexes named by what they order, and the code values its fields take.
// Every program reads the tables through these names; the layouts themselves are in
// file_definitions.
#pragma once
#include <string_view>

// PLAYERS: one record per player and week (the base week "00", the weeks, the waiver week "99").
constexpr int PlayerNameField = 2;
constexpr int PlayerCodeField = 3;
constexpr int PlayerTeamField = 4;
constexpr int PlayerJerseyField = 5;
constexpr int PlayerFranchiseField = 6;
constexpr int PlayerStatusField = 7;
constexpr int PlayerWeekField = 8;
constexpr int PlayerPointsField = 9;
constexpr int PlayerPositionField = 10;
constexpr int PlayerSuffixField = 11;
constexpr int PlayerWaivedByField = 12;
constexpr int PlayerStarterField = 13;
constexpr int PlayerActionWeekField = 14;

constexpr int PlayersByRosterName = 1;      // week, status, franchise, name, position
constexpr int PlayersByRosterPosition = 2;  // week, status, franchise, position, name, suffix
constexpr int PlayersByRosterTeam = 3;      // week, status, franchise, NFL team, name, suffix
constexpr int PlayersByLineUp = 4;          // week, franchise, status, starter, name, suffix
constexpr int PlayersByLineUpPosition = 5;  // week, franchise, status, starter, position, name, suffix
constexpr int PlayersByWeekName = 6;        // week, name, position
constexpr int PlayersByStatusName = 7;      // week, status, name, position
constexpr int PlayersByJersey = 8;          // jersey number, week
constexpr int PlayersByWeekPosition = 9;    // week, position, name

// rosterStatus values.
constexpr char AvailableStatus = '0';
constexpr char ActiveStatus = '1';
constexpr char WaivedStatus = '2';
constexpr char InjuredStatus = '3';

// The week of the base records, and the week that holds the waiver wire.
constexpr std::string_view BaseWeek = "00";
constexpr std::string_view WaiverWeek = "99";

// PLAYS and the week play tables (PLAYnn) share the play record.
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

constexpr int PlaysByWeek = 1;    // week, name, position, suffix
constexpr int PlaysByPlayer = 2;  // name, position, suffix

constexpr int WeekPlaysByName = 1;      // name, position, suffix
constexpr int WeekPlaysByTeam = 2;      // NFL team, name, suffix
constexpr int WeekPlaysByPosition = 3;  // position, name, suffix
constexpr int WeekPlaysByScored = 4;    // scored flag, name, suffix

// POINTS: one scoring rule per record.
constexpr int PointsCodeField = 2;
constexpr int PointsPlayTypeNameField = 3;
constexpr int PointsLowerField = 4;
constexpr int PointsUpperField = 5;
constexpr int PointsValueField = 6;
constexpr int PointsPositionField = 7;
constexpr int PointsPlayTypeField = 8;
constexpr int PointsSuffixField = 9;

constexpr int PointsByRule = 1;  // position, play type, lower range, suffix

// HELPFILE: a screen's title record, then its text records, all under the screen's key.
constexpr int HelpTopicField = 2;
constexpr int HelpScreenField = 3;
constexpr int HelpTextField = 4;

constexpr int HelpByScreen = 1;  // topic, screen
