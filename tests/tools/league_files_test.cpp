// The delivered league files as the build made them (<build>/share/zorvale), read the way the
// program reads them, and the builder's refusal of faulty sources.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/file_access.h"
#include "data/table_fields.h"
#include "setup/schedule_tables.h"
#include "base/league_state.h"
#include "machine/graphics.h"
#include "machine/pcx.h"
#include "base/text.h"
#include "testkit/command.h"
#include "testkit/league_fixture.h"
#include "testkit/scripted.h"

namespace fs = std::filesystem;

namespace {

// Both folders come from macros fixed at compile time, so the tests read the build tree and the
// source tree wherever they are run from.
const std::string Delivered = std::string(ZORVALE_BINARY_DIR) + "/share/zorvale";
const std::string BuilderProgram = std::string(ZORVALE_BINARY_DIR) + "/tools/mkleague";
const std::string Assets = std::string(ZORVALE_SOURCE_DIR) + "/assets";

using testkit::ReadFile;
using testkit::RunCommand;

// ---- SYSTEMP.DAT ----

class SystemTemplate : public testing::Test {
 protected:
  void SetUp() override {
    bytes = ReadFile(Delivered + "/SYSTEMP.DAT");
    // TheLeague is shared by the whole program. Starting from a fresh League means the play type
    // names compared below are the defaults, not something an earlier test left behind.
    TheLeague = League{};
  }
  // The field at a byte position (1 = first byte), checked to end in CR LF.
  std::string Field(int position, int width) {
    // Positions count from 1 and substr from 0. Field(28, 20) therefore returns indexes 27 to 46
    // and expects CR LF at 47 and 48. The check is an EXPECT because an ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_EQ(bytes.substr(static_cast<size_t>(position - 1 + width), 2), "\r\n") << "field at " << position;
    return bytes.substr(static_cast<size_t>(position - 1), static_cast<size_t>(width));
  }
  std::string bytes;
};

TEST_F(SystemTemplate, SettingsAreBlankButTheMonitorDivisionsAndStatistics) {
  // This has to stop the test on a wrong size: Field uses substr, which throws once its start lies
  // beyond the end of the data.
  ASSERT_EQ(bytes.size(), 6222u);
  const std::string blank25(25, ' ');
  EXPECT_EQ(Field(1, 25), blank25);
  // Each step is the field's width plus two for CR LF. The last of the 16 names starts at 28 + 22
  // * 15 = 358, takes 20 characters and its CR LF, and so leads exactly to the next field at 380.
  // The other repeated fields below follow the same rule, with steps of 23, 27 and 17.
  for (int k = 0; k < 16; ++k) EXPECT_EQ(Field(28 + 22 * k, 20), std::string(20, ' ')) << "franchise " << k + 1;
  EXPECT_EQ(Field(380, 2), "  ");
  EXPECT_EQ(Field(384, 1), " ");
  EXPECT_EQ(Field(387, 1), " ");
  EXPECT_EQ(Field(390, 1), "1");
  EXPECT_EQ(Field(393, 1), " ");
  EXPECT_EQ(Field(396, 2), "  ");
  for (int chain : {400, 406, 412, 418}) EXPECT_EQ(Field(chain, 4), "    ") << chain;
  EXPECT_EQ(Field(424, 36), std::string(36, ' '));
  for (int k = 0; k < 11; ++k) EXPECT_EQ(Field(462 + 23 * k, 21), std::string(21, ' '));
  for (int k = 0; k < 12; ++k) EXPECT_EQ(TrimText(Field(715 + 27 * k, 25)), TheLeague.PlayTypeNames[13 + k]) << "play type " << 13 + k;
  // The loop above compares the file with the program's own defaults, so it would still pass if
  // both changed together. These literals pin three of the names, among them the entry that has to
  // stay blank.
  EXPECT_EQ(TrimText(Field(715, 25)), "Rushing Yards");
  EXPECT_EQ(TrimText(Field(715 + 27 * 5, 25)), "Fumbles");
  EXPECT_EQ(TrimText(Field(715 + 27 * 6, 25)), "");
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Field(1039 + 17 * k, 15), std::string(15, ' '));
  EXPECT_EQ(Field(1107, 2), "00");
}

