#include "setup/setup_save.h"

#include "data/system_record.h"
#include "ui/messages.h"

std::string ErrorText(int error) { return (error >= 0 ? " " : "") + std::to_string(error); }

bool SaveSetUp() {
  const FileResult saved = SaveSystemRecord();
  if (saved) return true;
  ShowMessage("ERROR" + ErrorText(saved.code) + " WRITING SYSTEMP.DAT!The League Settings Were Not Saved", MessageErrorWait);
  return false;
}
