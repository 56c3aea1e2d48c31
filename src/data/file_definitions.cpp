/*
 * Turns compact width strings and lists of key parts into the in-memory description of each league
 * table: record length, index keys, field columns and file names. Four slots are filled together
 * and the fifth is refilled for the week wanted, all through one helper. The file layer keeps its
 * handles and open flags in the same slots, so a slot must be filled before its number is valid,
 * and refilled only while its table is closed.
 */
#include "data/file_definitions.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

#include "data/system_layout.h"

std::array<FileDefinition, FileDefinitionCount + 1> FileDefinitions;
std::array<std::string, FileDefinitionCount + 1> FieldWidthLists;
std::array<std::string, FileDefinitionCount + 1> FieldStartLists;

namespace {

using Parts = std::initializer_list<KeyPart>;

// Key parts shared by several indexes.
constexpr KeyPart PlayerWeek{40, 2, '2'}, RosterStatus{39, 1, '1'}, Franchise{37, 2, '2'},
    PlayerName{1, 20, '1'}, PlayerName10{1, 10, '1'}, PlayerName2{1, 2, '1'}, PlayerPosition{47, 2, '2'},
    PlayerSuffix{49, 2, '2'}, PlayerTeam{23, 10, '1'}, Starter{53, 1, '1'}, Jersey{33, 4, '1'};
// Key columns leave out the status byte, so each start is one less than FieldStart gives. The
// PLAYS week is field 10: the nine widths before it add up to 47, so it starts at column 48 of the
// record and 47 here. A change of PlaysWidths does not move these.
constexpr KeyPart PlayWeek{47, 2, '2'}, PlayName{5, 20, '1'}, PlayName10{5, 10, '1'}, PlayPosition{25, 2, '2'},
    PlaySuffix{49, 2, '2'}, PlayTeam{27, 10, '1'}, Scored{51, 1, '1'};

// Replaces the whole slot, handles and open flags included, so a table still open here would lose
// its handles.
void Define(int fileNo, std::string_view name, std::string_view widths, int chainPosition,
            std::initializer_list<Parts> indexes) {
  FileDefinition d;
  d.name = std::string(name);
  d.widthDigits = 2;
  d.fieldCount = int(widths.size()) / 2;
  for (int i = 0; i < d.fieldCount; ++i) d.recordLength += std::stoi(std::string(widths.substr(size_t(i) * 2, 2)));
  d.chainPosition = chainPosition;
  int k = 0;
  for (const Parts& parts : indexes) {
    ++k;
    int p = 0;
    for (const KeyPart& part : parts) {
      // Counting up before storing leaves entry 0 unused. Nothing checks the bound: a key may have
      // at most MaxKeyParts parts, and the fifth PLAYERS index uses all 7.
      d.keyParts[size_t(k)][size_t(++p)] = part;
      // The first PLAYS index comes to 2 + 20 + 2 + 2 = 26 bytes. OpenIndex refuses an index file
      // of another key length.
      d.keyLengths[size_t(k)] += part.length;
    }
    d.keyPartCounts[size_t(k)] = p;
  }
  d.indexCount = k;
  FileDefinitions[size_t(fileNo)] = d;
  FieldWidthLists[size_t(fileNo)] = std::string(widths);
  FieldStartLists[size_t(fileNo)] = FieldStarts(widths);
}

}  // namespace

// The order of the lists gives the index numbers and so the file names: the third PLAYERS list is
// PLAYERS.I03. Reordering them would set existing files against the wrong keys.
void SetUpFileDefinitions() {
  Define(PlaysFile, "PLAYS", PlaysWidths, PlaysChainPos,
         {{PlayWeek, PlayName, PlayPosition, PlaySuffix}, {PlayName, PlayPosition, PlaySuffix}});
  Define(PlayersFile, "PLAYERS", PlayersWidths, PlayersChainPos,
         {{PlayerWeek, RosterStatus, Franchise, PlayerName, PlayerPosition},
          {PlayerWeek, RosterStatus, Franchise, PlayerPosition, PlayerName10, PlayerSuffix},
          {PlayerWeek, RosterStatus, Franchise, PlayerTeam, PlayerName10, PlayerSuffix},
          {PlayerWeek, Franchise, RosterStatus, Starter, PlayerName, PlayerSuffix},
          {PlayerWeek, Franchise, RosterStatus, Starter, PlayerPosition, PlayerName2, PlayerSuffix},
          {PlayerWeek, PlayerName, PlayerPosition},
          {PlayerWeek, RosterStatus, PlayerName, PlayerPosition},
          {Jersey, PlayerWeek},
          {PlayerWeek, PlayerPosition, PlayerName}});
  Define(HelpFile, "HELPFILE", HelpWidths, HelpChainPos, {{{1, 8, '1'}, {9, 4, '2'}}});
  Define(PointsFile, "POINTS", PointsWidths, PointsChainPos,
         {{{38, 2, '2'}, {40, 2, '2'}, {28, 3, '3'}, {42, 2, '2'}}});
}