// The program reads week w of a table as line w from the table's position.
TEST_F(SystemTemplate, HoldsEveryScheduleTableWhereTheProgramReadsIt) {
  // With divisions the smallest table is for 8, without them for 4. Both series go up in twos to
  // 16, which gives five tables and seven.
  for (bool divisions : {false, true})
    for (int n = divisions ? 8 : 4; n <= 16; n += 2) {
      const int at = ScheduleTablePosition(n, divisions);
      // A position of 0 or less would turn into a huge index when the line offset is cast to
      // size_t.
      ASSERT_GT(at, 0);
      const std::vector<WeekGames> weeks = MakeSeasonSchedule(n, divisions);
      for (int w = 1; w <= ScheduleWeeks; ++w) {
        // A week takes 2 * n characters plus CR LF. For n = 4 that is 10 bytes, so week 3 starts
        // 20 bytes after the start of the table. The 1 is taken off because table positions count
        // from 1.
        const size_t line = static_cast<size_t>(at - 1 + (w - 1) * (2 * n + 2));
        EXPECT_EQ(bytes.substr(line, static_cast<size_t>(2 * n)), WeekLine(weeks[static_cast<size_t>(w - 1)]))
            << n << (divisions ? " with" : " without") << " divisions, week " << w;
        EXPECT_EQ(bytes.substr(line + static_cast<size_t>(2 * n), 2), "\r\n");
      }
    }
}

// ---- Title pictures ----

struct Picture {
  // One row of test data per picture. The display is what ShowPcx is told, the mode is what
  // SetVideoMode is given beforehand, and the rest is expected in the file's header or in the
  // decoded frame.
  const char* file;
  int display;
  int mode;
  int width, height, colours;
  // These must agree with the size and colours above. The colour count is 2 to the power of bpp *
  // planes, so 1 bit in 4 planes gives 16. A line is counted for one plane: 320 pixels of 2 bits
  // are 80 bytes, and 640 pixels of 1 bit are 80 as well.
  int bpp, planes, bytesPerLine;
  // Colours expected at a few places of the scene (640 x 480 scene units): the sky's corner, the
  // top bar of the Z and the middle of the football.
  int sky, lettering, ball;
};

// GoogleTest finds this overload by the parameter's type and prints the file name in its messages
// instead of the raw bytes of the struct.
void PrintTo(const Picture& p, std::ostream* os) { *os << p.file; }

// The last three numbers are colour indexes in each picture's own mode, so they differ between
// rows. With two colours the football cannot have one of its own and shares index 0 with the sky.
const Picture Pictures[] = {
    {"ZORHerc.PCX", PcxHercules, HerculesMode, 720, 348, 2, 1, 1, 90, 0, 1, 0},
    {"ZORCGA.PCX", PcxCga, CgaMode320, 320, 200, 4, 2, 1, 80, 0, 3, 2},
    {"ZOREGA.PCX", PcxEga, EgaMode, 640, 350, 16, 1, 4, 80, 0, 14, 6},
};

// WithParamInterface adds only the parameter. TestWithParam would bring in testing::Test a second
// time, next to the one that ScriptedTest already supplies.
class TitlePicture : public testkit::ScriptedTest, public testing::WithParamInterface<Picture> {};

// Reads a 16-bit number stored low byte first: the bytes CF 02 give 207 + 512 = 719. The casts to
// uint8_t matter because a plain char may be signed, and CF would then spoil the result as a
// negative number.
int Word(const std::string& b, size_t at) { return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8; }

