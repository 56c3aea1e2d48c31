// Reading the league's tables for a report (held open for its life by a TableInUse): the
// records of an index whose keys begin with a text, in index order.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "data/table_fields.h"

// The records (status byte first) whose key of the open index begins with prefix, in index order;
// deleted records are left out.
std::vector<std::string> RecordsWithPrefix(int fileNo, int indexNo, std::string_view prefix);
// The same over the whole index.
std::vector<std::string> AllRecords(int fileNo, int indexNo);

// A field of a record, trimmed, and its whole-number value.
std::string Field(const std::string& record, int fileNo, int fieldNo);
int FieldNumber(const std::string& record, int fileNo, int fieldNo);
// A number as an index key part of width two holds it: right-justified ("01" stays, "1" -> " 1").
std::string KeyNumber(std::string_view number, int width = 2);
