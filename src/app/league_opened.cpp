/*
 * Opens the league of the working directory step by step, stopping at the first failure with its
 * reason in the error text. The length of SYSTEMP.DAT is checked before the file is opened and its
 * fields after, so that LoadLeague runs only once both checks have passed.
 */
#include "app/league_opened.h"

#include "app/init_league.h"
#include "base/league_state.h"
#include "data/file_definitions.h"
#include "data/write_pass.h"
#include "data/nfl_teams.h"
#include "data/system_file.h"
#include "data/system_layout.h"
#include "data/system_record.h"
#include "machine/dos.h"

bool LeagueOpened::Open(std::string& error) {
  if (!HoldsLeague(".")) {
    error = "this directory holds no league";
    return false;
  }
  SetUpReferenceTables();
  SetUpFileDefinitions();
  const SystemFileLoss loss = CheckSystemFileLength();
  if (loss.Lost()) {
    error = (loss.missing ? std::string("SYSTEMP.DAT is missing")
                          : "SYSTEMP.DAT is cut short (" + std::to_string(loss.size) + " of " +
                                std::to_string(SystemFileLength) + " bytes)") +
            ", yet " + loss.table + " holds " + std::to_string(loss.records) + " records of the league";
    return false;
  }
  // A missing file is let through here when the length check reported no loss.
  if (FileExists("SYSTEMP.DAT")) {
    if (const FileResult opened = OpenSystemFile("SYSTEMP.DAT"); !opened) {
      error = "ERROR " + std::to_string(opened.code) + " OPENING SYSTEMP.DAT";
      return false;
    }
  }
  const std::string damage = SystemFileDamage();
  if (!damage.empty()) {
    error = "SYSTEMP.DAT is damaged: the " + damage + " is not valid";
    return false;
  }
  LoadLeague();
  if (!LoadNflTeams(error)) return false;
  SetUpFileDefinitions();
  return true;
}

// Runs after a failed Open too. The result of forcing is dropped because a destructor has no way
// to return it.
LeagueOpened::~LeagueOpened() {
  // What the command left unforced goes onto the disk before it ends.
  (void)ForceWrittenFiles();
  CloseSystemFile();
}