TEST_P(TitlePicture, HeaderSuitsItsDisplay) {
  const Picture p = GetParam();
  const std::string pcx = ReadFile(Delivered + "/" + p.file);
  // A PCX header takes 128 bytes. Asking for more than that makes the fixed offsets below valid
  // and requires some picture data after the header.
  ASSERT_GT(pcx.size(), 128u);
  EXPECT_EQ(static_cast<uint8_t>(pcx[0]), 0x0A);  // ZSoft
  EXPECT_EQ(pcx[2], 1);                           // run-length encoded
  EXPECT_EQ(pcx[3], p.bpp);
  EXPECT_EQ(pcx[65], p.planes);
  EXPECT_EQ(Word(pcx, 4), 0);
  EXPECT_EQ(Word(pcx, 6), 0);
  // The header holds the last column and row, not the size, so a picture 720 wide stores 719. With
  // the first column and row at 0 the two forms differ by exactly one.
  EXPECT_EQ(Word(pcx, 8), p.width - 1);
  EXPECT_EQ(Word(pcx, 10), p.height - 1);
  EXPECT_EQ(Word(pcx, 66), p.bytesPerLine);
}

TEST_P(TitlePicture, DecodesWholeIntoItsMode) {
  const Picture p = GetParam();
  const std::string pcx = ReadFile(Delivered + "/" + p.file);
  // The mode comes first because the picture is decoded into the frame of the current mode, whose
  // size and colours are checked below.
  ASSERT_TRUE(SetVideoMode(p.mode));
  ASSERT_TRUE(ShowPcx(pcx, p.display));  // false would mean the data ended early
  const GraphicsFrame* frame = machine::DrawingGraphicsFrame();
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->width, p.width);
  EXPECT_EQ(frame->height, p.height);
  EXPECT_EQ(frame->colours, p.colours);
  std::vector<int> used(static_cast<size_t>(p.colours), 0);
  for (uint8_t c : frame->pixels) ++used[c];
  int distinct = 0;
  for (int u : used) distinct += u > 0;
  // The pictures with 2 and 4 colours must use all of them. The one with 16 may leave up to four
  // unused.
  EXPECT_GE(distinct, p.colours == 16 ? 12 : p.colours) << "colours used";
  auto at = [&](double sx, double sy) {
    // Scales a place in the scene to this picture's pixels and drops the fraction. The football at
    // (320, 350) is looked up at (320, 255) in the 640 x 350 picture and at (160, 145) in the 320
    // x 200 one.
    return frame->At(static_cast<int>(sx * p.width / 640), static_cast<int>(sy * p.height / 480));
  };
  EXPECT_EQ(at(1, 1), p.sky);
  EXPECT_EQ(at(80, 74), p.lettering);
  EXPECT_EQ(at(320, 350), p.ball);
  // ZORVALE_PNG_DIR=dir keeps a PNG of each decoded picture, to look at.
  if (const char* pngs = std::getenv("ZORVALE_PNG_DIR")) {
    EXPECT_TRUE(WriteFramePng(*frame, std::string(pngs) + "/" + p.file + ".png"));
  }
  SetVideoMode(TextMode80);
}

INSTANTIATE_TEST_SUITE_P(Delivered, TitlePicture, testing::ValuesIn(Pictures),
                         [](const testing::TestParamInfo<Picture>& info) {
                           // Test names may hold only letters, digits and underscores, so the name
                           // is cut at the dot: ZORHerc.PCX becomes ZORHerc.
                           std::string n = info.param.file;
                           return n.substr(0, n.find('.'));
                         });

// ---- PLAYERS.DAT ----

struct CsvPlayer {
  std::string team, position, last, first;
};

// Splits plainly at commas and knows no quoting. The rows stay in file order, which the tests rely
// on when they pair row i with record i + 1.
std::vector<CsvPlayer> ReadCsv() {
  std::ifstream in(Assets + "/nfl1992.csv");
  std::vector<CsvPlayer> rows;
  std::string line;
  std::getline(in, line);  // header
  while (std::getline(in, line)) {
    // getline removes only the LF, so a file with CR LF line ends would otherwise keep a CR on the
    // first name.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string part;
    while (std::getline(ss, part, ',')) f.push_back(part);
    // getline gives no last empty part after a closing comma: "a,b,c," yields three parts. Adding
    // the fourth here keeps players without a first name.
    if (line.back() == ',') f.emplace_back();
    if (f.size() == 4) rows.push_back({f[0], f[1], f[2], f[3]});
  }
  return rows;
}

