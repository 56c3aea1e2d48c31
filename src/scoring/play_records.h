// The weekly scoring program's view of its tables: the week's file names, numbers read from
// fields, and the error box of a table.
#pragma once
#include "base/week.h"
#include <string>
#include <string_view>

#include "data/table_fields.h"

// A number field read as a whole number: rounded to the nearest, halves to the even neighbour
// (0 without digits).
int WholeNumber(std::string_view field);
// A position or play type number as two digits with a leading zero ("5" gives "05").
std::string TwoDigitCode(std::string_view number);
// The table's name as its messages write it ("PLAY05").
std::string TableName(int fileNo);
// The error box (waiting for F10): the message, the table's name, the error number.
void ShowTableError(std::string_view message, int fileNo, int error);