void DefineWeekPlaysFile(Week week) {
  Define(WeekPlaysFile, "PLAY" + week.Text(), PlaysWidths, 0,
         {{PlayName, PlayPosition, PlaySuffix},
          {PlayTeam, PlayName10, PlaySuffix},
          {PlayPosition, PlayName10, PlaySuffix},
          {Scored, PlayName10, PlaySuffix}});
}

// The status byte is column 1 and each start is padded to four characters, so that FieldStart can
// cut out the nth. HelpWidths "01080440" gives 1, 2, 10 and 14.
std::string FieldStarts(std::string_view widths, int widthDigits) {
  std::string starts;
  int start = 1;
  for (size_t i = 0; i + size_t(widthDigits) <= widths.size(); i += size_t(widthDigits)) {
    std::string column = std::to_string(start);
    column.resize(4, ' ');
    starts += column;
    start += std::stoi(std::string(widths.substr(i, size_t(widthDigits))));
  }
  return starts;
}

bool ValidFileNumber(int fileNo) {
  // A slot without a name is refused too: number 5 until a week is defined, and number 6.
  return fileNo >= 1 && fileNo <= FileDefinitionCount && !FileDefinitions[size_t(fileNo)].name.empty();
}

bool IndexIsOpen(int fileNo, int indexNo) {
  if (!ValidFileNumber(fileNo)) return false;
  const FileDefinition& d = FileDefinitions[size_t(fileNo)];
  return indexNo >= 1 && indexNo <= d.indexCount && d.indexOpen[size_t(indexNo)];
}

int FieldWidth(int fileNo, int fieldNo) {
  if (fileNo < 1 || fileNo > FileDefinitionCount) return 0;
  const std::string& widths = FieldWidthLists[size_t(fileNo)];
  const size_t at = size_t(fieldNo - 1) * 2;
  // For field 0 the offset wraps round and at + 2 comes to 0, so the test of fieldNo itself is
  // needed.
  if (fieldNo < 1 || at + 2 > widths.size()) return 0;
  return (widths[at] - '0') * 10 + (widths[at + 1] - '0');
}

int FieldStart(int fileNo, int fieldNo) {
  if (fileNo < 1 || fileNo > FileDefinitionCount) return 0;
  const std::string& starts = FieldStartLists[size_t(fileNo)];
  const size_t at = size_t(fieldNo - 1) * 4;
  if (fieldNo < 1 || at + 4 > starts.size()) return 0;
  return std::atoi(starts.substr(at, 4).c_str());
}

std::string DataFileName(int fileNo) {
  std::string name;
  if (fileNo >= 1 && fileNo <= FileDefinitionCount)
    for (char c : FileDefinitions[size_t(fileNo)].name)
      if (c != ' ') name += c;
  if (name.find('.') == std::string::npos) name += ".DAT";
  return name;
}

namespace {
// The table's name without blanks and extension, with the extension given.
std::string TableFileName(int fileNo, const char* extension, int number) {
  std::string name;
  if (fileNo >= 1 && fileNo <= FileDefinitionCount)
    for (char c : FileDefinitions[size_t(fileNo)].name)
      if (c != ' ') name += c;
  name = name.substr(0, name.find('.'));
  char suffix[16];
  // A negative number asks for the extension alone: "I" with 3 gives ".I03", "RIX" with -1 gives
  // ".RIX".
  if (number >= 0) std::snprintf(suffix, sizeof suffix, ".%s%02d", extension, number % 100);
  else std::snprintf(suffix, sizeof suffix, ".%s", extension);
  return name + suffix;
}
}  // namespace

std::string IndexFileName(int fileNo, int indexNo) { return TableFileName(fileNo, "I", indexNo); }
std::string WorkIndexFileName(int fileNo, int indexNo) { return TableFileName(fileNo, "N", indexNo); }
std::string RebuildMarkName(int fileNo) { return TableFileName(fileNo, "RIX", -1); }
std::string IndexesBehindMarkName(int fileNo) { return TableFileName(fileNo, "IXB", -1); }