std::string Upper(std::string t) {
  // toupper is undefined for negative values other than EOF, hence the step through unsigned char
  // for letters outside ASCII.
  for (char& c : t) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return t;
}

// The table is read in a scratch league directory, through the program's own file layer.
class PlayersTable : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(Delivered + "/PLAYERS.DAT", dir.path() + "/PLAYERS.DAT");
    SetUpFileDefinitions();
    TheLeague = League{};
    ASSERT_TRUE(OpenTable(PlayersFile, true));
  }
  void TearDown() override {
    // A test may have created all nine indexes or none. Every number is closed regardless, and the
    // results are dropped because a failure here says nothing about the test.
    for (int i = 1; i <= 9; ++i) (void)CloseIndex(PlayersFile, i);
    (void)CloseTable(PlayersFile);
  }
  std::string Read(int32_t n) {
    std::string record;
    EXPECT_TRUE(ReadRecord(PlayersFile, n, record)) << n;
    return record;
  }
  // As a member it is destroyed only after TearDown has run, so the table is closed before the
  // directory object goes.
  testkit::TempDirectory dir;
  int error = 0;
};

TEST_F(PlayersTable, HoldsOneBaseRecordPerRosterLine) {
  const std::vector<CsvPlayer> csv = ReadCsv();
  // Without a lower limit, an unreadable or empty roster would match an empty table and the loop
  // would check nothing.
  ASSERT_GT(csv.size(), 400u);
  // The loop pairs records and rows by position alone, so the counts must agree before the first
  // comparison.
  ASSERT_EQ(testkit::CountOf(PlayersFile), static_cast<int32_t>(csv.size()));
  std::set<std::string> jerseys;
  std::set<int> suffixes;
  for (int32_t n = 1; n <= static_cast<int32_t>(csv.size()); ++n) {
    const CsvPlayer& row = csv[static_cast<size_t>(n - 1)];
    SCOPED_TRACE(row.last + "," + row.first);
    const std::string r = Read(n);
    // The checks below cut columns out at fixed offsets, so a record of another length must stop
    // the test here.
    ASSERT_EQ(r.size(), 56u);
    // The first byte of a dBase record is its deletion mark, and a blank means the record is live.
    // It also shifts every column by one in the offsets used here.
    EXPECT_EQ(r[0], ' ');
    // LAST, First: the last name in capitals, the first name's first letter only.
    std::string first = row.first;
    for (size_t i = 0; i < first.size(); ++i)
      first[i] = static_cast<char>(i == 0 ? std::toupper(static_cast<unsigned char>(first[i]))
                                          : std::tolower(static_cast<unsigned char>(first[i])));
    // A row with Miller and Chris has to give "MILLER, Chris". Without a first name the comma and
    // blank are left out too.
    EXPECT_EQ(GetField(r, PlayersFile, PlayerNameField), Upper(row.last) + (first.empty() ? "" : ", " + first));
    const int position = std::stoi(GetField(r, PlayersFile, PlayerPositionField));
    // The number is used as an index into PositionCodes just below, so one out of range must end
    // the test.
    ASSERT_TRUE(position >= 1 && position <= 9);
    EXPECT_EQ(GetField(r, PlayersFile, PlayerPositionField).size(), 2u);
    EXPECT_EQ(r.substr(21, 2), TheLeague.PositionCodes[static_cast<size_t>(position)]);  // "K " keeps its blank
    EXPECT_EQ(TrimText(TheLeague.PositionCodes[static_cast<size_t>(position)]), row.position);
    const std::string team = GetField(r, PlayersFile, PlayerTeamField);
    EXPECT_LE(team.size(), 10u);
    EXPECT_EQ(team, row.team);
    // The search starts after entry 0, so a match with that entry alone does not count as a team.
    EXPECT_NE(std::find(TheLeague.NflTeams.begin() + 1, TheLeague.NflTeams.end(), team), TheLeague.NflTeams.end());
    // Taken from the raw record so that all four characters are seen, leading zeros included.
    // These same four characters serve as the search key for the jersey index.
    const std::string jersey = r.substr(33, 4);
    EXPECT_TRUE(std::all_of(jersey.begin(), jersey.end(), [](char c) { return c >= '0' && c <= '9'; })) << jersey;
    EXPECT_TRUE(jerseys.insert(jersey).second) << "jersey " << jersey << " twice";
    EXPECT_EQ(GetField(r, PlayersFile, PlayerFranchiseField), "");    // franchise: none
    EXPECT_EQ(GetField(r, PlayersFile, PlayerStatusField), "0");   // available
    EXPECT_EQ(GetField(r, PlayersFile, PlayerWeekField), "00");  // base record
    EXPECT_EQ(GetField(r, PlayersFile, PlayerPointsField), "");
    EXPECT_EQ(GetField(r, PlayersFile, PlayerWaivedByField), "");
    EXPECT_EQ(GetField(r, PlayersFile, PlayerStarterField), "0");  // not starting
    EXPECT_EQ(GetField(r, PlayersFile, PlayerActionWeekField), "");
    const int suffix = RandomSuffixValue(r.substr(49, 2));
    EXPECT_TRUE(suffix >= 0 && suffix <= 9999) << suffix;
    suffixes.insert(suffix);
  }
  // The suffixes are drawn from 10,000 values, so a few players may well share one. Asking only
  // for more than half to differ allows such chance repeats, yet still catches a constant or a
  // short cycle.
  EXPECT_GT(suffixes.size(), csv.size() / 2) << "suffixes are drawn afresh for each player";
}

