// The league's files as files: whether they can be written. Start-up names those that cannot, so
// that no one is surprised half-way through a pass; a pass that writes tables asks first and
// refuses, before its first write, when one of its files cannot be written.
#pragma once
#include <initializer_list>
#include <string>
#include <vector>

// SYSTEMP.DAT, the tables and their indexes, and the week play tables on disk, that cannot be
// written (the week play table is left defined as the last week looked at).
std::vector<std::string> ReadOnlyLeagueFiles();
// At start-up: a warning naming every league file that cannot be written; nothing when all can.
void ReportReadOnlyFiles();
// The first file that the tables (as defined now) and, with systemFile, SYSTEMP.DAT keep on disk
// and that cannot be written; empty when every one can.
std::string FirstReadOnlyFile(std::initializer_list<int> fileNos, bool systemFile);
