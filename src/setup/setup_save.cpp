/*
 * Writes the system record and turns a failure into an error box and a false result.
 */
#include "setup/setup_save.h"

#include "base/text.h"
#include "data/system_record.h"
#include "ui/messages.h"

bool SaveSetUp() {
  const FileResult saved = SaveSystemRecord();
  if (saved) return true;
  ShowMessage("ERROR" + ErrorNumber(saved.code) + " WRITING SYSTEMP.DAT!The League Settings Were Not Saved", MessageErrorWait);
  return false;
}