// Indexed the way the program indexes it on first start, every jersey number finds exactly its
// own player (index 8), and name and position tell every base record apart (index 6).
TEST_F(PlayersTable, JerseyNumbersIdentifyPlayersThroughTheIndex) {
  const int32_t count = testkit::CountOf(PlayersFile);
  // All nine indexes are created before any key is added, since the keys of a record are built and
  // added for the whole table in one call.
  for (int i = 1; i <= 9; ++i) ASSERT_TRUE(CreateIndex(PlayersFile, i, true));
  for (int32_t n = 1; n <= count; ++n) {
    KeyArray keys;
    BuildKeys(PlayersFile, keys, Read(n));
    ASSERT_TRUE(AddKeys(PlayersFile, keys, n));
  }
  std::set<std::string> nameKeys;
  for (int32_t n = 1; n <= count; ++n) {
    const std::string r = Read(n);
    const std::string jersey = r.substr(33, 4);
    std::string key;
    int32_t found = 0;
    ASSERT_TRUE(FindKey(PlayersFile, PlayersByJersey, jersey, key, found)) << jersey;
    EXPECT_EQ(found, n) << jersey;
    ASSERT_TRUE(OpenIndex(PlayersFile, PlayersByJersey, true));
    // Finding the right record does not prove that it is the only one. The next key in order must
    // therefore begin with another number. For the highest jersey there is no next key, and
    // nothing is left to check.
    if (NextKey(PlayersFile, PlayersByJersey, key, found)) {
      EXPECT_NE(key.substr(0, 4), jersey);
    }
    // This key is built straight from the record and not looked up. A repeat in the set means that
    // two base records could not be told apart by index 6.
    EXPECT_TRUE(nameKeys.insert(BuildKey(PlayersFile, PlayersByWeekName, r)).second) << GetField(r, PlayersFile, PlayerNameField);
  }
}

