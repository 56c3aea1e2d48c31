// Record buffers: a text of exactly the record length, status byte first, fields addressed by
// number (field 1 is the status byte). Fields hold text; reading trims blanks, writing
// left-justifies and pads or cuts to the width.
#pragma once
#include <array>
#include <string>
#include <string_view>

// Value arrays for GetFields and PutFields: one text per field number (entry 0 unused).
constexpr int MaxFields = 20;
using FieldValues = std::array<std::string, MaxFields + 1>;

// The text without leading and trailing blanks.
std::string TrimBlanks(std::string_view text);
// The same, as a view into the text: nothing copied.
std::string_view BlankTrimmed(std::string_view text);
// A new record: blanks of the table's record length (live status).
std::string BlankRecord(int fileNo);
bool RecordDeleted(std::string_view record);
// True for a live record (status blank) or a deleted one; any other status byte is damage.
bool RecordStatusSound(std::string_view record);
// True for a record the table's indexes hold an entry each for: live, its status byte sound.
// Deleted records and damaged status bytes have none.
bool RecordIndexed(std::string_view record);

// Field n's text, trimmed.
std::string GetField(std::string_view record, int fileNo, int fieldNo);
// Writes the value into field n, left-justified, padded with blanks or cut to the width; the start
// and width of the field come from the given lists.
void PutField(std::string& record, std::string_view startList, std::string_view widthList, int widthDigits,
              int fieldNo, std::string_view value);
// The same with the table's own lists.
void PutField(std::string& record, int fileNo, int fieldNo, std::string_view value);
// For each field of the list ("0203" = fields 2 and 3), its trimmed text into values[field].
void GetFields(std::string_view fieldList, int fileNo, std::string_view record, FieldValues& values);
// For each field of the list, copies values[field] into the field's columns, at most its width; a
// shorter value leaves the rest of the field as it was.
void PutFields(std::string_view fieldList, int fileNo, std::string& record, const FieldValues& values);
