/*
 * Words the outcome of a failed file step and puts it in the error box. The overloads and the two
 * table helpers end in the same ShowMessage call, so the error number is appended in one place;
 * ShowFileError has its own word order, with the number before the action.
 */
#include "views/file_errors.h"

#include <string>

#include "base/text.h"
#include "data/file_definitions.h"
#include "ui/messages.h"

void ShowFileResult(std::string_view text, const FileResult& result) {
  ShowMessage(std::string(text) + ErrorNumber(result.code), MessageErrorWait);
}

// ErrorNumber brings its own leading blank, hence the two blanks after "ERROR" in the finished
// text.
std::string FileErrorText(const FileResult& result, std::string_view doing) {
  return "ERROR " + ErrorNumber(result.code) + " " + std::string(doing);
}

void ShowFileError(const FileResult& result, std::string_view doing) {
  ShowMessage(FileErrorText(result, doing), MessageErrorWait);
}

namespace {

// The table's name as the texts write it ("PLAY05").
std::string NameOf(int fileNo) { return ValidFileNumber(fileNo) ? TrimText(FileDefinitions[size_t(fileNo)].name) : ""; }

}  // namespace

void ShowFileResult(const FileResult& result) {
  std::string text;
  switch (result.action) {
    case FileAction::Opening: text = result.OfIndex() ? "ERROR OPENING INDEX FOR " : "ERROR OPENING "; break;
    case FileAction::Closing: text = result.OfIndex() ? "ERROR CLOSING INDEX FOR " : "ERROR CLOSING "; break;
    case FileAction::Creating: text = result.OfIndex() ? "ERROR CREATING INDEX FOR " : "ERROR CREATING "; break;
    case FileAction::Reading: text = "ERROR GETTING DATA FROM "; break;
    case FileAction::Writing:
    case FileAction::Flushing: text = "ERROR WRITING TO "; break;
    case FileAction::None: text = "ERROR WITH "; break;
  }
  // The texts end in a blank because NameOf trims the name. An invalid file number gives an empty
  // name, and the message still appears.
  ShowFileResult(text + NameOf(result.fileNo), result);
}

// The holder is returned even when opening failed, so the caller must test it before use.
TableInUse UseTable(int fileNo, const TableParts& parts) {
  TableInUse table(fileNo, parts);
  if (!table) ShowFileResult(table.Opened());
  return table;
}

void EndTableUse(TableInUse& table) {
  if (const FileResult closed = table.Close(); !closed) ShowFileResult(closed);
}