TEST(IndependentReader, ReadsTheRosterAsWeWroteIt) {
  // The tool is an optional outside program that shares no code with the project's own file layer.
  // A machine without it skips the test instead of failing it.
  if (!fs::exists("/usr/bin/dbf_dump")) GTEST_SKIP() << "dbf_dump (libdbd-xbase-perl) is not installed";
  std::string output;
  ASSERT_EQ(RunCommand("dbf_dump --fields A001,A002,A003,A004,A007 --fs '|' " + Delivered + "/PLAYERS.DAT", output), 0)
      << output;
  std::vector<std::string> lines;
  std::stringstream ss(output);
  for (std::string l; std::getline(ss, l);) lines.push_back(l);
  const std::vector<CsvPlayer> csv = ReadCsv();
  ASSERT_EQ(lines.size(), csv.size());
  SetUpReferenceTables();
  std::set<std::string> jerseys;
  for (size_t i = 0; i < csv.size(); ++i) {
    std::vector<std::string> f;
    std::stringstream ls(lines[i]);
    for (std::string part; std::getline(ls, part, '|');) f.push_back(part);
    // All five fields must be there before f[0] to f[4] are used. The last one is expected to hold
    // "00", so it is not lost as an empty part at the end of the line.
    ASSERT_EQ(f.size(), 5u) << lines[i];
    // Compares only the part before the comma, "MILLER" out of "MILLER, Chris". If there is no
    // comma, find returns npos and substr takes the whole name.
    EXPECT_EQ(f[0].substr(0, f[0].find(',')), Upper(csv[i].last)) << lines[i];
    EXPECT_EQ(TrimText(f[1]), csv[i].position) << lines[i];
    EXPECT_EQ(f[2], csv[i].team) << lines[i];
    EXPECT_EQ(f[3].size(), 4u) << lines[i];
    EXPECT_TRUE(jerseys.insert(f[3]).second) << lines[i];
    EXPECT_EQ(f[4], "00") << lines[i];
  }
}

// ---- HELPFILE.DAT and HELPFILE.I01 ----

// The screens of a topic's source: number -> title line and text lines, blank ones at the end
// dropped.
std::map<int, std::vector<std::string>> SourceScreens(const std::string& topic) {
  std::ifstream in(Assets + "/help/" + topic + ".txt");
  std::map<int, std::vector<std::string>> screens;
  std::vector<std::string>* current = nullptr;
  for (std::string line; std::getline(in, line);) {
    // A heading such as "@@ 0001 TITLE" has its number in the four characters from index 3 and its
    // title from index 7. Lines before the first heading belong to no screen and are passed over.
    if (line.rfind("@@ ", 0) == 0) {
      current = &screens[std::stoi(line.substr(3, 4))];
      current->push_back(TrimText(line.substr(7)));
    } else if (current) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      current->push_back(line);
    }
  }
  // The title is always the first entry, and the size check keeps it even when no text is left
  // below it.
  for (auto& [number, lines] : screens)
    while (lines.size() > 1 && lines.back().empty()) lines.pop_back();
  return screens;
}

class HelpTable : public testing::Test {
 protected:
  void SetUp() override {
    fs::copy_file(Delivered + "/HELPFILE.DAT", dir.path() + "/HELPFILE.DAT");
    fs::copy_file(Delivered + "/HELPFILE.I01", dir.path() + "/HELPFILE.I01");
    SetUpFileDefinitions();
    ASSERT_TRUE(OpenTable(HelpFile, true));
    ASSERT_TRUE(OpenIndex(HelpFile, HelpByScreen, true));
  }
  void TearDown() override {
    (void)CloseIndex(HelpFile, HelpByScreen);
    (void)CloseTable(HelpFile);
  }
  // The records of a help key, in index order, as the help display takes them.
  std::vector<std::string> Screen(const std::string& helpKey) {
    std::vector<std::string> lines;
    std::string key, record;
    int32_t n = 0;
    // FindKey gives the first entry of the screen and NextKey the following ones, each replacing
    // key and n. The loop ends when the index runs out or the key no longer starts with helpKey,
    // that is, at the next screen.
    for (FileResult ok = FindKey(HelpFile, HelpByScreen, helpKey, key, n); ok && key.rfind(helpKey, 0) == 0;
         ok = NextKey(HelpFile, HelpByScreen, key, n)) {
      EXPECT_TRUE(ReadRecord(HelpFile, n, record));
      // The topic is padded back to 8 characters before the screen number is joined on. This shows
      // that the record itself belongs to the key under which the index listed it.
      EXPECT_EQ(GetField(record, HelpFile, HelpTopicField) + std::string(8 - GetField(record, HelpFile, HelpTopicField).size(), ' ') +
                    GetField(record, HelpFile, HelpScreenField),
                helpKey);
      // The text starts at 13, after the deletion mark, 8 characters of topic and 4 of screen
      // number, and is 40 wide. Its padding is removed so that it can be compared with the source
      // lines.
      lines.push_back(record.substr(13, 40));
      while (!lines.back().empty() && lines.back().back() == ' ') lines.back().pop_back();
    }
    return lines;
  }
  testkit::TempDirectory dir;
  int error = 0;
};

