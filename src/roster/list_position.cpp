/*
 * Rereads the player's record and builds the list's start key from it; missing or deleted records
 * change nothing.
 */
#include "roster/list_position.h"

#include <string>

#include "data/file_access.h"

void PlaceListAt(RosterList& list, int32_t recordNo) {
  std::string record;
  int error = 0;
  if (recordNo <= 0 || !ReadRecord(PlayersFile, recordNo, record, error) || RecordDeleted(record)) return;
  list.look.startKey = BuildKey(PlayersFile, list.look.indexNo, record);
}
