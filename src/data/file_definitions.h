// The league tables as the program knows them: file numbers, the file definition of each table
// (name, record length, field widths, indexes and their key parts, chain position) and the field
// widths and start columns.
#pragma once
#include "base/week.h"
#include <array>
#include <string>
#include <string_view>

constexpr int PlaysFile = 1;
constexpr int PlayersFile = 2;
constexpr int HelpFile = 3;
constexpr int PointsFile = 4;
constexpr int WeekPlaysFile = 5;
// Room for six definitions; number 6 is not assigned.
constexpr int FileDefinitionCount = 6;
constexpr int MaxIndexes = 11;
constexpr int MaxKeyParts = 7;

constexpr char DeletedMarker = '~';
constexpr char LiveMarker = ' ';

// One part of an index key: columns of the record counted from the first byte after the status
// byte, and the kind: '1' text (left-justified), '2' number (right-justified), '3' signed whole
// number (in numeric order: the yardage ranges of POINTS; see BuildKey).
struct KeyPart {
  int start = 0;
  int length = 0;
  char kind = '1';
};

struct FileDefinition {
  std::string name;
  int recordLength = 0;
  int indexCount = 0;
  int dataHandle = 0;
  bool dataOpen = false;
  int widthDigits = 2;
  int fieldCount = 0;
  // Entries 1..indexCount (entry 0 unused), key parts 1..keyPartCounts[i].
  std::array<int, MaxIndexes + 1> indexHandles{};
  std::array<int, MaxIndexes + 1> keyPartCounts{};
  std::array<int, MaxIndexes + 1> keyLengths{};
  std::array<std::array<KeyPart, MaxKeyParts + 1>, MaxIndexes + 1> keyParts{};
  std::array<bool, MaxIndexes + 1> indexOpen{};
  // Byte position in SYSTEMP.DAT of the deleted-record chain head; 0: the table keeps no chain.
  int chainPosition = 0;
};

// Entries 1..FileDefinitionCount; entry 0 unused. The file table stays a table of its own (not in
// the League state): it holds the open tables and indexes, so only SetUpFileDefinitions (with
// every file closed) and the file layer's open and close calls change it.
extern std::array<FileDefinition, FileDefinitionCount + 1> FileDefinitions;
// Per table: two-digit field widths, status byte first; and the four-character start columns.
extern std::array<std::string, FileDefinitionCount + 1> FieldWidthLists;
extern std::array<std::string, FileDefinitionCount + 1> FieldStartLists;

// The width lists of the tables.
constexpr std::string_view PlayersWidths = "0120021004020102050202020102";
constexpr std::string_view PlaysWidths = "010420021002030203020201";
constexpr std::string_view HelpWidths = "01080440";
constexpr std::string_view PointsWidths = "010225030304020202";

// Sets up the definitions of PLAYS, PLAYERS, HELPFILE and POINTS (closed).
void SetUpFileDefinitions();
// Sets up the week play table's definition for a two-digit week ("PLAY" + week).
void DefineWeekPlaysFile(Week week);

// The start column list for a width list ("1   2   22  ...").
std::string FieldStarts(std::string_view widths, int widthDigits = 2);
// Width and start column of field n (1 = status byte); 0 when the table has no such field.
int FieldWidth(int fileNo, int fieldNo);
int FieldStart(int fileNo, int fieldNo);
bool ValidFileNumber(int fileNo);
// Whether index indexNo of the table is open now (false for a number the table has no index of).
bool IndexIsOpen(int fileNo, int indexNo);

// Host-independent file names: base name without blanks, plus ".DAT" unless it has a "."; the
// index name is the base name + ".I" + two digits.
std::string DataFileName(int fileNo);
std::string IndexFileName(int fileNo, int indexNo);
// The file an index is rebuilt in before it is moved over IndexFileName ("PLAYERS.N01"), and the
// mark that a rebuild of the table is under way ("PLAYERS.RIX").
std::string WorkIndexFileName(int fileNo, int indexNo);
std::string RebuildMarkName(int fileNo);
// The mark that the table's indexes were left written but not forced ("PLAYERS.IXB").
std::string IndexesBehindMarkName(int fileNo);