TEST_F(HelpTable, EveryMenuItemHasItsScreenUnderItsKey) {
  struct Topic {
    const char* name;
    int items;
  };
  for (const Topic& topic : {Topic{"MAINMENU", 10}, Topic{"FILEINDX", 5}}) {
    const auto source = SourceScreens(topic.name);
    ASSERT_EQ(source.size(), static_cast<size_t>(topic.items)) << topic.name;
    for (int item = 1; item <= topic.items; ++item) {
      const std::string number = std::to_string(item);
      // The key is the topic in 8 characters followed by the number in 4 digits, so item 10 of the
      // main menu is "MAINMENU0010".
      const std::string key = PadRight(topic.name, 8) + std::string(4 - number.size(), '0') + number;
      SCOPED_TRACE(key);
      const std::vector<std::string> lines = Screen(key);
      ASSERT_FALSE(lines.empty());
      // Comparing the whole list also checks the order within a screen. at() throws if the source
      // has the right number of screens but not this one.
      EXPECT_EQ(lines, source.at(item));  // title first, then the text in order
      EXPECT_LE(lines.size(), 25u);       // what help-input mode can store back
      EXPECT_NE(lines.front().find("HELP SCREEN"), std::string::npos);
    }
  }
}

// Every record is reachable through the index, and the index holds nothing else.
TEST_F(HelpTable, IndexCoversEveryRecordOnce) {
  const int32_t count = testkit::CountOf(HelpFile);
  std::set<int32_t> seen;
  std::string key, previous;
  int32_t n = 0;
  for (FileResult ok = FirstKey(HelpFile, HelpByScreen, key, n); ok; ok = NextKey(HelpFile, HelpByScreen, key, n)) {
    // Record numbers must not repeat. Together with the final comparison of counts this rules out
    // both an entry listed twice and a record left out.
    EXPECT_TRUE(seen.insert(n).second) << n;
    // Equal neighbours are allowed here, only a step backwards is an error.
    EXPECT_GE(key, previous);
    previous = key;
  }
  EXPECT_EQ(static_cast<int32_t>(seen.size()), count);
}

// ---- The builder ----

// A copy of the real sources in a scratch folder, to spoil one of them.
class LeagueBuilder : public testing::Test {
 protected:
  void SetUp() override {
    fs::create_directories(dir.path() + "/assets/help");
    fs::copy(Assets + "/nfl1992.csv", dir.path() + "/assets/nfl1992.csv");
    for (const auto& e : fs::directory_iterator(Assets + "/help"))
      fs::copy(e.path(), dir.path() + "/assets/help/" + e.path().filename().string());
    // The glyph file comes from its own configured path. It is copied under a fixed name so that
    // it can be spoiled like the other sources.
    fs::copy(ZORVALE_HERSHEY_SIMPLEX, dir.path() + "/assets/simplex.jhf");
  }
  // Returns the builder's exit status and puts its messages in output. Every run writes to the
  // same out folder, which lets a test see what a refused build does to earlier results.
  int Build(std::string& output) {
    return RunCommand(BuilderProgram + " " + dir.path() + "/assets " + dir.path() + "/assets/simplex.jhf " +
                          dir.path() + "/out",
                      output);
  }
  testkit::TempDirectory dir;
};

