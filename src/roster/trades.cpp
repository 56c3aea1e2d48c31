#include "roster/trades.h"

#include <string>

#include "base/league_state.h"
#include "data/file_access.h"
#include "roster/roster_errors.h"
#include "roster/roster_records.h"
#include "ui/colours.h"
#include "ui/messages.h"
#include "ui/windows.h"

namespace {

constexpr int NoSuchKey = 122;

// The traded player's record of week w, given to the franchise: his own when he has one, else a
// new active record copied from the traded one.
bool TradeWeek(const std::string& traded, const std::string& week, const std::string& to) {
  const std::string name = GetField(traded, PlayersFile, NameField);
  const std::string positionNo = GetField(traded, PlayersFile, PositionField);
  std::string record;
  int32_t recordNo = 0;
  int error = 0;
  if (FindPlayerRecord(week, name, positionNo, record, recordNo, error)) {
    std::string changed = record;
    PutField(changed, PlayersFile, FranchiseField, to);
    PutField(changed, PlayersFile, StarterField, "0");
    if (RewritePlayerRecord(recordNo, record, changed, error)) return true;
    ShowRosterError("ERROR CHANGING PLAYER KEYS", error);
    return false;
  }
  if (error != NoSuchKey) {
    ShowRosterError("ERROR GETTING PLAYER DATA", error);
    return false;
  }
  std::string copy = traded;
  PutField(copy, PlayersFile, FranchiseField, to);
  PutField(copy, PlayersFile, StarterField, "0");
  PutField(copy, PlayersFile, StatusField, std::string(1, ActiveStatus));
  PutField(copy, PlayersFile, WeekField, week);
  PutField(copy, PlayersFile, PointsField, "0");
  PutField(copy, PlayersFile, SuffixField, NewRandomSuffix());
  bool keysFailed = false;
  if (AddPlayerRecord(copy, recordNo, keysFailed, error)) return true;
  ShowRosterError(keysFailed ? "ERROR ADDING NEW PLAYER INDEX" : "ERROR ADDING NEW PLAYER RECORD", error);
  return false;
}

}  // namespace

bool TradePlayer(int32_t recordNo, int toFranchise) {
  int error = 0;
  if (!OpenTable(PlayersFile, true, error)) {
    ShowRosterError("ERROR OPENING PLAYER FILE", error);
    return false;
  }
  std::string traded;
  bool done = ReadRecord(PlayersFile, recordNo, traded, error) && !RecordDeleted(traded);
  if (!done) ShowRosterError("ERROR GETTING PLAYER DATA", error);
  int notice = 0;
  if (done) ShowPopup("TRADING " + GetField(traded, PlayersFile, NameField), PromptScheme, true, notice);
  const std::string to = TwoDigits(toFranchise);
  for (int w = WeekNumber(CurrentWeek); done && w <= WeekNumber(LatestWeek); ++w)
    done = TradeWeek(traded, TwoDigits(w), to);
  if (!CloseTable(PlayersFile, error)) ShowRosterError("UNABLE TO CLOSE FILE " + DataFileName(PlayersFile) + " ERROR", error);
  if (notice != 0) CloseWindow(notice);
  return done;
}
