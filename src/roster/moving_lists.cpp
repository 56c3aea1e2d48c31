/*
 * Runs two roster lists in turn through two pointers that trade places when either arrow is
 * pressed, so one loop serves both sides. The record is noted before the move, and after a
 * successful one the receiving list is positioned on it.
 */
#include "roster/moving_lists.h"

#include <string>
#include <utility>

#include "data/file_access.h"
#include "machine/keys.h"

void PlaceListAt(RosterList& list, int32_t recordNo) {
  std::string record;
  if (recordNo <= 0 || !ReadRecord(PlayersFile, recordNo, record) || RecordDeleted(record)) return;
  // The start key must be built first, as the line is worked out from it.
  list.look.startKey = BuildKey(PlayersFile, list.look.indexNo, record);
  // The list keeps its first row: he goes in among the players it shows.
  list.look.current.line = LineKeepingFirstRow(list.look.win, list.look.startKey, recordNo);
}

void RunMovingLists(RosterList& left, RosterList& right, const ListMove& move) {
  ShowRosterList(right);
  RosterList* active = &left;
  RosterList* other = &right;
  for (;;) {
    const int key = RunRosterList(*active).key;
    if (key == KeyEscape) break;
    if (key == KeyRight || key == KeyLeft) {
      std::swap(active, other);
      continue;
    }
    const int32_t moved = HighlightedRecord(*active);
    if (key != KeyEnter || moved == 0) continue;
    if (move(moved, active == &left)) PlaceListAt(*other, moved);
    ShowRosterList(*other);
  }
  CloseRosterList(left);
  CloseRosterList(right);
}