TEST_F(LeagueBuilder, MakesEveryDeliveredFileFromTheSources) {
  std::string output;
  ASSERT_EQ(Build(output), 0) << output;
  for (const char* name : {"SYSTEMP.DAT", "PLAYERS.DAT", "HELPFILE.DAT", "HELPFILE.I01", "ZORHerc.PCX", "ZORCGA.PCX",
                           "ZOREGA.PCX", "Helv8.GFN", "Helv12.GFN", "HERSHEY.TXT"})
    EXPECT_TRUE(fs::is_regular_file(dir.path() + "/out/" + name)) << name;
  // The program builds the player indexes itself on first start.
  EXPECT_FALSE(fs::exists(dir.path() + "/out/PLAYERS.I01"));
  // The working folder must be gone after a successful build, or it would lie among the finished
  // files.
  EXPECT_FALSE(fs::exists(dir.path() + "/out/.staging"));
  // Only the system template is compared byte for byte. PLAYERS.DAT gets newly drawn suffixes, so
  // two builds of it need not be equal.
  EXPECT_EQ(ReadFile(dir.path() + "/out/SYSTEMP.DAT"), ReadFile(Delivered + "/SYSTEMP.DAT"));
}

// A fault in a source stops the build, names the place and leaves the earlier files as they were.
TEST_F(LeagueBuilder, RefusesFaultySources) {
  std::string output;
  ASSERT_EQ(Build(output), 0) << output;
  // The first build must succeed, because its help table is what every refused build has to leave
  // unchanged.
  const std::string before = ReadFile(dir.path() + "/out/HELPFILE.DAT");
  struct Case {
    const char* file;
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"help/MAINMENU.txt", "@@ 0001 TITLE\nThis line of help text is longer than forty characters\n",
       "MAINMENU.txt:2: the line is longer than 40 characters"},
      {"help/MAINMENU.txt", "@@ 0001 ONE\ntext\n@@ 0001 TWO\n", "MAINMENU.txt:3: screen 0001 appears twice"},
      {"help/MAINMENU.txt", "@@ 12 SHORT\n", "MAINMENU.txt:1: a screen starts with"},
      {"help/MAINMENU.txt", "@@ 0003\n", "the screen needs a title"},
      {"help/MAINMENU.txt", "@@ 0001 T\n1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11\n12\n13\n14\n15\n16\n17\n18\n19\n20\n21\n22\n23\n24\n25\n",
       "at most 24 text lines"},
      {"help/mainmenu.txt", "@@ 0001 T\nx\n", "a topic is named by"},
      {"nfl1992.csv", "team,position,last,first\nAtlanta,QB,Miller,Chris\nGotham,QB,Wayne,Bruce\n",
       "nfl1992.csv:3: team: 'Gotham' is not an NFL team"},
      {"nfl1992.csv", "team,position,last,first\nAtlanta,XX,Miller,Chris\n", "nfl1992.csv:2: position: the position 'XX' is not set up"},
      {"nfl1992.csv", "team,position,last,first\nAtlanta,QB,Miller,Chris\nDallas,QB,MILLER,chris\n",
       "nfl1992.csv:3: last: 'MILLER, Chris (QB)' is listed twice"},
      {"nfl1992.csv", "team,position,last,first\nAtlanta,QB,Abercrombie-Fitzgerald,Christopher\n",
       "longer than 20 characters"},
      {"nfl1992.csv", "name,team\n", "nfl1992.csv:1: the column 'position' is missing"},
      {"simplex.jhf", "12345  1JZ\n12345  9MWRFRT RRYQZR[SZRY\n", "simplex.jhf: only 2 glyphs, 96 needed"},
      {"simplex.jhf", "12345 19MWRFRT\n", "simplex.jhf: entry 1 is cut off"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    const std::string path = dir.path() + "/assets/" + c.file;
    const std::string original = ReadFile(path);
    // The stream is a temporary, so the file is written out and closed at the end of this
    // statement, before the builder reads it.
    std::ofstream(path, std::ios::binary) << c.text;
    EXPECT_EQ(Build(output), 1);
    EXPECT_NE(output.find(c.expected), std::string::npos) << output;
    EXPECT_EQ(ReadFile(dir.path() + "/out/HELPFILE.DAT"), before);
    // If nothing was read before, the case added a file of its own, as help/mainmenu.txt does, and
    // it is removed again. Otherwise the source is restored. Left spoiled, it could make the next
    // build stop at the old fault and not at the one under test.
    if (original.empty()) fs::remove(path);
    else std::ofstream(path, std::ios::binary) << original;
  }
}

}  // namespace
