// The error box of a file step that failed, as every screen words it: the text, then the error
// number (" 101", with " (THE DISK IS FULL)" for 108), waiting for F10.
#pragma once
#include <string>
#include <string_view>

#include "data/file_result.h"
#include "data/table_in_use.h"

// "text" and the error number: ShowFileResult("ERROR OPENING PLAYER DATA FILE", r).
void ShowFileResult(std::string_view text, const FileResult& result);
// "ERROR", the error number, then what was being done, as the engine's callers word it:
// FileErrorText(r, "CREATING INDEX PLAYERS.I03") is "ERROR  109 CREATING INDEX PLAYERS.I03".
std::string FileErrorText(const FileResult& result, std::string_view doing);
// That text in the error box.
void ShowFileError(const FileResult& result, std::string_view doing);
// The table's own wording, its name between: "ERROR OPENING PLAYERS 101", "ERROR OPENING INDEX
// FOR PLAYERS 101", "ERROR CLOSING ...", "ERROR CLOSING INDEX FOR ...", "ERROR CREATING ...",
// "ERROR GETTING DATA FROM ...", "ERROR WRITING TO ...".
void ShowFileResult(const FileResult& result);

// The table held as TableInUse holds it, a failure to open shown in the table's own wording
// ("ERROR OPENING ...", "ERROR OPENING INDEX FOR ...").
TableInUse UseTable(int fileNo, const TableParts& parts);
// Closes what the holder opened, a failure shown as "ERROR CLOSING INDEX FOR ..." or "ERROR
// CLOSING ...".
void EndTableUse(TableInUse& table);
